#include "app/model/DelayClock.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace qv::app {

TimerDelayClock::~TimerDelayClock() {
    for (auto& [id, timer] : timers_) delete timer;
}

std::uint64_t TimerDelayClock::after(double seconds, std::function<void()> run) {
    const std::uint64_t id = ++next_;
    auto* timer = new QTimer(owner_);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, owner_, [this, id, run = std::move(run)] {
        cancel(id);
        run();
    });
    // A delay that is not a number runs at once; none waits beyond an hour.
    const double bounded = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 3600.0) : 0.0;
    timer->start(int(bounded * 1000));
    timers_[id] = timer;
    return id;
}

void TimerDelayClock::cancel(std::uint64_t id) {
    const auto found = timers_.find(id);
    if (found == timers_.end()) return;
    found->second->stop();
    found->second->deleteLater();
    timers_.erase(found);
}

}  // namespace qv::app
