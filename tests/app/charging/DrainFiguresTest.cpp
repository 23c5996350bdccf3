// The stationary drain card's texts and ring: when it shows, its shares, the
// ring's total and arcs, the period text, the figures and their labels.

#include <gtest/gtest.h>

#include "app/charging/DrainFigures.h"
#include "core/text/FormatContext.h"

namespace qv::app::test {
namespace {

using namespace pages;

class DrainFiguresTest : public ::testing::Test {
protected:
    void SetUp() override { setDefaultFormatContextForTesting({"en_US", "UTC", std::nullopt}); }
    void TearDown() override { setDefaultFormatContextForTesting({}); }
};

constexpr double kDay = 86'400'000;

DrainSide side(std::optional<double> kwh, std::optional<double> hours, std::optional<std::int64_t> segments,
               std::optional<double> wAvg = std::nullopt) {
    return DrainSide{kwh, hours, segments, wAvg};
}

TEST_F(DrainFiguresTest, ShowsOnlyWithStretches) {
    DrainReport report;
    report.total = 3;
    EXPECT_FALSE(drainCardShows(std::nullopt));
    EXPECT_FALSE(drainCardShows(report));
    report.asleep = side(1, 10, 0);
    report.online = side(1, 10, std::nullopt);
    EXPECT_FALSE(drainCardShows(report));
    report.online = side(1, 10, 2);
    EXPECT_TRUE(drainCardShows(report));
}

TEST_F(DrainFiguresTest, Texts) {
    const std::pair<std::optional<std::string>, const char*> methods[] = {{"bms", "BMS measured"},
                                                                          {"level", "from battery level"},
                                                                          {"BMS", "while awake only"},
                                                                          {{}, "while awake only"}};
    for (const auto& [method, caption] : methods) EXPECT_EQ(drainMethodCaption(method), caption);

    // A figure and its unit never part at a line's end.
    EXPECT_EQ(drainSideLabel("asleep", 41.2, 12.4), "asleep \u00b7 41\u00a0hours \u00b7 12\u00a0W");
    EXPECT_EQ(drainSideLabel("asleep", 41, std::nullopt), "asleep \u00b7 41\u00a0hours");
    EXPECT_EQ(drainSideLabel("awake idle", 0.8, std::nullopt), "awake idle \u00b7 1\u00a0hour");

    // The plural follows the unrounded days; under an hour counts as one.
    const std::pair<double, const char*> periods[] = {
        {1, "1 day"},  {1.5, "1.5 days"}, {1.46, "1.5 day"}, {1.94, "1.9 days"},
        {2, "2 days"}, {6.6, "7 days"},   {0.01, "0 day"},
    };
    for (const auto& [days, text] : periods) {
        DrainReport report;
        report.from = 0;
        report.to = days * kDay;
        EXPECT_EQ(drainPeriodText(report, 0, 99 * kDay), text) << days;
    }
    // Without its own period the report takes the page's window.
    EXPECT_EQ(drainPeriodText(DrainReport{}, kDay, 8 * kDay), "7 days");
}

TEST_F(DrainFiguresTest, SharesFiguresAndCentre) {
    DrainReport report;
    report.asleep = side(1.2, 41, 3, 12);
    report.online = side(0.8, 0, 2);  // no hours: no figure
    report.consumers = DrainConsumers{0.5, 0.005, std::nullopt, 0.3, std::nullopt};
    report.perDay = 0.3;
    const auto summary = drainSummary(report, 75, 0, 7 * kDay);
    std::vector<std::string> ids;
    for (const auto& part : summary.parts) ids.push_back(part.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"asleep", "climate", "cabin"}));  // 0.005 is left out
    EXPECT_DOUBLE_EQ(summary.ringTotal, 2.0);
    EXPECT_EQ(summary.asleepPct, 60);
    EXPECT_EQ(summary.figures,
              (std::vector<DrainFigure>{{"0.3", "kWh", "per day"},
                                        {"0.4", "%", "of the pack per day"},
                                        {"1.2", "kWh", "asleep \u00b7 41\u00a0hours \u00b7 12\u00a0W"}}));

    // A measured pack of 0 drops the share of the pack.
    EXPECT_EQ(drainSummary(report, 0, 0, kDay).figures.size(), 2u);

    // No share above the threshold: the ring stands for the total, 0 % asleep.
    DrainReport bare;
    bare.asleep = side(0.001, 5, 1);
    bare.total = 1.5;
    const auto empty = drainSummary(bare, std::nullopt, 0, kDay);
    EXPECT_TRUE(empty.parts.empty());
    EXPECT_EQ(empty.ringTotal, 1.5);
    EXPECT_EQ(empty.asleepPct, 0);
}

TEST_F(DrainFiguresTest, RingArcs) {
    const auto one = drainArcs({2}, 2);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_DOUBLE_EQ(one[0].start, 0);
    EXPECT_DOUBLE_EQ(one[0].end, 359.9);  // almost closed, butt ends
    EXPECT_FALSE(one[0].roundCaps);

    const auto two = drainArcs({1, 1}, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_DOUBLE_EQ(two[0].start, 1.5);
    EXPECT_DOUBLE_EQ(two[0].end, 178.5);
    EXPECT_DOUBLE_EQ(two[1].start, 181.5);
    EXPECT_DOUBLE_EQ(two[1].end, 358.5);
    EXPECT_TRUE(two[1].roundCaps);

    EXPECT_TRUE(drainArcs({1}, 0).empty());
    EXPECT_TRUE(drainArcs({0, 0}, 3).empty());
}

}  // namespace
}  // namespace qv::app::test
