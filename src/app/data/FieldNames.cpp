#include "app/data/FieldNames.h"

#include <array>
#include <cctype>
#include <utility>

namespace qv::app::pages {

namespace {

constexpr double kKmPerMile = 1.609344;
constexpr double kPsiPerBar = 14.5038;
constexpr double kKpaPerBar = 100;

enum class Quantity { distance, speed, temperature, pressure, fixed };

struct FieldUnit {
    std::string_view field;
    Quantity quantity;
    std::string_view unit;  // for fixed units only
};

// The server's fields that carry a unit. Distances and speeds come in miles,
// temperatures in °C and pressures in bar; the rest are shown as sent.
constexpr std::array kFieldUnits = {
    FieldUnit{"Odometer", Quantity::distance, ""},
    FieldUnit{"EstBatteryRange", Quantity::distance, ""},
    FieldUnit{"RatedRange", Quantity::distance, ""},
    FieldUnit{"IdealBatteryRange", Quantity::distance, ""},
    FieldUnit{"MilesToArrival", Quantity::distance, ""},
    FieldUnit{"VehicleSpeed", Quantity::speed, ""},
    FieldUnit{"CruiseSetSpeed", Quantity::speed, ""},
    FieldUnit{"CurrentLimitMph", Quantity::speed, ""},
    FieldUnit{"InsideTemp", Quantity::temperature, ""},
    FieldUnit{"OutsideTemp", Quantity::temperature, ""},
    FieldUnit{"ModuleTempMax", Quantity::temperature, ""},
    FieldUnit{"ModuleTempMin", Quantity::temperature, ""},
    FieldUnit{"HvacLeftTemperatureRequest", Quantity::temperature, ""},
    FieldUnit{"HvacRightTemperatureRequest", Quantity::temperature, ""},
    FieldUnit{"TpmsPressureFl", Quantity::pressure, ""},
    FieldUnit{"TpmsPressureFr", Quantity::pressure, ""},
    FieldUnit{"TpmsPressureRl", Quantity::pressure, ""},
    FieldUnit{"TpmsPressureRr", Quantity::pressure, ""},
    FieldUnit{"BatteryLevel", Quantity::fixed, "%"},
    FieldUnit{"UsableBatteryLevel", Quantity::fixed, "%"},
    FieldUnit{"Soc", Quantity::fixed, "%"},
    FieldUnit{"ChargeLimitSoc", Quantity::fixed, "%"},
    FieldUnit{"PackVoltage", Quantity::fixed, "V"},
    FieldUnit{"ChargerVoltage", Quantity::fixed, "V"},
    FieldUnit{"PackCurrent", Quantity::fixed, "A"},
    FieldUnit{"ChargerActualCurrent", Quantity::fixed, "A"},
    FieldUnit{"ChargeAmps", Quantity::fixed, "A"},
    FieldUnit{"ACChargingPower", Quantity::fixed, "kW"},
    FieldUnit{"DCChargingPower", Quantity::fixed, "kW"},
    FieldUnit{"DrivePower", Quantity::fixed, "kW"},
    FieldUnit{"ACChargingEnergyIn", Quantity::fixed, "kWh"},
    FieldUnit{"DCChargingEnergyIn", Quantity::fixed, "kWh"},
    FieldUnit{"EnergyRemaining", Quantity::fixed, "kWh"},
    FieldUnit{"MinutesToFullCharge", Quantity::fixed, "min"},
    FieldUnit{"TimeToFullCharge", Quantity::fixed, "h"},
};

bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The same choices as the model's own unit texts.
bool metricDistance(const std::optional<ServerSettings>& settings) {
    return settings && settings->units_distance == "km";
}
bool celsius(const std::optional<ServerSettings>& settings) { return settings && settings->units_temp == "C"; }
std::string pressureUnit(const std::optional<ServerSettings>& settings) {
    if (settings && (settings->units_pressure == "bar" || settings->units_pressure == "kPa"))
        return *settings->units_pressure;
    return "psi";
}

}  // namespace

std::string humanizeFieldName(std::string_view field) {
    // First pass: "([a-z0-9])([A-Z])" -> "$1 $2".
    std::string first;
    first.reserve(field.size() + 8);
    for (std::size_t i = 0; i < field.size(); ++i) {
        first.push_back(field[i]);
        if (i + 1 < field.size() && (isLower(field[i]) || isDigit(field[i])) && isUpper(field[i + 1]))
            first.push_back(' ');
    }
    // Second pass: "([A-Z]+)([A-Z][a-z])" -> "$1 $2", matches taken left to
    // right without overlap, as a regular-expression replace does.
    std::string out;
    out.reserve(first.size() + 8);
    std::size_t i = 0;
    while (i < first.size()) {
        if (!isUpper(first[i])) {
            out.push_back(first[i++]);
            continue;
        }
        std::size_t run = i;
        while (run < first.size() && isUpper(first[run])) ++run;
        // The run's last capital starts the next word when a lower-case letter follows it.
        if (run - i >= 2 && run < first.size() && isLower(first[run])) {
            out.append(first, i, run - 1 - i);
            out.push_back(' ');
            out.push_back(first[run - 1]);
            out.push_back(first[run]);
            i = run + 1;
        } else {
            out.append(first, i, run - i);
            i = run;
        }
    }
    return out;
}

UserValue serverValueToUserUnits(std::string_view field, const std::optional<ServerSettings>& settings, double value) {
    for (const FieldUnit& entry : kFieldUnits) {
        if (entry.field != field) continue;
        switch (entry.quantity) {
            case Quantity::distance:
                return metricDistance(settings) ? UserValue{"km", value * kKmPerMile} : UserValue{"mi", value};
            case Quantity::speed:
                return metricDistance(settings) ? UserValue{"km/h", value * kKmPerMile} : UserValue{"mph", value};
            case Quantity::temperature:
                return celsius(settings) ? UserValue{"°C", value} : UserValue{"°F", value * 9 / 5 + 32};
            case Quantity::pressure: {
                const std::string unit = pressureUnit(settings);
                if (unit == "bar") return {unit, value};
                return {unit, unit == "kPa" ? value * kKpaPerBar : value * kPsiPerBar};
            }
            case Quantity::fixed:
                return {std::string(entry.unit), value};
        }
    }
    return {"", value};
}

}  // namespace qv::app::pages
