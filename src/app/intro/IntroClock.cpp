#include "app/intro/IntroClock.h"

namespace qv::app::pages {

IntroClock::IntroClock(QWidget* widget, double seconds, Tick tick, int frameMs)
    : QObject(widget), gate_(widget), seconds_(seconds), tick_(std::move(tick)) {
    timer_.setInterval(frameMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { step(); });
    connect(&gate_, &design::MotionGate::liveChanged, this, [this](bool live) {
        if (!live && timer_.isActive()) {
            timer_.stop();
            tick_(seconds_);
        } else if (live && pending_) {
            run();
        }
    });
}

void IntroClock::run() {
    gate_.update();
    tick_(0);
    pending_ = !gate_.live();
    if (pending_) {
        tick_(seconds_);
        return;
    }
    elapsed_.start();
    timer_.start();
}

void IntroClock::halt() {
    timer_.stop();
    pending_ = false;
}

void IntroClock::finish() {
    if (!timer_.isActive() && !pending_) return;
    halt();
    tick_(seconds_);
}

void IntroClock::step() {
    const double now = elapsed_.nsecsElapsed() / 1e9;
    if (now >= seconds_) {
        timer_.stop();
        tick_(seconds_);
        return;
    }
    tick_(now);
}

}  // namespace qv::app::pages
