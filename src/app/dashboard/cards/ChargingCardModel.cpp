#include "app/dashboard/cards/ChargingCardModel.h"

#include <algorithm>
#include <cmath>

#include "app/dashboard/DashFormat.h"
#include "app/kit/ChargeCurrentModel.h"
#include "core/model/Derived.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {

// Voltages at or below this are no supply (a port that only reports a few volts).
constexpr double kLiveVoltage = 50;
// DC currents under one amp are noise of an idle pack.
constexpr double kLiveDcAmps = 1;
constexpr double kLowestReportedMax = 5;
constexpr double kDefaultCeiling = 32;

bool charging(const Latest* latest) { return latest && latest->isCharging(); }

std::optional<double> nonZero(const Latest* latest, const char* name) {
    const auto value = latest ? latest->number(name) : std::nullopt;
    return value && *value != 0 ? value : std::nullopt;
}

}  // namespace

bool isDCCharging(const Latest* latest) {
    if (!charging(latest)) return false;
    const auto dcPower = latest->number("DCChargingPower");
    return latest->boolean("FastChargerPresent").value_or(false) || (dcPower && *dcPower > 0);
}

std::string chargingStatusText(const Latest* latest) {
    const auto state = latest ? latest->string("DetailedChargeState") : std::nullopt;
    return chargingStateText(state ? *state : charging(latest) ? "Charging" : std::string(kMissing));
}

std::optional<double> chargeVoltage(const Latest* latest) {
    if (!latest) return std::nullopt;
    std::optional<double> volts;
    if (const auto charger = latest->number("ChargerVoltage"); charger && *charger > kLiveVoltage) volts = charger;
    if (isDCCharging(latest))
        if (const auto pack = latest->number("PackVoltage"); pack && *pack > kLiveVoltage) volts = pack;
    return volts;
}

std::optional<double> chargeCurrent(const Latest* latest) {
    if (!latest) return std::nullopt;
    if (isDCCharging(latest)) {
        const auto pack = latest->number("PackCurrent");
        if (pack && std::fabs(*pack) >= kLiveDcAmps) return std::fabs(*pack);
        return std::nullopt;
    }
    return nonZero(latest, "ChargerActualCurrent");
}

double ampsCeiling(const Latest* latest) {
    const auto reported = latest ? latest->number("ChargeCurrentRequestMax") : std::nullopt;
    if (reported && *reported >= kLowestReportedMax)
        if (const auto whole = roundedWhole(*reported)) return double(*whole);
    return std::max(design::requestedChargeAmps(latest).value_or(0), kDefaultCeiling);
}

std::vector<ChargingTile> chargingTiles(const Latest* latest) {
    const bool dc = isDCCharging(latest);
    const auto volts = chargeVoltage(latest);
    const std::string supply = volts ? formatNumber(*volts) + " V" : dc ? "DC" : std::string(kMissing);
    const double power = latest ? latest->chargePower().value_or(0) : 0;
    const double level = latest ? latest->number("BatteryLevel").value_or(0) : 0;
    return {{supply, dc ? "DC supply" : "supply"},
            {formatNumber(power) + " kW", "flowing"},
            {formatNumber(level) + "%", "pack"}};
}

std::vector<CardRow> chargingDetails(const Latest* latest, const fields::UnitPreferences& units) {
    std::vector<CardRow> rows;
    if (!latest) return rows;
    const bool isCharging = charging(latest);
    const bool dc = isDCCharging(latest);
    auto add = [&rows](std::string label, std::string value) {
        rows.push_back({std::move(label), std::move(value), {}, {}});
    };
    auto amps = [](double value) { return formatNumber(value) + " A"; };
    if (isCharging) {
        if (const auto minutes = latest->minutesToFull()) add("Time to limit", formatMinutes(*minutes));
        if (const auto volts = chargeVoltage(latest)) add("Voltage", formatNumber(*volts) + " V");
        if (const auto current = chargeCurrent(latest)) add("Current", amps(*current));
        if (const auto calc = nonZero(latest, "ChargePowerCalc"))
            add("Calculated power", signedFixedText(*calc, 2) + " kW");
        if (!dc)
            if (const auto requested = nonZero(latest, "ChargeCurrentRequest")) add("Requested", amps(*requested));
    }
    if (!dc)
        if (const auto max = nonZero(latest, "ChargeAmps")) add("Max current", amps(*max));
    if (isCharging)
        if (const auto rate = nonZero(latest, "ChargeRateMilePerHour")) {
            const auto unit = fields::serverUnitOf("ChargeRateMilePerHour").value_or("mi/hr");
            const fields::UserValue shown = fields::serverUnitToUserUnits(unit, units, *rate);
            add("Rate", formatNumber(shown.value) + " " + shown.unit);
        }
    if (const auto energy = latest->chargingEnergyIn(); energy && *energy != 0)
        add(isCharging ? "Energy added" : "Last session added", formatNumber(*energy) + " kWh");
    if (isCharging && !dc)
        if (const auto phases = nonZero(latest, "ChargerPhases")) add("Phases", formatNumber(*phases));
    if (const auto open = latest->boolean("ChargePortDoorOpen")) add("Port", *open ? "Open" : "Closed");
    if (isCharging && latest->boolean("FastChargerPresent").value_or(false))
        add("Fast charger", latest->string("FastChargerType").value_or("Yes"));
    return rows;
}

ChargingCardContent chargingCard(const Latest* latest, const fields::UnitPreferences& units, bool canSendCommands) {
    ChargingCardContent content;
    content.charging = charging(latest);
    content.status = chargingStatusText(latest);
    if (content.charging) content.tiles = chargingTiles(latest);
    if (canSendCommands && design::canAdjustChargeAmps(latest, content.charging))
        content.amps =
            AmpsControlState{design::requestedChargeAmps(latest), ampsCeiling(latest), design::kwPerAmp(latest)};
    content.rows = chargingDetails(latest, units);
    return content;
}

}  // namespace qv::app::pages
