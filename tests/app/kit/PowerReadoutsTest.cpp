#include <gtest/gtest.h>

#include "KitSignals.h"
#include "app/kit/PowerReadoutsModel.h"

namespace qv::design {
namespace {
using testing::latestWith;

DrivingInfo withPeak(std::optional<double> drain, std::optional<double> power, std::optional<double> regen) {
    DrivingInfo info;
    info.peak = DrivingPeak{drain, power, regen};
    return info;
}

TEST(PowerReadouts, ScaleIsTheLargestPeakAndNeverBelowSixty) {
    EXPECT_EQ(powerBarScale(nullptr), 60);
    DrivingInfo noPeak;
    EXPECT_EQ(powerBarScale(&noPeak), 60);
    auto drainAndRegen = withPeak(45, std::nullopt, 80);
    EXPECT_EQ(powerBarScale(&drainAndRegen), 80);
    auto powerOnly = withPeak(std::nullopt, 130, std::nullopt);
    EXPECT_EQ(powerBarScale(&powerOnly), 130);
    // drainKw wins over powerKw even when smaller.
    auto both = withPeak(70, 130, std::nullopt);
    EXPECT_EQ(powerBarScale(&both), 70);
    auto none = withPeak(std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(powerBarScale(&none), 60);
}

TEST(PowerReadouts, FillAndFigure) {
    testing::EnglishNumbers english;
    struct Case {
        std::optional<double> power;
        double scale;
        double fill;
        std::string text;
        bool regen;
    } cases[] = {
        {std::nullopt, 60, 0, "\u2014", false}, {0.4, 60, 0.4 / 120, "0.4 kW", false},
        {-0.4, 60, 0.4 / 120, "0.4 kW", false}, {-0.6, 60, 0.6 / 120, "+0.6 kW", true},
        {42, 60, 0.35, "\u221242 kW", false},   {-12.5, 60, 12.5 / 120, "+12.5 kW", true},
        {200, 60, 0.5, "\u2212200 kW", false},  {0.5, 0.2, 0.25, "0.5 kW", false},  // a scale below 1 counts as 1
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(powerFillFraction(c.power, c.scale), c.fill);
        EXPECT_EQ(powerFigureText(c.power), c.text);
        EXPECT_EQ(powerRegenerating(c.power), c.regen);
    }
    EXPECT_TRUE(powerFigureUnderlined(Aux{0.06, false, false}));
    EXPECT_FALSE(powerFigureUnderlined(Aux{0.05, false, false}));
    EXPECT_TRUE(powerFigureUnderlined(Aux{0.05, false, true}));
    EXPECT_FALSE(powerFigureUnderlined(std::nullopt));
}

TEST(PowerReadouts, MotorSegments) {
    testing::EnglishNumbers english;
    auto latest = latestWith({{"PackVoltage", 400},
                              {"DiMotorCurrentF", 2.9},
                              {"DiMotorCurrentREL", -3},
                              {"DiMotorCurrentRER", 100},
                              {"DiVBatRER", 350},
                              {"DiMotorCurrentR", 50}});
    auto segments = motorLanesFromSignals(&latest);
    std::vector<MotorSegment> expected{{"F", 0.0, true, false}, {"RL", -1.2, false, true}, {"RR", 35.0, false, false}};
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0], expected[0]);
    EXPECT_EQ(segments[1].label, "RL");
    EXPECT_NEAR(*segments[1].kw, -1.2, 1e-9);
    EXPECT_TRUE(segments[1].regen);
    EXPECT_EQ(segments[2], expected[2]);
    EXPECT_EQ(motorSegmentText(segments[0]), "idle");
    EXPECT_EQ(motorSegmentText(segments[1]), "+1.2");

    auto rearOnly = latestWith({{"DiMotorCurrentF", 10}, {"DiMotorCurrentR", 10}});
    auto pair = motorLanesFromSignals(&rearOnly);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[1], (MotorSegment{"R", std::nullopt, false, false}));  // no voltage anywhere
    EXPECT_EQ(motorSegmentText(pair[1]), "0");

    auto quiet = latestWith({{"PackVoltage", 400}});
    EXPECT_TRUE(motorLanesFromSignals(&quiet).empty());
    EXPECT_TRUE(motorLanesFromSignals(nullptr).empty());
}

TEST(PowerReadouts, SmallMotorsKeepAReadableShare) {
    auto shares = motorSegmentShares({{"F", 50.0, false, false}, {"R", 1.0, false, false}});
    EXPECT_NEAR(shares[0], 0.98 / 1.16, 1e-3);
    EXPECT_NEAR(shares[1], 0.18 / 1.16, 1e-3);
    auto still = motorSegmentShares({{"F", 0.0, true, false}, {"RL", 0.0, true, false}, {"RR", std::nullopt}});
    for (double share : still) EXPECT_NEAR(share, 1.0 / 3, 1e-9);
}

// Label and value must never touch or overlap in a narrow segment.
TEST(PowerReadouts, SegmentTextGivesWayWhenNarrow) {
    struct Case {
        const char* why;
        double room, label, value;
        SegmentTextFit fit;
    };
    const Case cases[] = {
        {"both fit", 100, 10, 30, {true, true, 1}},
        {"exactly fits with the gap", 45, 10, 30, {true, true, 1}},
        {"value shrinks beside the label", 35, 10, 25, {true, true, 0.8}},
        {"label gives way once 70 % is not enough", 30, 10, 30, {false, true, 1}},
        {"alone the value shrinks too", 24, 10, 30, {false, true, 0.8}},
        {"value fits not even alone: the label stays", 12, 10, 30, {true, false, 1}},
        {"nothing fits: an empty segment", 8, 10, 30, {false, false, 1}},
    };
    for (const Case& c : cases) {
        const SegmentTextFit fit = fitSegmentText(c.room, c.label, c.value);
        EXPECT_EQ(fit.showLabel, c.fit.showLabel) << c.why;
        EXPECT_EQ(fit.showValue, c.fit.showValue) << c.why;
        EXPECT_NEAR(fit.valueScale, c.fit.valueScale, 1e-9) << c.why;
        // Whatever is shown fits, with the gap between label and value.
        const double label = fit.showLabel ? c.label : 0;
        const double value = fit.showValue ? c.value * fit.valueScale : 0;
        const double gap = fit.showLabel && fit.showValue ? kSegmentLabelGap : 0;
        EXPECT_LE(label + gap + value, c.room + 1e-9) << c.why;
    }
}

}  // namespace
}  // namespace qv::design
