#include "core/fields/FieldUnits.h"

#include <initializer_list>
#include <unordered_set>

#include "core/text/UnitConstants.h"

namespace qv::fields {
namespace {

constexpr double kPsiPerBar = 14.5038;
constexpr double kKpaPerBar = 100;

struct UnitGroup {
    std::string_view unit;
    std::initializer_list<std::string_view> fields;
};

// Field names exactly as the server sends them, grouped by the unit it reports.
const std::initializer_list<UnitGroup> kUnitGroups = {
    {"V",
     {"PackVoltage", "BrickVoltageMax", "BrickVoltageMin", "DiVBatF", "DiVBatR", "DiVBatREL", "DiVBatRER",
      "ChargerVoltage"}},
    {"A",
     {"PackCurrent", "DiMotorCurrentF", "DiMotorCurrentR", "DiMotorCurrentREL", "DiMotorCurrentRER",
      "ChargerPilotCurrent", "ChargeCurrentRequest", "ChargeCurrentRequestMax", "ChargeAmps", "ChargerActualCurrent"}},
    {"°C",
     {"ModuleTempMax",
      "ModuleTempMin",
      "DiHeatsinkTF",
      "DiHeatsinkTR",
      "DiHeatsinkTREL",
      "DiHeatsinkTRER",
      "DiStatorTempF",
      "DiStatorTempR",
      "DiStatorTempREL",
      "DiStatorTempRER",
      "DiInverterTF",
      "DiInverterTR",
      "DiInverterTREL",
      "DiInverterTRER",
      "InsideTemp",
      "OutsideTemp",
      "HvacLeftTemperatureRequest",
      "HvacRightTemperatureRequest",
      "WeatherTemp",
      "WeatherTempMax",
      "WeatherTempMin"}},
    {"kWh",
     {"EnergyRemaining", "LifetimeEnergyUsed", "LifetimeEnergyGainedRegen", "DrainToday", "DrainAsleepToday",
      "DrainAwakeToday", "DrainPerDay7d", "ACChargingEnergyIn", "DCChargingEnergyIn"}},
    {"kΩ", {"IsolationResistance"}},
    {"W", {"IdleDrainW"}},
    {"%",
     {"PedalPosition", "BatteryLevel", "Soc", "ChargeLimitSoc", "SoftwareUpdateDownloadPercentComplete",
      "SoftwareUpdateInstallationPercentComplete", "Humidity", "CloudCover", "SunPercent", "SunshineToday",
      "RainChance", "RainChanceToday"}},
    {"mi",
     {"RatedRange", "EstBatteryRange", "IdealBatteryRange", "Odometer", "MilesToArrival", "ChargeMilesAddedRated",
      "MilesSinceReset", "SelfDrivingMilesSinceReset"}},
    {"mph", {"VehicleSpeed", "CruiseSetSpeed", "CurrentLimitMph"}},
    {"mi/hr", {"ChargeRateMilePerHour"}},
    {"kW", {"ACChargingPower", "DCChargingPower", "DrivePower", "ChargePowerCalc", "PowerDraw"}},
    {"bar", {"TpmsPressureFl", "TpmsPressureFr", "TpmsPressureRl", "TpmsPressureRr", "TpmsRcpFront", "TpmsRcpRear"}},
    {"h", {"TimeToFullCharge", "SunshineHoursToday", "DaylightHours"}},
    {"min", {"MinutesToFullCharge", "MinutesToArrival", "RainInMinutes"}},
    {"°", {"GpsHeading"}},
    {"W/m²", {"SolarRadiation"}},
    {"kWh/m²", {"SolarToday"}},
    {"mm", {"Rain", "RainToday"}},
    {"", {"WeatherCode"}},
};

bool isDistance(std::string_view unit) { return unit == "mi" || unit == "mph" || unit == "mi/hr"; }

}  // namespace

const std::unordered_map<std::string_view, std::string_view>& fieldUnitTable() {
    static const auto table = [] {
        std::unordered_map<std::string_view, std::string_view> built;
        for (const UnitGroup& group : kUnitGroups)
            for (std::string_view field : group.fields) built.emplace(field, group.unit);
        return built;
    }();
    return table;
}

std::optional<std::string_view> serverUnitOf(std::string_view field) {
    const auto& table = fieldUnitTable();
    const auto found = table.find(field);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

bool isOnOffField(std::string_view field) {
    static const std::unordered_set<std::string_view> switches = {
        "SentryMode",      "ClimateOn",   "PreconditioningEnabled", "ValetModeEnabled", "RemoteStartEnabled",
        "BatteryHeaterOn", "DefrostMode", "RearDefrostEnabled"};
    return switches.contains(field);
}

bool isNumberingField(std::string_view field) {
    static const std::unordered_set<std::string_view> numbers = {"NumModuleTempMax", "NumModuleTempMin",
                                                                 "NumBrickVoltageMax", "NumBrickVoltageMin"};
    return numbers.contains(field);
}

UnitPreferences unitPreferences(const std::optional<ServerSettings>& settings) {
    UnitPreferences preferences;
    if (!settings) return preferences;
    if (settings->units_distance == "km") preferences.distance = "km";
    if (settings->units_temp == "C") preferences.temperature = "C";
    if (settings->units_pressure == "bar" || settings->units_pressure == "kPa")
        preferences.pressure = *settings->units_pressure;
    return preferences;
}

UserValue serverUnitToUserUnits(std::string_view serverUnit, const UnitPreferences& preferences, double value) {
    const bool km = preferences.distance == "km";
    if (serverUnit == "mi") return km ? UserValue{"km", value * kKmPerMile} : UserValue{"mi", value};
    if (serverUnit == "mph") return km ? UserValue{"km/h", value * kKmPerMile} : UserValue{"mph", value};
    if (serverUnit == "mi/hr") return km ? UserValue{"km/hr", value * kKmPerMile} : UserValue{"mi/hr", value};
    if (serverUnit == "°C")
        return preferences.temperature == "F" ? UserValue{"°F", value * 9 / 5 + 32} : UserValue{"°C", value};
    if (serverUnit == "bar") {
        if (preferences.pressure == "psi") return {"psi", value * kPsiPerBar};
        if (preferences.pressure == "kPa") return {"kPa", value * kKpaPerBar};
        return {"bar", value};
    }
    return {std::string(serverUnit), value};
}

double userUnitsToServerUnit(std::string_view serverUnit, const UnitPreferences& preferences, double value) {
    if (isDistance(serverUnit)) return preferences.distance == "km" ? value / kKmPerMile : value;
    if (serverUnit == "°C") return preferences.temperature == "F" ? (value - 32) * 5 / 9 : value;
    if (serverUnit == "bar") {
        if (preferences.pressure == "psi") return value / kPsiPerBar;
        if (preferences.pressure == "kPa") return value / kKpaPerBar;
    }
    return value;
}

UserValue serverValueToUserUnits(std::string_view field, const std::optional<ServerSettings>& settings, double value) {
    const auto unit = serverUnitOf(field);
    if (!unit) return {"", value};
    return serverUnitToUserUnits(*unit, unitPreferences(settings), value);
}

double userUnitsToServerValue(std::string_view field, const std::optional<ServerSettings>& settings, double value) {
    const auto unit = serverUnitOf(field);
    if (!unit) return value;
    return userUnitsToServerUnit(*unit, unitPreferences(settings), value);
}

}  // namespace qv::fields
