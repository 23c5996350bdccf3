#include "app/design/ChargeSpanModel.h"

#include <algorithm>
#include <cmath>

#include "core/text/Format.h"

namespace qv::design::chargespan {
namespace {

double fraction(double percent) {
    if (!std::isfinite(percent)) return percent > 0 ? 1.0 : 0.0;
    if (percent >= 100) return 1.0;
    return std::max(percent, 0.0) / 100.0;
}

}  // namespace

Geometry geometry(double from, double to, double width) {
    Geometry g;
    const double w = std::max(width, 0.0);
    const double x0 = fraction(std::min(from, to)) * w;
    const double x1 = fraction(std::max(from, to)) * w;
    g.keptWidth = x0;
    g.spanX = x0;
    g.spanWidth = std::max(x1 - x0, kMinimumSpanWidth);
    g.tickX = x0 - kTickWidth / 2;
    g.tickVisible = x0 > kTickVisibleFrom;
    g.rise = !(to < from);
    return g;
}

Texts texts(double from, double to, const FormatContext& context) {
    Texts t;
    const double change = to - from;
    t.rise = !(change < 0);
    t.from = formatNumber(from, std::nullopt, context) + "%";
    t.to = formatNumber(to, std::nullopt, context) + "%";
    t.change = (t.rise ? "+" : "\u2212") + formatNumber(std::fabs(change), std::nullopt, context) + "%";
    t.accessibleLabel = "Battery " + formatNumber(from, std::nullopt, context) + " to " +
                        formatNumber(to, std::nullopt, context) + " percent";
    return t;
}

}  // namespace qv::design::chargespan
