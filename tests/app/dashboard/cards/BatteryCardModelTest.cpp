// The battery card's readouts, limit row and trend points.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CardsTestSupport.h"
#include "app/dashboard/cards/BatteryCardModel.h"
#include "app/dashboard/cards/SparkTrendModel.h"

namespace qv::app::pages {
namespace {

using testing::kMetric;
using testing::readings;

std::vector<std::string> labels(const std::vector<CardStat>& stats) {
    std::vector<std::string> out;
    for (const auto& stat : stats) out.push_back(stat.label);
    return out;
}

TEST(BatteryCard, Readouts) {
    using Labels = std::vector<std::string>;
    struct Case {
        const char* input;
        Labels labels;
    };
    const Case cases[] = {
        {R"({"BatteryLevel": 78, "Soc": 78})", Labels{"charge"}},
        {R"({"BatteryLevel": 78, "Soc": 77.99})", Labels{"charge", "usable"}},
        {R"({"BatteryLevel": 78, "Soc": 76, "DetailedChargeState": "Charging", "MinutesToFullCharge": 45})",
         Labels{"charge", "usable", "to limit"}},
        // Charging without a time to full, and a time to full while not charging.
        {R"({"BatteryLevel": 78, "DetailedChargeState": "Charging"})", Labels{"charge"}},
        {R"({"BatteryLevel": 78, "MinutesToFullCharge": 45})", Labels{"charge"}},
        {R"({"BatteryLevel": "78", "Soc": 76})", Labels{}},  // a text level is no level
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        EXPECT_EQ(labels(batteryStats(&latest)), c.labels) << c.input;
    }
    EXPECT_TRUE(batteryStats(nullptr).empty());
    const Latest latest = readings(R"({"BatteryLevel": 78.25, "Soc": 100.4})");
    const auto stats = batteryStats(&latest);
    EXPECT_EQ(stats[0].value, "78.2%");
    EXPECT_EQ(stats[1].value, "100%");
    EXPECT_TRUE(stats[1].small);
}

TEST(BatteryCard, LimitRowNeedsTheCarsLimitAndReadsThePagesValue) {
    const Latest without = readings(R"({"BatteryLevel": 60})");
    EXPECT_FALSE(batteryCard({&without, nullptr, kMetric, 0}, 80).limit);
    EXPECT_FALSE(batteryCard({nullptr, nullptr, kMetric, 0}, 80).limit);
    const Latest with = readings(R"({"ChargeLimitSoc": 90, "DetailedChargeState": "Charging"})");
    const auto limit = batteryCard({&with, nullptr, kMetric, 0}, 79.6).limit;
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->caption, "limit 79%");
    EXPECT_EQ(limit->level, 0);
    EXPECT_TRUE(limit->charging);
}

TEST(BatteryCard, LimitCaptionTruncatesAndGuardsItsNumber) {
    struct Case {
        double limit;
        const char* caption;
    };
    const Case cases[] = {{80, "limit 80%"},
                          {79.6, "limit 79%"},
                          {-0.5, "limit 0%"},
                          {std::numeric_limits<double>::quiet_NaN(), "limit —%"},
                          {std::numeric_limits<double>::infinity(), "limit —%"},
                          {1e300, "limit —%"}};
    for (const Case& c : cases) EXPECT_EQ(limitCaption(c.limit), c.caption) << c.limit;
}

TEST(BatteryCard, RowsWithoutReadingsKeepTheReportsRows) {
    const BatteryHealth battery = testing::report(R"({"energy_left_kwh": 40})");
    const auto content = batteryCard({nullptr, &battery, kMetric, 0}, 80);
    EXPECT_TRUE(content.stats.empty());
    ASSERT_EQ(content.rows.size(), 3u);
    EXPECT_EQ(content.rows[0].label, "Rated range");
    EXPECT_EQ(content.rows[1].label, "Energy in pack");
    EXPECT_EQ(content.rows[2].label, "Charger efficiency");
}

TEST(SparkTrend, NeedsTwoValuedPointsAndKeepsTheSeries) {
    SideData side;
    side.spark["BatteryLevel"] = {{1000, 50}, {2000, std::nullopt}, {3000, 52}};
    side.spark["InsideTemp"] = {{1000, 20}, {2000, std::nullopt}};
    const auto points = sparkTrendPoints(&side, "BatteryLevel");
    ASSERT_TRUE(points);
    EXPECT_EQ(points->size(), 3u);
    EXPECT_EQ(sparkTrendPoints(&side, "InsideTemp"), std::nullopt);  // one valued point
    EXPECT_EQ(sparkTrendPoints(&side, "Odometer"), std::nullopt);
    EXPECT_EQ(sparkTrendPoints(nullptr, "BatteryLevel"), std::nullopt);
    EXPECT_EQ(percentFormat(81.44), "81.4%");
}

}  // namespace
}  // namespace qv::app::pages
