#pragma once
// The charge-limit bar's rules apart from its widget: the limit a drag or
// an adjustment gives (50 … 100 %, in steps of 5 unless asked for finer) and
// the level fill's colour.

#include <string>

namespace qv::design {

inline constexpr double kLowestLimit = 50;
inline constexpr double kHighestLimit = 100;
inline constexpr double kLimitStep = 5;

// The limit for a pointer `x` points from the bar's leading edge of a bar `width` wide.
double limitFromDrag(double x, double width, double step = kLimitStep);
double limitIncrement(double limit, double step = kLimitStep);
double limitDecrement(double limit, double step = kLimitStep);

// The share of the bar a percentage fills, 0 … 1.
double barFraction(double percent);

enum class LevelFill { Charging, Low, Warning, Good };
LevelFill levelFill(double level, bool charging);

// "Charge limit 80 percent" and "80%".
std::string limitAccessibleName(double limit);
std::string limitAccessibleValue(double limit);

}  // namespace qv::design
