#include "app/kit/Motion.h"

#include <algorithm>
#include <cmath>

namespace qv::kit::motion {
namespace {

constexpr double kSwitchStartVelocity = -10;  // per second

}  // namespace

double easeOut(double seconds, double duration) {
    if (!(duration > 0) || seconds >= duration) return 1;
    const double t = std::clamp(seconds / duration, 0.0, 1.0);
    const double rest = 1 - t;
    return 1 - rest * rest * rest;
}

RollDirection rollDirection(std::optional<double> from, std::optional<double> toward) {
    if (!from || !toward) return RollDirection::Up;
    return *toward < *from ? RollDirection::Down : RollDirection::Up;
}

double animatedSeconds(double duration, bool reduceMotion) {
    if (reduceMotion || !(duration > 0)) return 0;
    return duration;
}

double switchDip(double secondsSinceSwitch) {
    if (secondsSinceSwitch < 0 || secondsSinceSwitch >= kSwitchSeconds) return 0;
    // Cubic Hermite from 1 to 0 over the keyframe; tangents are in value per
    // unit of normalised time.
    const double s = secondsSinceSwitch / kSwitchSeconds;
    const double m0 = kSwitchStartVelocity * kSwitchSeconds;
    const double h00 = 2 * s * s * s - 3 * s * s + 1;
    const double h10 = s * s * s - 2 * s * s + s;
    return h00 + h10 * m0;
}

double switchOpacity(double secondsSinceSwitch, bool enabled) {
    if (!enabled) return 1;
    return 1 - kSwitchDepth * std::clamp(switchDip(secondsSinceSwitch), 0.0, 1.0);
}

bool switchEffectEnabled(bool reduceMotion, bool sceneActive, bool reduceTransparency) {
    return !reduceMotion && sceneActive && !reduceTransparency;
}

SwitchKey switchKey(std::string_view page, std::optional<std::string_view> car) {
    return {std::string(page), std::string(car.value_or(""))};
}

}  // namespace qv::kit::motion
