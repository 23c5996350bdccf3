#include "app/dashboard/cards/PackRowsModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/dashboard/DashFormat.h"
#include "app/model/DriveList.h"
#include "core/model/Derived.h"
#include "core/text/Format.h"
#include "core/text/UnitConstants.h"

namespace qv::app::pages {

namespace {

// Pack voltages at or below this are no reading (a sleeping pack reports ~0).
constexpr double kLiveVoltage = 50;
// Ranges closer than this to the rated one add nothing.
constexpr double kIdealRangeGap = 0.5;

bool isOn(const Latest* latest, const char* name) { return latest && latest->boolean(name).value_or(false); }

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string kw(double value) { return signedFixedText(value, 2) + " kW"; }

bool stale(const PackInputs& in) { return in.latest && in.latest->isPackDataOlderThan(kPackStaleMinutes, in.nowMs); }

bool charging(const Latest* latest) { return latest && latest->isCharging(); }

std::optional<double> number(const Latest* latest, const char* name) {
    return latest ? latest->number(name) : std::nullopt;
}

std::optional<std::string> packVoltageText(const Latest* latest) {
    if (const auto volts = number(latest, "PackVoltage"); volts && *volts > kLiveVoltage) {
        std::string text = formatNumber(*volts) + " V";
        if (const auto amps = number(latest, "PackCurrent")) text += " · " + withTrueMinus(formatNumber(*amps)) + " A";
        return text;
    }
    const auto charger = number(latest, "ChargerVoltage");
    if (charging(latest) && isOn(latest, "FastChargerPresent") && charger && *charger > kLiveVoltage)
        return formatNumber(*charger) + " V · " + formatNumber(number(latest, "ChargerActualCurrent").value_or(0)) +
               " A DC";
    return std::nullopt;
}

}  // namespace

std::optional<double> packPowerKw(const Latest* latest) {
    const auto amps = number(latest, "PackCurrent");
    const auto volts = number(latest, "PackVoltage");
    if (!amps || !volts) return std::nullopt;
    return *amps * *volts / -1000;
}

std::string idleConsumers(const Latest* latest) {
    std::vector<std::string> parts;
    if (isOn(latest, "BatteryHeaterOn")) parts.emplace_back("battery heater");
    if (isOn(latest, "ClimateOn")) parts.emplace_back("climate");
    if (isOn(latest, "PreconditioningEnabled")) parts.emplace_back("preconditioning");
    if (isOn(latest, "DefrostMode")) parts.emplace_back("defrost");
    const auto sentryText = latest ? latest->string("SentryMode") : std::nullopt;
    if (isOn(latest, "SentryMode") || (sentryText && lowered(*sentryText) == "on")) parts.emplace_back("sentry");
    const auto protection = latest ? latest->string("CabinOverheatProtectionMode") : std::nullopt;
    if (!isOn(latest, "ClimateOn") && !isOn(latest, "PreconditioningEnabled") && protection == "On")
        parts.emplace_back("cabin protection");
    if (isOn(latest, "UserPresent")) parts.emplace_back("someone in the car");
    std::string joined;
    for (const auto& part : parts) joined += (joined.empty() ? "" : ", ") + part;
    return joined;
}

std::optional<ValueNote> drawNowText(const PackInputs& in) {
    if (stale(in)) return std::nullopt;
    const bool isCharging = charging(in.latest);
    if (const auto power = packPowerKw(in.latest)) {
        if (*power > kFlowThresholdKw) {
            const std::string consumers = idleConsumers(in.latest);
            return ValueNote{kw(*power), consumers.empty() ? std::nullopt : std::optional(consumers)};
        }
        if (isCharging) return std::nullopt;
        if (*power < -kFlowThresholdKw) return ValueNote{"into the pack " + kw(std::fabs(*power)), std::nullopt};
        return ValueNote{"idle", std::nullopt};
    }
    if (isCharging) return std::nullopt;
    const auto draw = number(in.latest, "PowerDraw");
    if (draw && *draw > 0) return ValueNote{kw(*draw), std::nullopt};
    return std::nullopt;
}

std::optional<std::string> timeAtThisDraw(const PackInputs& in) {
    if (charging(in.latest)) return std::nullopt;
    const auto power = packPowerKw(in.latest);
    const auto draw = power ? power : number(in.latest, "PowerDraw");
    if (!draw || *draw <= kFlowThresholdKw) return std::nullopt;
    const auto capacity = usableCapacityKwh(in.battery);
    const auto level = number(in.latest, "BatteryLevel");
    if (!capacity || !level || *level <= 0) return std::nullopt;
    return formatMinutes(*capacity * *level / 100 / *draw * 60);
}

std::optional<ValueNote> packFlowText(const PackInputs& in) {
    if (stale(in)) return std::nullopt;
    const auto power = packPowerKw(in.latest);
    if (!power) return std::nullopt;
    if (*power > kFlowThresholdKw) {
        const std::string consumers = idleConsumers(in.latest);
        return ValueNote{kw(*power), consumers.empty() ? std::nullopt : std::optional(consumers)};
    }
    if (*power < -kFlowThresholdKw) return ValueNote{"charging " + kw(std::fabs(*power)), std::nullopt};
    return ValueNote{"idle", std::nullopt};
}

std::optional<std::int64_t> cellImbalanceMillivolts(const Latest* latest) {
    const auto high = number(latest, "BrickVoltageMax");
    const auto low = number(latest, "BrickVoltageMin");
    if (!high || !low) return std::nullopt;
    return roundedWhole((*high - *low) * 1000);
}

std::string cellBalanceVerdict(std::int64_t millivolts) {
    if (millivolts < 30) return "excellent";
    if (millivolts < 80) return "healthy";
    if (millivolts < 150) return "uneven";
    return "high imbalance";
}

std::optional<double> usableCapacityKwh(const BatteryHealth* battery) { return packCapacityKwh(battery); }

std::optional<std::string> estimateNote(const BatteryHealth* battery, const fields::UnitPreferences& units) {
    if (!battery || !battery->efficiency || !battery->efficiency->whPerMile) return std::nullopt;
    const auto drives = battery->efficiency->drives;
    if (!drives || *drives < 1) return std::nullopt;
    const bool metric = units.distance == "km";
    const double consumption = *battery->efficiency->whPerMile / (metric ? kKmPerMile : 1);
    return formatNumber(consumption) + (metric ? " Wh/km" : " Wh/mi") + " over " + std::to_string(*drives) + " drives";
}

std::vector<CardRow> rangeRows(const PackInputs& in) {
    const auto rated = number(in.latest, "RatedRange");
    std::vector<CardRow> rows{{"Rated range", cardDistance(in.units, rated), {}, {}}};
    if (const auto est = number(in.latest, "EstBatteryRange"))
        rows.push_back({"Est. range", cardDistance(in.units, est), {}, {}});
    if (const auto ideal = number(in.latest, "IdealBatteryRange");
        ideal && std::fabs(*ideal - rated.value_or(0)) >= kIdealRangeGap)
        rows.push_back({"Ideal range", cardDistance(in.units, ideal), {}, {}});
    return rows;
}

CardRow chargerEfficiencyRow(const BatteryHealth& battery) {
    if (!battery.charger_efficiency)
        return {"Charger efficiency", "Unavailable", "needs paired AC and battery energy readings", {}};
    CardRow row{"Charger efficiency",
                localeFixedText(*battery.charger_efficiency * 100, 1) + "%",
                battery.chargerEfficiencyCaption(),
                {}};
    return rowWithHelp(std::move(row), battery.chargerEfficiencyExplanation());
}

std::optional<std::string> moduleTempSpan(const Latest* latest, const fields::UnitPreferences& units) {
    const auto high = number(latest, "ModuleTempMax");
    if (!high) return std::nullopt;
    const double low = number(latest, "ModuleTempMin").value_or(*high);
    return cardTemperature(units, low) + " – " + cardTemperature(units, *high);
}

std::vector<CardRow> energyRows(const PackInputs& in) {
    std::vector<CardRow> rows;
    if (const BatteryHealth* battery = in.battery) {
        if (battery->est_range)
            rows.push_back(
                {"Quorvel estimate", cardDistance(in.units, battery->est_range), estimateNote(battery, in.units), {}});
        if (battery->energy_left_kwh) {
            std::string value = formatNumber(*battery->energy_left_kwh) + " kWh";
            // What the pack holds as measured, never the table's figure for a new one.
            if (battery->measuredKwh) value += " of " + formatNumber(*battery->measuredKwh) + " usable";
            rows.push_back({"Energy in pack", value, {}, {}});
        }
        rows.push_back(chargerEfficiencyRow(*battery));
    }
    if (!in.latest) return rows;
    if (const auto pack = packVoltageText(in.latest)) rows.push_back({"Pack voltage", *pack, {}, {}});
    if (const auto span = moduleTempSpan(in.latest, in.units)) rows.push_back({"Battery temp", *span, {}, {}});
    if (const auto imbalance = cellImbalanceMillivolts(in.latest))
        rows.push_back({"Cell balance", std::to_string(*imbalance) + " mV", cellBalanceVerdict(*imbalance), {}});
    if (const auto draw = drawNowText(in)) rows.push_back({"Drawing now", draw->value, draw->note, {}});
    if (!stale(in))
        if (const auto time = timeAtThisDraw(in)) rows.push_back({"Est. time at this draw", *time, {}, {}});
    return rows;
}

}  // namespace qv::app::pages
