#include "app/kit/ChargeLimitModel.h"

#include <algorithm>
#include <cmath>

#include "app/kit/ChargeCurrentModel.h"

namespace qv::design {

namespace {
constexpr double kLowLevel = 10;
constexpr double kWarningLevel = 20;
}  // namespace

double limitFromDrag(double x, double width, double step) {
    double percent = x / std::max(width, 1.0) * 100;
    if (std::isnan(percent)) return kLowestLimit;
    if (percent >= 100) return kHighestLimit;
    return std::min(std::round(std::max(percent, kLowestLimit) / step) * step, kHighestLimit);
}

double limitIncrement(double limit, double step) { return std::min(limit + step, kHighestLimit); }

double limitDecrement(double limit, double step) { return std::max(limit - step, kLowestLimit); }

double barFraction(double percent) {
    if (std::isnan(percent)) return 0;
    return std::clamp(percent / 100, 0.0, 1.0);
}

LevelFill levelFill(double level, bool charging) {
    if (charging) return LevelFill::Charging;
    if (level < kLowLevel) return LevelFill::Low;
    if (level < kWarningLevel) return LevelFill::Warning;
    return LevelFill::Good;
}

std::string limitAccessibleName(double limit) { return "Charge limit " + wholeText(limit) + " percent"; }

std::string limitAccessibleValue(double limit) { return wholeText(limit) + "%"; }

}  // namespace qv::design
