// The battery-health card's body, tone, rows, trend and captions.

#include <gtest/gtest.h>

#include <algorithm>

#include "CardsTestSupport.h"
#include "app/dashboard/cards/HealthCardModel.h"
#include "core/text/FormatContext.h"

namespace qv::app::pages {
namespace health_card_model_test {

using testing::kImperial;
using testing::kMetric;
using testing::readings;
using testing::report;

std::vector<std::string> labels(const std::vector<CardRow>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.label);
    return out;
}

TEST(HealthCard, BodyChoice) {
    struct Case {
        const char* report;
        HealthBody body;
    };
    const Case cases[] = {
        {R"({"percent": 94, "history": [{"t": 1, "kwh": 70}, {"t": 2, "kwh": 69}]})", HealthBody::Full},
        {R"({"percent": 94, "confidence": "unreliable", "history": [{"t": 1, "kwh": 70}, {"t": 2, "kwh": 69}]})",
         HealthBody::Unreliable},
        {R"({"measuredKwh": 70})", HealthBody::Waiting},
    };
    for (const Case& c : cases) {
        const BatteryHealth battery = report(c.report);
        const auto content = healthCard({nullptr, &battery, kMetric, 0});
        EXPECT_EQ(content.body, c.body) << c.report;
        if (c.body == HealthBody::Unreliable) {
            EXPECT_EQ(content.message, kHealthUnreliableText);
            EXPECT_FALSE(content.rows.empty());
            EXPECT_FALSE(content.trend);  // neither the gauge nor the chart
            EXPECT_TRUE(content.captions.empty());
        }
    }
    const auto none = healthCard({nullptr, nullptr, kMetric, 0});
    EXPECT_EQ(none.body, HealthBody::Waiting);
    EXPECT_EQ(none.message, kHealthWaitingText);
    EXPECT_TRUE(none.rows.empty());
}

TEST(HealthCard, GaugeTone) {
    EXPECT_EQ(healthTone(90), HealthTone::Good);
    EXPECT_EQ(healthTone(89.9), HealthTone::Accent);
    EXPECT_EQ(healthTone(80), HealthTone::Accent);
    EXPECT_EQ(healthTone(79.9), HealthTone::Amber);
}

TEST(HealthCard, Rows) {
    const BatteryHealth full = report(
        R"({"measuredKwh": 73.5, "originalKwh": 78, "byCapacity": 94.2, "byRange": 95.1,
            "nominal": {"label": "LR AWD", "wheel": 19}})");
    const Latest latest = readings(R"({"PackVoltage": 398.25, "PackCurrent": -12.34, "ModuleTempMax": 25})");
    const auto rows = healthRows({&latest, &full, kImperial, 0});
    EXPECT_EQ(labels(rows),
              (std::vector<std::string>{"Estimated capacity", "When new", "Lost", "Charger efficiency", "By capacity",
                                        "By range", "Variant", "Pack voltage", "Battery temp", "Drain now"}));
    EXPECT_EQ(rows[2].value, "4.5 kWh");
    EXPECT_EQ(rows[4].value, "94.2% · estimated kWh");
    EXPECT_EQ(rows[5].value, "95.1% · vs EPA");
    EXPECT_EQ(rows[6].value, "LR AWD · 19″");
    EXPECT_EQ(rows[7].value, "398.2 V · \u221212.3 A");
    EXPECT_EQ(rows[8].value, "77 °F – 77 °F");
    EXPECT_EQ(rows[9].value, "4.91 kW");

    const BatteryHealth measuredOnly = report(R"({"measuredKwh": 80, "range_system": "WLTP", "byRange": 90})");
    const auto partial = healthRows({nullptr, &measuredOnly, kMetric, 0});
    EXPECT_EQ(labels(partial),
              (std::vector<std::string>{"Estimated capacity", "When new", "Charger efficiency", "By range"}));
    EXPECT_EQ(partial[0].value, "80 kWh usable");
    EXPECT_EQ(partial[1].value, "—");
    EXPECT_EQ(partial[3].value, "90% · vs WLTP");
    const BatteryHealth grown = report(R"({"measuredKwh": 80, "originalKwh": 78})");
    EXPECT_EQ(healthRows({nullptr, &grown, kMetric, 0})[2].value, "\u22122 kWh");
}

