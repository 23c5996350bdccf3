#pragma once
// The efficiency card's rules: consumption over the recent drives in the
// member's unit, the rated range now, the server's estimate against it, and
// the distance, energy, full range and pack energy behind them.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/dashboard/DashFormat.h"
#include "core/model/Battery.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

struct EfficiencyStat {
    std::string value;
    std::string label;
    bool operator==(const EfficiencyStat&) const = default;
};

struct EfficiencyCardView {
    std::vector<EfficiencyStat> stats;
    std::vector<std::pair<std::string, std::string>> rows;
    bool operator==(const EfficiencyCardView&) const = default;
};

EfficiencyCardView efficiencyCardView(const BatteryHealth* battery, const Latest* latest, UnitChoice units);

// " · +6% vs rated"; empty without a positive rated range or under 1 %.
std::string vsRatedSuffix(double estimateMiles, const Latest* latest);

// kWh below 1000 with `decimals`, else MWh with two; the test is on the
// unrounded energy.
std::string energyText(double kwh, int decimals);

}  // namespace qv::app::pages
