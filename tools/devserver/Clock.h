#pragma once
// The wall clock as the server's answers stamp it: ms since the epoch, moved
// on by what a test advanced it (`/__control/clock`), so that an hour of the
// sample drive passes in a moment. It never runs back.

#include <atomic>
#include <chrono>

namespace qv::devserver {

inline std::atomic<double>& clockAdvanceMs() {
    static std::atomic<double> advance{0};
    return advance;
}

inline double nowMs() {
    using namespace std::chrono;
    return double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()) +
           clockAdvanceMs().load();
}

}  // namespace qv::devserver
