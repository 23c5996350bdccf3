// Field names as words, and field values in the member's units.

#include <gtest/gtest.h>

#include <cmath>

#include "app/data/FieldNames.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Record.h"

namespace qv::app::pages {
namespace {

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
    };
    for (const Case& c : cases) EXPECT_EQ(humanizeFieldName(c.field), c.words) << c.field;
}

TEST(FieldNames, ValuesInTheMembersUnits) {
    const auto metric = decode<ServerSettings>(R"({"units_distance":"km","units_temp":"C","units_pressure":"bar"})");
    const auto kpa = decode<ServerSettings>(R"({"units_pressure":"kPa"})");
    struct Case {
        const char* field;
        std::optional<ServerSettings> settings;
        double value;
        UserValue expected;
    };
    const Case cases[] = {
        {"Odometer", std::nullopt, 10, {"mi", 10}},  // no settings: the server's own units, °F
        {"Odometer", metric, 10, {"km", 16.09344}},      {"VehicleSpeed", metric, 50, {"km/h", 80.4672}},
        {"VehicleSpeed", std::nullopt, 50, {"mph", 50}}, {"InsideTemp", std::nullopt, 20, {"°F", 68}},
        {"InsideTemp", metric, 20, {"°C", 20}},          {"TpmsPressureFl", std::nullopt, 2, {"psi", 29.0076}},
        {"TpmsPressureFl", metric, 2, {"bar", 2}},       {"TpmsPressureFl", kpa, 2, {"kPa", 200}},
        {"BatteryLevel", metric, 80, {"%", 80}},         {"Mystery", metric, 3, {"", 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const UserValue got = serverValueToUserUnits(c.field, c.settings, c.value);
        EXPECT_EQ(got.unit, c.expected.unit);
        EXPECT_NEAR(got.value, c.expected.value, 1e-9);
    }
}

}  // namespace
}  // namespace qv::app::pages