// The pack's figures in a German member's form, with a true minus and no
// negative zero.
TEST(HealthCard, PackFiguresInTheMembersForm) {
    setDefaultFormatContextForTesting({"de_DE", "UTC", {}});
    const BatteryHealth battery = report(R"({"measuredKwh": 73.5, "charger_efficiency": 0.912})");
    const std::pair<const char*, const char*> cases[] = {
        {R"({"PackVoltage": 361.04, "PackCurrent": -0.04})", "361,0 V · 0,0 A"},
        {R"({"PackVoltage": 361.04, "PackCurrent": -12.34})", "361,0 V · \u221212,3 A"},
        {R"({"PackVoltage": 361.04, "PackCurrent": 7.25})", "361,0 V · 7,2 A"},
    };
    for (const auto& [readingsJson, shown] : cases) {
        SCOPED_TRACE(readingsJson);
        const Latest latest = readings(readingsJson);
        const auto rows = healthRows({&latest, &battery, kMetric, 0});
        const auto pack =
            std::find_if(rows.begin(), rows.end(), [](const CardRow& row) { return row.label == "Pack voltage"; });
        ASSERT_NE(pack, rows.end());
        EXPECT_EQ(pack->value, shown);
        const auto efficiency = std::find_if(rows.begin(), rows.end(),
                                             [](const CardRow& row) { return row.label == "Charger efficiency"; });
        ASSERT_NE(efficiency, rows.end());
        EXPECT_EQ(efficiency->value, "91,2%");
    }
    setDefaultFormatContextForTesting({});
}

TEST(HealthCard, ConfidenceCaptions) {
    struct Case {
        const char* confidence;
        std::int64_t count;
        const char* caption;
    };
    const Case cases[] = {{"bms", 3, "read from the BMS"},
                          {"good", 14, "measured over 14 charges"},
                          {"fair", 2, "measured over 2 charges"},
                          {"low", 1, "only 1 charge measured so far"},
                          {"low", 0, "only 0 charge measured so far"},
                          {"indirect", 0, "estimated from rated range"},
                          {"", 5, "not enough data yet"},
                          {"GOOD", 5, "not enough data yet"}};
    for (const Case& c : cases) EXPECT_EQ(healthConfidenceCaption(c.confidence, c.count), c.caption) << c.confidence;
    const BatteryHealth noCount = report(R"({"percent": 95, "confidence": "low", "capacity_note": "after 3 charges"})");
    EXPECT_EQ(healthCard({nullptr, &noCount, kMetric, 0}).captions,
              (std::vector<std::string>{"only 0 charge measured so far", "after 3 charges"}));
}

TEST(HealthCard, TrendNeedsTwoPointsAndDrawsTheNewLine) {
    const BatteryHealth one = report(R"({"percent": 95, "history": [{"t": 1, "kwh": 70}]})");
    EXPECT_FALSE(healthCard({nullptr, &one, kMetric, 0}).trend);
    const BatteryHealth two =
        report(R"({"percent": 95, "originalKwh": 78, "history": [{"t": 1, "kwh": 70}, {"t": 2, "kwh": 69.5}]})");
    const auto trend = healthCard({nullptr, &two, kMetric, 0}).trend;
    ASSERT_TRUE(trend);
    EXPECT_EQ(trend->points.size(), 2u);
    EXPECT_EQ(trend->whenNew, 78);
    EXPECT_EQ(trend->whenNewLabel, "new 78");
    const BatteryHealth noBaseline =
        report(R"({"percent": 95, "history": [{"t": 1, "kwh": 70}, {"t": 2, "kwh": 69}]})");
    EXPECT_EQ(healthCard({nullptr, &noBaseline, kMetric, 0}).trend->whenNew, std::nullopt);
}

}  // namespace health_card_model_test
}  // namespace qv::app::pages
