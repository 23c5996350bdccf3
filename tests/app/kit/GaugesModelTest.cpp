#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/kit/GaugesModel.h"

namespace qv::design::gauges {
namespace {

const FormatContext kUs{"en_US", "UTC", 0.0};

TEST(KitGauges, DialFractionClampsAndNeedsARange) {
    struct Case {
        std::optional<double> value;
        double min, max, fraction;
    };
    const Case cases[] = {
        {50, 0, 100, 0.5},
        {-5, 0, 100, 0},   // below the range: empty
        {150, 0, 100, 1},  // above: the full 270°
        {std::nullopt, 0, 100, 0},
        {5, 10, 10, 0},  // no range
        {5, 20, 10, 0},  // inverted range
        {std::numeric_limits<double>::quiet_NaN(), 0, 100, 0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(dialFraction(c.value, c.min, c.max), c.fraction);
    EXPECT_EQ(dialValueText(std::nullopt, kUs), "\u2014");
    EXPECT_EQ(dialValueText(72.25, kUs), "72.2");  // one digit below 100, ties to even
}

TEST(KitGauges, ZeroSizeGivesEmptyShapesNeverNegative) {
    EXPECT_DOUBLE_EQ(dialDiameter(0), 0);
    EXPECT_DOUBLE_EQ(dialDiameter(-10), 0);
    EXPECT_DOUBLE_EQ(dialDiameter(100), 93);
    EXPECT_TRUE(marchingArcPath(QRectF(0, 0, 0, 0), 0, 0).isEmpty());
    EXPECT_TRUE(marchingArcPath(QRectF(0, 0, 10, 10), 12, 0).isEmpty());  // line wider than the frame
}

TEST(KitGauges, MarchingDashesLeaveTheBottomGap) {
    const QRectF frame(0, 0, 100, 100);
    const QPainterPath dashes = marchingArcPath(frame, 7, 0);
    ASSERT_FALSE(dashes.isEmpty());
    // Inside the frame, and nothing in the 90° gap below the centre.
    EXPECT_TRUE(frame.adjusted(-1, -1, 1, 1).contains(dashes.boundingRect()));
    EXPECT_FALSE(dashes.intersects(QRectF(45, 80, 10, 20)));
    // One whole period of phase is the same picture.
    const QPainterPath shifted = marchingArcPath(frame, 7, -kDashPeriod);
    EXPECT_NEAR(shifted.boundingRect().width(), dashes.boundingRect().width(), 0.5);
}

TEST(KitGauges, BatteryRingLevelToneAndTexts) {
    struct Case {
        std::optional<double> value;
        bool charging;
        double level;
        RingTone tone;
        std::string number;
        std::string label;
    };
    const Case cases[] = {
        {std::nullopt, false, 0, RingTone::Critical, "\u2014", "Battery unknown"},
        {150, false, 100, RingTone::Good, "100", "Battery 100%"},
        {-5, false, 0, RingTone::Critical, "0", "Battery 0%"},
        {9.99, false, 9.99, RingTone::Critical, "10", "Battery 10%"},  // red although it reads 10
        {10, false, 10, RingTone::Warning, "10", "Battery 10%"},
        {19.9, false, 19.9, RingTone::Warning, "19.9", "Battery 19.9%"},
        {20, false, 20, RingTone::Good, "20", "Battery 20%"},
        {56.5, false, 56.5, RingTone::Good, "56.5", "Battery 56.5%"},
        {56.5, true, 56.5, RingTone::Info, "56.5", "Battery 56.5%, charging"},
        {5, true, 5, RingTone::Info, "5", "Battery 5%, charging"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.value_or(-1));
        EXPECT_DOUBLE_EQ(batteryLevel(c.value), c.level);
        EXPECT_EQ(batteryRingTone(c.value, c.charging), c.tone);
        EXPECT_EQ(batteryPercentNumber(c.value, kUs), c.number);
        EXPECT_EQ(batteryAccessibleLabel(c.value, c.charging, kUs), c.label);
    }
}

TEST(KitGauges, ClockDrivenPhasesAndRest) {
    EXPECT_DOUBLE_EQ(secondsSinceReference(978307200), 0);
    EXPECT_DOUBLE_EQ(orbitPhase(3, true), 0.5);
    EXPECT_DOUBLE_EQ(orbitPhase(9, true), 0.5);  // once every 6 s
    EXPECT_DOUBLE_EQ(orbitPhase(3, false), 0);
    // Still, the comets stand at the top and the bottom.
    EXPECT_EQ(orbitHeads(0), std::make_pair(-90.0, 90.0));
    EXPECT_DOUBLE_EQ(flowPhase(0.4, true), 0.25);
    EXPECT_DOUBLE_EQ(flowPhase(0.4, false), 0.5);
    EXPECT_DOUBLE_EQ(glowOpacity(1.0, false), 0.1);
    EXPECT_DOUBLE_EQ(glowOpacity(0, true), 0.1);
    EXPECT_DOUBLE_EQ(glowOpacity(2, true), 1);
    EXPECT_DOUBLE_EQ(marchPhase(0.65, true), -7);
    EXPECT_DOUBLE_EQ(marchPhase(0.65, false), 0);
}

TEST(KitGauges, FlowPulsesCoverTheLine) {
    const std::vector<Pulse> still = flowPulses(64, 0.5);
    // Bases −32, 0, 32, 64, 96; each pulse 14 long ending at base + 16.
    ASSERT_EQ(still.size(), 5u);
    EXPECT_DOUBLE_EQ(still.front().end, -16);
    EXPECT_DOUBLE_EQ(still.front().start, -30);
    EXPECT_DOUBLE_EQ(still.back().end, 112);
    EXPECT_TRUE(flowPulses(-1, 0.5).empty());
}

}  // namespace
}  // namespace qv::design::gauges
