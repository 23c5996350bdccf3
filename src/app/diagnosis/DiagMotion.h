#pragma once
// The timing the page's drawings share: a new figure moves from the shown one
// over 0.45 s, eased in and out, the thermal map on the hero's timing.

#include <algorithm>
#include <cmath>

namespace qv::app::pages {

inline constexpr double kFigureChangeMs = 450;

inline double figureEase(double x) {
    const double t = std::clamp(x, 0.0, 1.0);
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}

}  // namespace qv::app::pages
