#include "app/charts/ChipPlacement.h"

#include <algorithm>
#include <cmath>

namespace qv::design::charts {

QPointF chipCentre(double x, const QRectF& plot, double chipWidth, double topOffset) {
    // The lower bound first, then the upper one, which wins for a chip wider than the plot.
    const double centre = std::min(std::max(x, plot.left() + chipWidth / 2), plot.right() - chipWidth / 2);
    return {centre, plot.top() + topOffset};
}

bool MeasuredWidth::update(double measured) {
    if (std::abs(measured - value_) <= 0.5) return false;
    value_ = measured;
    return true;
}

}  // namespace qv::design::charts
