#pragma once
// A clock for tests: time moves only when the test says, running what falls
// due in order.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "app/model/DelayClock.h"

namespace qv::test {

class SteppedClock : public app::DelayClock {
public:
    std::uint64_t after(double seconds, std::function<void()> run) override {
        jobs_[++next_] = {now_ + seconds, std::move(run)};
        return next_;
    }
    void cancel(std::uint64_t id) override { jobs_.erase(id); }
    void advance(double seconds) {
        const double until = now_ + seconds;
        for (;;) {
            auto due = jobs_.end();
            for (auto it = jobs_.begin(); it != jobs_.end(); ++it)
                if (it->second.first <= until && (due == jobs_.end() || it->second.first < due->second.first)) due = it;
            if (due == jobs_.end()) break;
            now_ = due->second.first;
            auto run = std::move(due->second.second);
            jobs_.erase(due);
            run();
        }
        now_ = until;
    }

private:
    double now_ = 0;
    std::uint64_t next_ = 0;
    std::map<std::uint64_t, std::pair<double, std::function<void()>>> jobs_;
};

}  // namespace qv::test
