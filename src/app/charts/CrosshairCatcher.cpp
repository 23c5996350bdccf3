#include "app/charts/CrosshairCatcher.h"

#include <cmath>

#include "app/charts/ChartCursor.h"

namespace qv::design::charts {

std::optional<double> dateAtPointer(double x, const std::optional<QRectF>& plot, const LinearMap& time) {
    if (!plot) return std::nullopt;
    const double date = time.toValue(x);
    return std::isfinite(date) ? std::optional<double>(date) : std::nullopt;
}

void CrosshairCatcher::move(double x, const std::optional<QRectF>& plot, const LinearMap& time) {
    if (!plot) return;
    if (dragging_) *dragging_ = true;
    if (const auto date = dateAtPointer(x, plot, time)) cursor_.setDate(*date);
}

void CrosshairCatcher::end() {
    if (dragging_) *dragging_ = false;
    cursor_.setDate(std::nullopt);
}

}  // namespace qv::design::charts
