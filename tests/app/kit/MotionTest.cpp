#include "app/kit/Motion.h"

#include <gtest/gtest.h>

namespace qv::kit::motion {
namespace {

TEST(KitMotion, EaseOutAndReduceMotion) {
    EXPECT_DOUBLE_EQ(easeOut(0, 0.5), 0);
    EXPECT_DOUBLE_EQ(easeOut(0.25, 0.5), 1 - 0.125);
    EXPECT_DOUBLE_EQ(easeOut(0.5, 0.5), 1);
    EXPECT_DOUBLE_EQ(easeOut(2, 0.5), 1);
    EXPECT_DOUBLE_EQ(easeOut(0, 0), 1);  // no duration: the end at once
    EXPECT_DOUBLE_EQ(animatedSeconds(0.5, false), 0.5);
    EXPECT_DOUBLE_EQ(animatedSeconds(0.5, true), 0);
    EXPECT_DOUBLE_EQ(animatedSeconds(-1, false), 0);
}

TEST(KitMotion, DigitsRollTowardTheNewNumber) {
    EXPECT_EQ(rollDirection(10, 12), RollDirection::Up);
    EXPECT_EQ(rollDirection(12, 10), RollDirection::Down);
    EXPECT_EQ(rollDirection(10, std::nullopt), RollDirection::Up);  // unknown: counts up
    EXPECT_EQ(rollDirection(std::nullopt, 3), RollDirection::Up);
}

TEST(KitMotion, SwitchDipFadesTo86PercentAndRecovers) {
    EXPECT_DOUBLE_EQ(switchOpacity(0, true), 0.86);
    EXPECT_DOUBLE_EQ(switchOpacity(kSwitchSeconds, true), 1);
    EXPECT_DOUBLE_EQ(switchOpacity(1, true), 1);
    double previous = 0.86;
    for (double t = 0.01; t < kSwitchSeconds; t += 0.01) {
        const double opacity = switchOpacity(t, true);
        EXPECT_GE(opacity, previous) << t;  // recovers without overshoot
        EXPECT_LE(opacity, 1) << t;
        previous = opacity;
    }
    // The start velocity of −10/s: after 1 ms v is close to 0.99.
    EXPECT_NEAR(switchDip(0.001), 0.99, 0.001);
    EXPECT_DOUBLE_EQ(switchOpacity(0, false), 1);
}

TEST(KitMotion, SwitchEffectNeedsMotionSceneAndTransparency) {
    EXPECT_TRUE(switchEffectEnabled(false, true, false));
    EXPECT_FALSE(switchEffectEnabled(true, true, false));
    EXPECT_FALSE(switchEffectEnabled(false, false, false));
    EXPECT_FALSE(switchEffectEnabled(false, true, true));
}

TEST(KitMotion, NoCarAndAnEmptyCarAreTheSameSwitch) {
    EXPECT_EQ(switchKey("dash", std::nullopt), switchKey("dash", ""));
    EXPECT_NE(switchKey("dash", std::nullopt), switchKey("dash", "VIN1"));
    EXPECT_NE(switchKey("dash", "VIN1"), switchKey("dash", "VIN2"));
    EXPECT_NE(switchKey("dash", "VIN1"), switchKey("drives", "VIN1"));
}

}  // namespace
}  // namespace qv::kit::motion
