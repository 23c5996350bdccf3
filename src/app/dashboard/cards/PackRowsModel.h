#pragma once
// The rows that explain the pack: the three ranges, the energy rows under
// the battery card, and what flows out of or into the pack right now. Shared
// by the battery card and the battery-health card.

#include <optional>
#include <string>
#include <vector>

#include "app/dashboard/cards/CardRows.h"
#include "core/model/Battery.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

struct PackInputs {
    const Latest* latest = nullptr;
    const BatteryHealth* battery = nullptr;
    fields::UnitPreferences units;
    double nowMs = 0;  // for the age of the pack readings
};

// Pack readings older than this hide the flow rows.
inline constexpr double kPackStaleMinutes = 10;
// A flow within ±0.05 kW is idle.
inline constexpr double kFlowThresholdKw = 0.05;

// kW out of the pack (negative: into it), from its current and voltage.
std::optional<double> packPowerKw(const Latest* latest);
// "battery heater, climate, sentry"; empty when nothing is on.
std::string idleConsumers(const Latest* latest);
std::optional<ValueNote> drawNowText(const PackInputs& in);
std::optional<std::string> timeAtThisDraw(const PackInputs& in);
std::optional<ValueNote> packFlowText(const PackInputs& in);

// (max − min) brick voltage in whole millivolts.
std::optional<std::int64_t> cellImbalanceMillivolts(const Latest* latest);
std::string cellBalanceVerdict(std::int64_t millivolts);
// The measured capacity, else the one when new.
std::optional<double> usableCapacityKwh(const BatteryHealth* battery);
// "262 Wh/mi over 14 drives".
std::optional<std::string> estimateNote(const BatteryHealth* battery, const fields::UnitPreferences& units);

std::vector<CardRow> rangeRows(const PackInputs& in);
std::vector<CardRow> energyRows(const PackInputs& in);

// Rows both battery cards share.
CardRow chargerEfficiencyRow(const BatteryHealth& battery);
// "18 °C – 24 °C": the minimum (else the maximum) to the maximum.
std::optional<std::string> moduleTempSpan(const Latest* latest, const fields::UnitPreferences& units);

}  // namespace qv::app::pages
