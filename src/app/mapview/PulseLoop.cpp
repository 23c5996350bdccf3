#include "app/mapview/PulseLoop.h"

#include <algorithm>
#include <cmath>

namespace qv::design {
namespace {
constexpr int kSampleMs = 4;
}

PulseLoop::PulseLoop(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, &PulseLoop::step);
}

void PulseLoop::start() {
    if (running()) return;
    // The curve is never started: it only turns the loop's time into its
    // value (and says nothing when that time is the one it last had).
    const int duration = std::max(1, curve_.duration());
    samples_.clear();
    if (visibleStep_ > 0)
        for (int ms = 0; ms < duration; ms += kSampleMs) samples_.push_back(valueAt(ms));
    clock_.start();
    live_ = true;
    step();
}

void PulseLoop::stop() {
    live_ = false;
    timer_.stop();
}

double PulseLoop::valueAt(int ms) {
    curve_.setCurrentTime(ms);
    return curve_.currentValue().toDouble();
}

int PulseLoop::msToVisibleChange(int from, double value) {
    if (samples_.empty()) return kFrameMs;
    const int duration = std::max(1, curve_.duration());
    for (int ahead = kFrameMs; ahead < duration; ahead += kSampleMs) {
        const double later = samples_[std::size_t((from + ahead) % duration / kSampleMs) % samples_.size()];
        if (std::abs(later - value) >= visibleStep_) return ahead;
    }
    return duration;  // a loop that hardly moves: a frame a loop
}

void PulseLoop::step() {
    const int duration = std::max(1, curve_.duration());
    const int now = static_cast<int>(clock_.elapsed() % duration);
    const double value = valueAt(now);
    emit valueChanged(value);
    if (live_) timer_.start(msToVisibleChange(now, value));  // unless a listener stopped it
}

}  // namespace qv::design
