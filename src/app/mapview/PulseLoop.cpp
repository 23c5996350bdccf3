#include "app/mapview/PulseLoop.h"

#include <algorithm>

namespace qv::design {

PulseLoop::PulseLoop(QObject* parent) : QObject(parent) {
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, &PulseLoop::step);
}

void PulseLoop::start() {
    if (running()) return;
    clock_.start();
    timer_.start();
    step();
}

void PulseLoop::stop() { timer_.stop(); }

void PulseLoop::step() {
    const int duration = std::max(1, curve_.duration());
    // The curve is never started: it only turns the loop's time into its
    // value (and says nothing when that time is the one it last had).
    curve_.setCurrentTime(static_cast<int>(clock_.elapsed() % duration));
    emit valueChanged(curve_.currentValue().toDouble());
}

}  // namespace qv::design
