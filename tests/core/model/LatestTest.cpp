#include <gtest/gtest.h>

#include "core/model/Latest.h"
#include "core/model/OnDemandReader.h"

namespace qv {
namespace {

// A Latest whose signals are given as {name: value}, each stamped `ts`.
Latest signals(const Json& values, double ts = 1000) {
    Json data = Json::object();
    for (const auto& [name, value] : values.items()) data[name] = {{"v", value}, {"ts", ts}};
    return fromJson<Latest>(Json{{"data", data}});
}

TEST(Latest, EmptyAnswerHasNoDerivedValues) {
    auto latest = decode<Latest>("{}");
    EXPECT_FALSE(latest.isCharging());
    EXPECT_FALSE(latest.isPackDataOlderThan(10, 1e12));
    EXPECT_EQ(latest.chargePower(), std::nullopt);
    EXPECT_EQ(latest.minutesToFull(), std::nullopt);
    EXPECT_EQ(latest.chargingEnergyIn(), std::nullopt);
    EXPECT_EQ(latest.number("BatteryLevel"), std::nullopt);
    EXPECT_EQ(encode(latest), "{}");
}

TEST(Latest, NullValueIsAbsentNotTheNullCase) {
    auto latest = decode<Latest>(R"({"data":{"BatteryLevel":{"v":null,"ts":5}}})");
    const auto& entry = latest.data->at("BatteryLevel");
    EXPECT_EQ(entry.v, std::nullopt);
    EXPECT_EQ(entry.ts, 5);
    EXPECT_EQ(latest.number("BatteryLevel"), std::nullopt);
}

TEST(Latest, TypedAccessDoesNotConvert) {
    auto latest = signals({{"Level", "80"}, {"Locked", true}, {"Gear", "D"}, {"Speed", 0}});
    EXPECT_EQ(latest.number("Level"), std::nullopt);
    EXPECT_EQ(latest.string("Level"), "80");
    EXPECT_EQ(latest.boolean("Locked"), true);
    EXPECT_EQ(latest.number("Locked"), std::nullopt);
    EXPECT_EQ(latest.number("Speed"), 0);
}

TEST(Latest, ReadFailures) {
    for (const char* json : {
             R"({"charge_session":{"soc_start":40}})",
             R"({"charge_session":{"id":7}})",
             R"({"data":{"BatteryLevel":80}})",
             R"({"data":{"BatteryLevel":{"v":80,"ts":"now"}}})",
             R"({"vehicle_data_ts":"yesterday"})",
         }) {
        EXPECT_THROW(decode<Latest>(json), DecodeError) << json;
    }
}

TEST(Latest, IsCharging) {
    EXPECT_TRUE(signals({{"DetailedChargeState", "Charging"}}).isCharging());
    EXPECT_TRUE(signals({{"DetailedChargeState", "Starting"}}).isCharging());
    EXPECT_FALSE(signals({{"DetailedChargeState", "charging"}}).isCharging());
    EXPECT_FALSE(signals({{"DetailedChargeState", 1}}).isCharging());
}

TEST(Latest, ChargePower) {
    struct Case {
        Json values;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {{{"ChargePowerCalc", -2}, {"ACChargingPower", 7}}, -2},
        {{{"ACChargingPower", 7.2}}, 7.2},
        {{{"ACChargingPower", -1}}, 0},
        {{{"ACChargingPower", 3}, {"DCChargingPower", 50}}, 50},
        {{{"ACChargingPower", 11}, {"DCChargingPower", 0}}, 11},
        {{{"DCChargingPower", -5}}, 0},
        {{{"ChargerVoltage", 230}, {"ChargerActualCurrent", 16}, {"ChargerPhases", 3}}, 11.04},
        {{{"ChargerVoltage", 230}, {"ChargerActualCurrent", 16}}, 3.68},
        // One phase or a nonsense phase count counts as one.
        {{{"ChargerVoltage", 230}, {"ChargerActualCurrent", 16}, {"ChargerPhases", 0}}, 3.68},
        {{{"ChargerVoltage", 230}}, std::nullopt},
        {{{"ChargerVoltage", 230}, {"ChargerActualCurrent", "16"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto power = signals(c.values).chargePower();
        ASSERT_EQ(power.has_value(), c.expected.has_value()) << c.values;
        if (power) {
            EXPECT_NEAR(*power, *c.expected, 1e-9) << c.values;
        }
    }
}

TEST(Latest, MinutesToFull) {
    auto at = [](std::optional<double> hours, double hoursTs, std::optional<double> minutes, double minutesTs) {
        Json data = Json::object();
        if (hours) data["TimeToFullCharge"] = {{"v", *hours}, {"ts", hoursTs}};
        if (minutes) data["MinutesToFullCharge"] = {{"v", *minutes}, {"ts", minutesTs}};
        return fromJson<Latest>(Json{{"data", data}}).minutesToFull();
    };
    EXPECT_EQ(at(1.5, 0, std::nullopt, 0), 90);
    EXPECT_EQ(at(std::nullopt, 0, 45, 0), 45);
    EXPECT_EQ(at(1.5, 100, 45, 200), 45);
    EXPECT_EQ(at(1.5, 200, 45, 100), 90);
    EXPECT_EQ(at(1.5, 100, 45, 100), 90);  // equal stamps: the hours signal wins
    EXPECT_EQ(at(0, 0, std::nullopt, 0), std::nullopt);
    EXPECT_EQ(at(1.5, 100, 0, 200), std::nullopt);  // the newer one says full
    // A missing stamp counts as the oldest.
    auto latest = decode<Latest>(R"({"data":{"TimeToFullCharge":{"v":1},"MinutesToFullCharge":{"v":20,"ts":1}}})");
    EXPECT_EQ(latest.minutesToFull(), 20);
}

TEST(Latest, ChargingEnergyIn) {
    EXPECT_EQ(signals({{"ACChargingEnergyIn", 10.5}, {"DCChargingEnergyIn", 12}}).chargingEnergyIn(), 12);
    EXPECT_EQ(signals({{"DCChargingEnergyIn", 3}}).chargingEnergyIn(), 3);
    EXPECT_EQ(signals({{"ACChargingEnergyIn", "10"}}).chargingEnergyIn(), std::nullopt);
}

TEST(Latest, PackDataAge) {
    const double now = 1'797'390'000'000;
    const double minute = 60'000;
    auto age = [&](const char* json) { return decode<Latest>(json).isPackDataOlderThan(10, now); };
    auto stamped = [&](const char* name, double minutesAgo) {
        Json data = {{name, {{"v", 1}, {"ts", now - minutesAgo * minute}}}};
        return fromJson<Latest>(Json{{"data", data}}).isPackDataOlderThan(10, now);
    };
    EXPECT_TRUE(stamped("PackCurrent", 11));
    EXPECT_FALSE(stamped("PackCurrent", 9));
    EXPECT_FALSE(stamped("PackCurrent", 10));  // exactly at the limit is not older
    EXPECT_TRUE(stamped("PackVoltage", 11));
    Json data = {{"PackCurrent", {{"v", 1}}}, {"PackVoltage", {{"v", 1}, {"ts", now - 11 * minute}}}};
    EXPECT_TRUE(fromJson<Latest>(Json{{"data", data}}).isPackDataOlderThan(10, now));
    EXPECT_FALSE(age(R"({"data":{"BatteryLevel":{"v":1,"ts":0}}})"));
}

}  // namespace
}  // namespace qv
