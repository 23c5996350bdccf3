#include "app/model/KeepAliveTimer.h"

#include <algorithm>
#include <cmath>

#include "app/model/ResumeWatch.h"
#include "core/stream/LiveStaleness.h"

namespace qv::app {

KeepAliveTimer::KeepAliveTimer(std::function<double()> nowMs, QObject* parent)
    : QObject(parent), nowMs_(std::move(nowMs)) {
    timer_.setSingleShot(true);
    // At the moment it flips: a coarse timer may be seconds late on this span.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &KeepAliveTimer::recheck);
    connect(&ResumeWatch::shared(), &ResumeWatch::resumed, this, &KeepAliveTimer::recheck);
}

void KeepAliveTimer::recheck() {
    if (!due_) return;
    if (nowMs_() < *due_) return arm();  // woken early, or the clock was set back
    due_.reset();
    timer_.stop();
    emit outlived();
}

void KeepAliveTimer::watch(std::optional<double> lastReadingMs) {
    due_ = keepAliveOutlivedAt(lastReadingMs);
    arm();
}

void KeepAliveTimer::arm() {
    if (!due_) return timer_.stop();
    // A reading stamped in the future (a skewed clock) is looked at again
    // after one keep-alive rather than after an interval a timer cannot hold.
    const double left = std::clamp(std::ceil(*due_ - nowMs_()), 0.0, double(kStreamKeepAlive.count()));
    timer_.start(int(left));
}

}  // namespace qv::app
