#include "app/charging/ChargeCurveTexts.h"

#include <cmath>

#include "core/model/Derived.h"
#include "core/text/DetailFormat.h"
#include "core/text/Format.h"

namespace qv::app::pages {

std::string chargePowerCaption(const ChargeCurve& curve) {
    if (!curve.peakKw || !curve.avgKw) return "charge power";
    return "charge power \u00b7 peak " + formatRoundedDecimal(*curve.peakKw, 1) + " kW \u00b7 avg " +
           formatRoundedDecimal(*curve.avgKw, 1) + " kW";
}

std::string chargeSpokenSummary(const ChargeCurve& curve) {
    std::string out;
    if (curve.peakKw && curve.avgKw)
        out = "peak " + formatRoundedDecimal(*curve.peakKw, 1) + " kilowatts, average " +
              formatRoundedDecimal(*curve.avgKw, 1) + " kilowatts";
    const auto levels = curve.socPoints();
    if (!levels.empty()) {
        const auto whole = [](double value) { return std::to_string(static_cast<long long>(std::round(value))); };
        out += (out.empty() ? "" : ", ") + std::string("battery ") + whole(*levels.front().soc) + " to " +
               whole(*levels.back().soc) + " percent";
    }
    return out;
}

std::optional<ChargeCurvePoint> nearestCurvePoint(const ChargeCurve& curve, double timeMs) {
    std::optional<ChargeCurvePoint> best;
    for (const auto& point : curve.points)
        if (!best || std::abs(point.t - timeMs) < std::abs(best->t - timeMs)) best = point;
    return best;
}

std::string chargeReadoutText(const ChargeCurvePoint& point, const FormatContext& context) {
    std::string out = formatTimeRange(point.t, std::nullopt, context).value_or("");
    if (point.kw) out += " \u00b7 " + formatRoundedDecimal(*point.kw, 1) + " kW";
    if (point.soc) out += " \u00b7 " + formatNumber(*point.soc, std::nullopt, context) + "%";
    return out;
}

std::string chargeScaleTopText(const ChargeCurve& curve) {
    return formatRoundedDecimal(curve.kwScaleTop() / 1.08, 0) + " kW";
}

}  // namespace qv::app::pages
