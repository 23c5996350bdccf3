#include "app/dashboard/cards/ClimateDialModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv::app::pages {

namespace {
constexpr double kStart = 135;
constexpr double kSweep = 270;
constexpr double kGapSplit = 115;
}  // namespace

double dialFraction(double value, const DialRange& range) {
    const double span = range.upper - range.lower;
    return span > 0 ? (value - range.lower) / span : 0;
}

double knobAngle(double value, const DialRange& range) {
    return range.upper - range.lower > 0 ? kStart + kSweep * dialFraction(value, range) : kStart;
}

double valueAtOffset(double dx, double dy, const DialRange& range) {
    double angle = std::atan2(dy, dx) * 180 / std::numbers::pi;
    if (angle < kGapSplit) angle += 360;
    const double t = std::clamp((angle - kStart) / kSweep, 0.0, 1.0);
    double value = range.lower + (range.upper - range.lower) * t;
    if (range.step > 0) value = std::round(value / range.step) * range.step;
    return std::min(std::max(value, range.lower), range.upper);
}

double adjustedValue(double value, int direction, const DialRange& range) {
    return std::min(std::max(value + direction * range.step, range.lower), range.upper);
}

std::int64_t shownWhole(double value) {
    if (!std::isfinite(value)) return 0;
    return std::int64_t(std::round(std::clamp(value, -9.0e18, 9.0e18)));
}

DialGeometry dialGeometry(double width, double height) {
    const double side = std::min(width, height);
    const double line = 0.11 * side;
    return {side, line, side / 2 - line / 2};
}

}  // namespace qv::app::pages
