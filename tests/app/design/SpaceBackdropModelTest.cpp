#include <gtest/gtest.h>

#include "app/design/SpaceBackdropModel.h"

namespace qv::design::space {
namespace {

TEST(SpaceBackdropModel, StillStarsArePinnedByTheirIndex) {
    const auto stars = stillStars(997, 613);
    ASSERT_EQ(stars.size(), 56u);
    EXPECT_NEAR(stars[0].x, 19, 1e-9);
    EXPECT_NEAR(stars[0].y, 47 * 0.88, 1e-9);
    EXPECT_EQ(stars[0].diameter, 1.8);
    EXPECT_EQ(stars[0].opacity, 0.62);
    EXPECT_NEAR(stars[1].x, 92, 1e-9);
    EXPECT_NEAR(stars[1].y, 178 * 0.88, 1e-9);
    EXPECT_EQ(stars[1].diameter, 1.0);
    EXPECT_EQ(stars[1].opacity, 0.24);
    // (19 + 73 × 20) mod 997 = 482: the remainder is taken before dividing.
    EXPECT_NEAR(stars[20].x, 482, 1e-9);
    for (const Star& s : stillStars(0, 0)) EXPECT_EQ(s.x + s.y, 0);  // a zero size draws nothing visible
}

TEST(SpaceBackdropModel, DriftStarsSpreadOverThreeLayers) {
    const auto stars = driftStars(997, 613);
    ASSERT_EQ(stars.size(), 90u);
    EXPECT_EQ(stars[0].layer, 0);
    EXPECT_EQ(stars[0].diameter, 1.8);
    EXPECT_EQ(stars[7].diameter, 1.8);
    EXPECT_EQ(stars[8].diameter, 1.0);
    EXPECT_EQ(stars[89].layer, 89 % 3);
    EXPECT_NEAR(stars[1].y, 178, 1e-9);  // the whole height, unlike the still field
    // Relative positions: doubling the size doubles every coordinate.
    const auto twice = driftStars(1994, 1226);
    EXPECT_NEAR(twice[33].x, 2 * stars[33].x, 1e-9);
}

TEST(SpaceBackdropModel, StillGeometry) {
    EXPECT_EQ(planetRect(400, 200), (Rect{110 - 330, 258 - 130, 660, 260}));
    EXPECT_EQ(orbitRect(400, 200), (Rect{208, -124, 300, 260}));
    EXPECT_EQ(stillGlowRadius(100), 220);
    EXPECT_EQ(stillGlowRadius(1000), 600);
}

TEST(SpaceBackdropModel, DriftEasesOutAndBack) {
    EXPECT_NEAR(easeInEaseOut(0), 0, 1e-9);
    EXPECT_NEAR(easeInEaseOut(0.5), 0.5, 1e-6);
    EXPECT_NEAR(easeInEaseOut(1), 1, 1e-9);
    EXPECT_LT(easeInEaseOut(0.1), 0.1);  // slow start

    const DriftState start = driftAt(kNebulaDrift, 0);
    EXPECT_NEAR(start.dx, 0, 1e-9);
    EXPECT_NEAR(start.opacity, 1, 1e-9);
    const DriftState far = driftAt(kNebulaDrift, 48);
    EXPECT_NEAR(far.dx, -24, 1e-6);
    EXPECT_NEAR(far.dy, 12, 1e-6);
    EXPECT_NEAR(far.opacity, 0.65, 1e-6);
    // Reverses: 12 s before and after the far end mirror each other; a full cycle returns.
    EXPECT_NEAR(driftAt(kStarDrift, 24).dx, driftAt(kStarDrift, 48).dx, 1e-9);
    EXPECT_NEAR(driftAt(kStarDrift, 72).dy, 0, 1e-6);
    EXPECT_NEAR(driftAt(kStarDrift, 36).opacity, 0.5, 1e-6);
}

TEST(SpaceBackdropModel, MovesOnlyWhenNothingHoldsIt) {
    const MotionInputs free{true, false, false, false, true};
    EXPECT_TRUE(moving(free));
    MotionInputs in = free;
    in.visible = false;
    EXPECT_FALSE(moving(in));
    in = free;
    in.reduceMotion = true;
    EXPECT_FALSE(moving(in));
    in = free;
    in.lowPower = true;
    EXPECT_FALSE(moving(in));
    in = free;
    in.scrolling = true;
    EXPECT_FALSE(moving(in));
    in = free;
    in.sceneActive = false;
    EXPECT_FALSE(moving(in));
    in = free;
    in.stirred = false;
    EXPECT_FALSE(moving(in));
    EXPECT_FALSE(moving(MotionInputs{}));  // created off screen: paused until it appears
}

TEST(SpaceBackdropModel, ClockFreezesAndResumesWithoutAJump) {
    DriftClock clock(100);
    EXPECT_DOUBLE_EQ(clock.localTime(110), 10);
    clock.setMoving(false, 110);  // scrolling starts
    EXPECT_DOUBLE_EQ(clock.localTime(150), 10);
    clock.setMoving(false, 160);  // a second pause changes nothing
    EXPECT_DOUBLE_EQ(clock.localTime(170), 10);
    clock.setMoving(true, 200);  // scrolling ends: continues from 10
    EXPECT_DOUBLE_EQ(clock.localTime(200), 10);
    EXPECT_DOUBLE_EQ(clock.localTime(205), 15);
    clock.setMoving(true, 230);  // already running: no reset
    EXPECT_DOUBLE_EQ(clock.localTime(230), 40);
    EXPECT_FALSE(clock.paused());
}

}  // namespace
}  // namespace qv::design::space
