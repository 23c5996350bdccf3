// Which unit each field carries, the member's unit choices, and readings
// converted into those units and back.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/fields/FieldUnits.h"
#include "core/fields/FieldWords.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Record.h"

namespace qv::fields {
namespace {

ServerSettings settingsOf(const char* json) { return decode<ServerSettings>(json); }

TEST(FieldNames, HumanizeSplitsCamelCaseAndAcronyms) {
    struct Case {
        const char* field;
        const char* words;
    };
    const Case cases[] = {
        {"BatteryLevel", "Battery Level"},
        {"DCChargingPower", "DC Charging Power"},
        {"ACChargingEnergyIn", "AC Charging Energy In"},
        {"TpmsPressureFl", "Tpms Pressure Fl"},
        {"Module2TempMax", "Module2 Temp Max"},
        {"HVACPower", "HVAC Power"},
        {"SOC", "SOC"},
        {"odometer", "odometer"},
        {"", ""},
        {"SelfDrivingMilesSinceReset", "Self Driving Miles Since Reset"},
        {"DiVBatREL", "Di V Bat REL"},
        {"DrainPerDay7d", "Drain Per Day7d"},
        {"Soc", "Soc"},
    };
    for (const Case& c : cases) EXPECT_EQ(humanizeFieldName(c.field), c.words) << c.field;
}

// A field without a catalogue label shows its words with the car's
// abbreviations spelled out, never "Tpms Rcp Front".
TEST(FieldNames, WordsSpellTheCarsAbbreviationsOut) {
    const std::pair<const char*, const char*> cases[] = {
        {"TpmsRcpFront", "Tyre Recommended Pressure Front"},
        {"TpmsPressureRr", "Tyre Pressure Rear Right"},
        {"DiStatorTempF", "Drive Unit Stator Temperature F"},
        {"FdWindow", "Front Driver Window"},
        {"BMSState", "Battery Management State"},
        {"Soc", "State of Charge"},
        {"BatteryLevel", "Battery Level"},  // nothing to spell out
        {"", ""},
    };
    for (const auto& [field, words] : cases) EXPECT_EQ(fieldWords(field), words) << field;
}

TEST(FieldUnits, TableHoldsEveryFieldOnceWithItsUnit) {
    const auto& table = fieldUnitTable();
    EXPECT_EQ(table.size(), 97u);
    const std::pair<const char*, const char*> samples[] = {
        {"IsolationResistance", "kΩ"},      {"SolarToday", "kWh/m²"}, {"WeatherCode", ""},
        {"ChargeRateMilePerHour", "mi/hr"}, {"GpsHeading", "°"},      {"TpmsRcpRear", "bar"},
    };
    for (const auto& [field, unit] : samples) EXPECT_EQ(serverUnitOf(field), unit) << field;
    EXPECT_FALSE(serverUnitOf("batterylevel"));  // names are case-sensitive
    EXPECT_TRUE(isOnOffField("SentryMode"));
    EXPECT_FALSE(isOnOffField("Locked"));
}

TEST(FieldUnits, PreferencesReadExactTexts) {
    struct Case {
        std::optional<ServerSettings> settings;
        const char* distance;
        const char* temperature;
        const char* pressure;
    };
    const Case cases[] = {
        {std::nullopt, "mi", "F", "psi"},
        {settingsOf(R"({"units_distance":"km","units_temp":"C","units_pressure":"bar"})"), "km", "C", "bar"},
        // Only the exact texts count: a lower-case c, "KM" or "PSI" fall back.
        {settingsOf(R"({"units_distance":"KM","units_temp":"c","units_pressure":"PSI"})"), "mi", "F", "psi"},
        {settingsOf(R"({"units_pressure":"kPa"})"), "mi", "F", "kPa"},
        {settingsOf(R"({"units_pressure":""})"), "mi", "F", "psi"},
    };
    for (const Case& c : cases) {
        const UnitPreferences got = unitPreferences(c.settings);
        EXPECT_EQ(got.distance, c.distance);
        EXPECT_EQ(got.temperature, c.temperature);
        EXPECT_EQ(got.pressure, c.pressure);
    }
}

TEST(FieldUnits, ConvertIntoTheMembersUnitsAndBack) {
    const auto metric = settingsOf(R"({"units_distance":"km","units_temp":"C","units_pressure":"bar"})");
    const auto kpa = settingsOf(R"({"units_pressure":"kPa"})");
    struct Case {
        const char* field;
        std::optional<ServerSettings> settings;
        double value;
        UserValue expected;
    };
    const Case cases[] = {
        {"Odometer", std::nullopt, 10, {"mi", 10}},  // no settings: miles, °F and psi
        {"Odometer", metric, 10, {"km", 16.09344}},
        {"VehicleSpeed", metric, 50, {"km/h", 80.4672}},
        {"VehicleSpeed", std::nullopt, 50, {"mph", 50}},
        {"ChargeRateMilePerHour", metric, 10, {"km/hr", 16.09344}},  // not km/h
        {"ChargeRateMilePerHour", std::nullopt, 10, {"mi/hr", 10}},
        {"InsideTemp", std::nullopt, 20, {"°F", 68}},
        {"InsideTemp", metric, 20, {"°C", 20}},
        {"TpmsPressureFl", std::nullopt, 2.9, {"psi", 42.06102}},
        {"TpmsPressureFl", metric, 2, {"bar", 2}},
        {"TpmsPressureFl", kpa, 2.9, {"kPa", 290}},
        {"BatteryLevel", metric, 80, {"%", 80}},
        {"IsolationResistance", std::nullopt, 900, {"kΩ", 900}},
        {"WeatherCode", std::nullopt, 3, {"", 3}},
        {"Mystery", metric, 3, {"", 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const UserValue got = serverValueToUserUnits(c.field, c.settings, c.value);
        EXPECT_EQ(got.unit, c.expected.unit);
        EXPECT_NEAR(got.value, c.expected.value, 1e-9);
        // The way back lands on the server's value for every row.
        EXPECT_NEAR(userUnitsToServerValue(c.field, c.settings, got.value), c.value, 1e-9);
    }
    EXPECT_DOUBLE_EQ(userUnitsToServerValue("OutsideTemp", std::nullopt, 68), 20);
    EXPECT_NEAR(userUnitsToServerValue("Odometer", metric, 161), 100.0407, 1e-4);
}

}  // namespace
}  // namespace qv::fields
