#include "app/dashboard/cards/EfficiencyCardModel.h"

#include <cmath>
#include <cstdio>

#include "app/model/DriveList.h"
#include "core/model/Derived.h"
#include "core/text/Format.h"
#include "core/text/UnitConstants.h"

namespace qv::app::pages {

namespace {
constexpr double kMinimumDifferencePercent = 1;
}  // namespace

std::string energyText(double kwh, int decimals) {
    if (kwh >= 1000) return formatRoundedDecimal(kwh / 1000, 2) + " MWh";
    return formatRoundedDecimal(kwh, decimals) + " kWh";
}

std::string vsRatedSuffix(double estimateMiles, const Latest* latest) {
    const auto rated = latest ? latest->number("RatedRange") : std::nullopt;
    if (!rated || !(*rated > 0)) return {};
    const double difference = (estimateMiles - *rated) / *rated * 100;
    if (!std::isfinite(difference) || std::fabs(difference) < kMinimumDifferencePercent) return {};
    const auto whole = roundedWhole(difference);
    if (!whole) return {};
    return std::string(" \u00B7 ") + (*whole >= 0 ? "+" : "") + std::to_string(*whole) + "% vs rated";
}

EfficiencyCardView efficiencyCardView(const BatteryHealth* battery, const Latest* latest, UnitChoice units) {
    EfficiencyCardView view;
    const DriveEfficiency* efficiency = battery && battery->efficiency ? &*battery->efficiency : nullptr;
    if (efficiency && efficiency->whPerMile) {
        const double perDistance = units.metric ? *efficiency->whPerMile / kKmPerMile : *efficiency->whPerMile;
        view.stats.push_back({formatNumber(perDistance), units.metric ? "Wh per km" : "Wh per mi"});
    }
    if (const auto rated = latest ? latest->number("RatedRange") : std::nullopt)
        view.stats.push_back({distanceText(*rated, units), "rated now"});

    if (battery && battery->est_range)
        view.rows.emplace_back("Quorvel estimate",
                               distanceText(*battery->est_range, units) + vsRatedSuffix(*battery->est_range, latest));
    if (efficiency && efficiency->drives && efficiency->miles) {
        const std::string distance = distanceText(*efficiency->miles, units);
        view.rows.emplace_back("Measured over", std::to_string(*efficiency->drives) + " drives \u00B7 " + distance);
        view.rows.emplace_back("Last 30 days", distance);
        if (efficiency->whPerMile)
            view.rows.emplace_back("Energy used", energyText(*efficiency->whPerMile * *efficiency->miles / 1000, 1));
    }
    if (battery && battery->fullRange)
        view.rows.emplace_back("Range at 100%", distanceText(*battery->fullRange, units));
    if (battery && battery->measuredKwh)
        view.rows.emplace_back("Pack now", formatNumber(*battery->measuredKwh) + " kWh");
    return view;
}

}  // namespace qv::app::pages
