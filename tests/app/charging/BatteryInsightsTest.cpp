// The battery health card's logic: when it shows, its badge, the gauge's
// tone, what is running, and the live "Drain now" reading.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/charging/BatteryInsights.h"
#include "core/model/OnDemandReader.h"
#include "core/text/FormatContext.h"

namespace qv::app::test {
namespace {

using namespace pages;

constexpr double kNow = 1'800'000'000'000;

class BatteryInsightsTest : public ::testing::Test {
protected:
    void SetUp() override { setDefaultFormatContextForTesting({"en_US", "UTC", kNow}); }
    void TearDown() override { setDefaultFormatContextForTesting({}); }
};

// Signals of `json` ({"Name": value}) read `minutesAgo` before kNow.
Latest latestOf(const std::string& json, double minutesAgo = 1) {
    Latest latest;
    latest.data.emplace();
    const Json readings = parseJson(json);
    for (const auto& [name, value] : readings.items())
        (*latest.data)[name] = FieldEntry{JSONValue::fromJson(value), kNow - minutesAgo * 60'000};
    return latest;
}

TEST_F(BatteryInsightsTest, ShowsAndBadge) {
    BatteryHealth battery;
    battery.measuredKwh = 70;
    EXPECT_FALSE(batteryInsightsShows(battery));  // no health figure
    battery.percent = 93;
    EXPECT_TRUE(batteryInsightsShows(battery));
    battery.confidence = "unreliable";
    EXPECT_FALSE(batteryInsightsShows(battery));

    const std::tuple<std::optional<std::string>, const char*, HealthTone> badges[] = {
        {"bms", "LIVE BMS", HealthTone::good},
        {"good", "GOOD", HealthTone::good},
        {"fair", "FAIR", HealthTone::neutral},
        {std::nullopt, "\u2014", HealthTone::neutral},
    };
    for (const auto& [confidence, text, tone] : badges) {
        EXPECT_EQ(batteryHealthBadge(confidence).text, text);
        EXPECT_EQ(batteryHealthBadge(confidence).tone, tone);
    }
    EXPECT_EQ(healthGaugeTone(90), HealthTone::good);
    EXPECT_EQ(healthGaugeTone(89.9), HealthTone::accent);
    EXPECT_EQ(healthGaugeTone(80), HealthTone::accent);
    EXPECT_EQ(healthGaugeTone(79.9), HealthTone::warning);
}

TEST_F(BatteryInsightsTest, WhatIsRunning) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"ClimateOn": true, "CabinOverheatProtectionMode": "On", "SentryMode": "ON"})", "climate, sentry"},
        {R"({"ClimateOn": false, "CabinOverheatProtectionMode": "On"})", "cabin protection"},
        {R"({"CabinOverheatProtectionMode": "on"})", ""},  // only "On" exactly
        {R"({"BatteryHeaterOn": true, "UserPresent": true, "ClimateOn": "yes"})", "battery heater, someone in the car"},
    };
    for (const auto& [json, text] : cases) EXPECT_EQ(awakeConsumersText(latestOf(json)), text) << json;
    EXPECT_EQ(awakeConsumersText(std::nullopt), "");
}

TEST_F(BatteryInsightsTest, DrainNow) {
    struct Case {
        const char* json;
        double minutesAgo;
        std::optional<HealthRow> row;
    };
    const Case cases[] = {
        {R"({"PackVoltage": 400, "PackCurrent": -2, "ClimateOn": true})", 1,
         HealthRow{"Drain now", "0.8 kW", "\u00b7 climate"}},
        {R"({"PackVoltage": 400, "PackCurrent": 2})", 1, HealthRow{"Drain now", "0.8 kW", "charging"}},
        {R"({"PackVoltage": 400, "PackCurrent": -0.1})", 1, HealthRow{"Drain now", "idle", std::nullopt}},
        {R"({"PackVoltage": 400, "PackCurrent": -2})", 11, std::nullopt},  // too old
        {R"({"PackVoltage": 400})", 1, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(drainNowReading(latestOf(c.json, c.minutesAgo), kNow), c.row) << c.json;
}

// The pack's current beside its voltage: a true minus, and none on a current
// that shows as zero.
TEST_F(BatteryInsightsTest, PackCurrentTakesTheTrueMinus) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"PackVoltage": 398, "PackCurrent": -12.34})", "\u00b7 \u221212.3 A"},
        {R"({"PackVoltage": 398, "PackCurrent": -0.04})", "\u00b7 0 A"},
        {R"({"PackVoltage": 398, "PackCurrent": 7.25})", "\u00b7 7.2 A"},
    };
    for (const auto& [json, note] : cases) {
        const auto rows = batteryHealthRows(BatteryHealth{}, latestOf(json), false, kNow);
        const auto pack =
            std::find_if(rows.begin(), rows.end(), [](const HealthRow& row) { return row.label == "Pack voltage"; });
        ASSERT_NE(pack, rows.end()) << json;
        EXPECT_EQ(pack->note, note) << json;
    }
}

TEST_F(BatteryInsightsTest, Rows) {
    BatteryHealth battery;
    battery.percent = 94;
    battery.originalKwh = 78;
    battery.sampleCount = 1;
    NominalInfo nominal;
    nominal.wheel = 19;  // no label: no variant row
    battery.nominal = nominal;
    const auto rows =
        batteryHealthRows(battery, latestOf(R"({"PackVoltage": 12.1, "ModuleTempMax": 18})"), false, kNow);
    std::vector<std::string> texts;
    for (const auto& row : rows) texts.push_back(row.label + "=" + row.value);
    EXPECT_EQ(texts, (std::vector<std::string>{"Estimated capacity=needs more charges", "When new=78 kWh",
                                               "Battery temp=18 \u00b0C \u2013 18 \u00b0C", "From=1 qualifying charge",
                                               "Measured how=Capacity estimate from charging history"}));
}

}  // namespace
}  // namespace qv::app::test
