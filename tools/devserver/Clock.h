#pragma once
// The wall clock as the server's answers stamp it: ms since the epoch.

#include <chrono>

namespace qv::devserver {

inline double nowMs() {
    using namespace std::chrono;
    return double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace qv::devserver
