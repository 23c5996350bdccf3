#include <gtest/gtest.h>

#include <algorithm>

#include "app/design/Motion.h"

namespace qv::design::motion {
namespace {

TEST(PulseTiming, DurationIsThePeriodToTheQuarterSecond) {
    struct Case {
        double period;
        double duration;
    };
    const Case cases[] = {
        {1.1, 1.0},    {1.2, 1.25}, {0.2, 0.4},   // at least 0.4 s
        {2.0, 2.0},    {2.1, 2.0},  {2.2, 2.25},  // 2 → 2.1 keeps the pulse, 2 → 2.2 restarts it
        {1.125, 1.25},                            // a half quarter rounds away from zero
        {0.0, 0.4},    {-3, 0.4},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(pulseDuration(c.period), c.duration) << c.period;
    }
}

TEST(FlashRules, OnlyARealUpdateInTheSameScopeFlashes) {
    struct Step {
        const char* scope;
        const char* value;
        bool reduceMotion;
        bool flashes;
    };
    const Step steps[] = {
        {"car1", "12", false, false},                                // the first value
        {"car1", "13", false, true},  {"car1", "13", false, false},  // the same value again
        {"car2", "40", false, false},                                // a new scope with a new value
        {"car3", "40", false, false},                                // a new scope alone
        {"car3", "41", false, true},                                 // the next change in that scope
        {"car3", "42", true, false},                                 // reduce motion: silent …
        {"car3", "42", false, false},                                // … but taken in, so nothing replays
        {"car3", "43", false, true},
    };
    FlashGate gate;
    int expectedStamp = 0;
    for (const auto& step : steps) {
        EXPECT_EQ(gate.take(step.scope, step.value, step.reduceMotion), step.flashes)
            << step.scope << " " << step.value;
        if (step.flashes) ++expectedStamp;
        EXPECT_EQ(gate.stamp(), expectedStamp);
    }
}

TEST(FlashRules, CurveJumpsToFullAndSettles) {
    EXPECT_DOUBLE_EQ(flashProgress(0), 1.0);
    EXPECT_DOUBLE_EQ(flashProgress(0.7), 0.0);
    EXPECT_DOUBLE_EQ(flashProgress(5), 0.0);
    // A fast start: most of the way down by a third of the time.
    EXPECT_LT(flashProgress(0.7 / 3), 0.35);
    double previous = 1.0;
    for (double t = 0.05; t < 0.7; t += 0.05) {
        const double now = flashProgress(t);
        EXPECT_LE(now, previous) << t;
        previous = now;
    }
}

TEST(FlashRules, MixIsExactAtItsEnds) {
    const QColor accent(0x2a, 0x78, 0xd6), resting(0x10, 0x10, 0x10, 128);
    EXPECT_EQ(mix(accent, resting, 0.0005), resting);
    EXPECT_EQ(mix(accent, resting, 0.9995), accent);
    const QColor half = mix(accent, resting, 0.5);
    EXPECT_NEAR(half.redF(), (0x2a + 0x10) / 2.0 / 255, 0.01);
    EXPECT_NEAR(half.blueF(), (0xd6 + 0x10) / 2.0 / 255, 0.01);
    EXPECT_NEAR(half.alphaF(), (1.0 + 128 / 255.0) / 2, 0.01);
    // An invalid colour counts as opaque black in between.
    const QColor fromInvalid = mix(QColor(), resting, 0.5);
    EXPECT_NEAR(fromInvalid.redF(), 0x10 / 2.0 / 255, 0.01);
    EXPECT_NEAR(fromInvalid.alphaF(), (1.0 + 128 / 255.0) / 2, 0.01);
}

TEST(SpringAndAirflow, RestAndWave) {
    EXPECT_DOUBLE_EQ(springProgress(0, 0.22), 0.0);
    EXPECT_NEAR(springProgress(springSettleSeconds(0.22), 0.22), 1.0, 0.001);
    for (double t = 0; t < 1; t += 0.01) EXPECT_LE(springProgress(t, 0.22), 1.0);  // never overshoots

    // Staggered start: bar 3 still rests while bar 0 has risen.
    EXPECT_DOUBLE_EQ(airflowLevel(3, 0.5), kAirflowRest);
    EXPECT_GT(airflowLevel(0, 0.5), 0.9);
    EXPECT_NEAR(airflowLevel(0, 0.7), 1.0, 1e-9);           // top after 0.7 s …
    EXPECT_NEAR(airflowLevel(0, 1.4), kAirflowRest, 1e-9);  // … and back down after 1.4 s
    EXPECT_NEAR(airflowLevel(1, 0.18 + 0.7), 1.0, 1e-9);
}

// The mode spring of the sign-in form: damping 0.85 passes its target a
// little, swings back and comes to rest where it settles.
TEST(SpringAndAirflow, ADampedSpringOvershootsALittleAndSettles) {
    double peak = 0;
    for (double t = 0; t < 1.5; t += 0.005) peak = std::max(peak, springProgress(t, 0.5, 0.85));
    EXPECT_GT(peak, 1.0);
    EXPECT_LT(peak, 1.02);
    const double settled = springSettleSeconds(0.5, 0.85);
    for (double t = settled; t < settled + 1; t += 0.01) EXPECT_NEAR(springProgress(t, 0.5, 0.85), 1.0, 0.001);
    EXPECT_DOUBLE_EQ(springProgress(0.1, 0.5, 1.0), springProgress(0.1, 0.5));  // critical is the plain spring

    const Curve ease = Curve::easeOut(0.15);
    EXPECT_DOUBLE_EQ(ease.seconds(), 0.15);
    EXPECT_DOUBLE_EQ(ease.progress(0.15), 1.0);
    const Curve spring = Curve::spring(0.5, 0.85);
    EXPECT_DOUBLE_EQ(spring.seconds(), settled);
    EXPECT_DOUBLE_EQ(spring.progress(0.2), springProgress(0.2, 0.5, 0.85));
}

TEST(ContentMotion, StaggerTimingByKindAndReduceMotion) {
    struct Case {
        const char* why;
        double delay;
        bool quick, reduce;
        double waits;
        Curve::Kind curve;
        double seconds;  // of an ease-out; 0 for the spring
        double offset;
    } cases[] = {
        {"quick caps its delay", 0.5, true, false, 0.06, Curve::Kind::EaseOut, 0.22, 4},
        {"quick keeps a short delay", 0.02, true, false, 0.02, Curve::Kind::EaseOut, 0.22, 4},
        {"quick under reduce motion: no wait", 0.5, true, true, 0, Curve::Kind::EaseOut, 0.12, 0},
        {"not quick: a spring after the full delay", 0.5, false, false, 0.5, Curve::Kind::Spring, 0, 10},
        {"not quick under reduce motion: the full delay still", 0.5, false, true, 0.5, Curve::Kind::EaseOut, 0.2, 0},
    };
    for (const auto& c : cases) {
        const StaggerMotion motion = staggerMotion(c.delay, c.quick, c.reduce);
        EXPECT_DOUBLE_EQ(motion.delay, c.waits) << c.why;
        EXPECT_EQ(motion.curve.kind, c.curve) << c.why;
        if (c.curve == Curve::Kind::EaseOut) {
            EXPECT_DOUBLE_EQ(motion.curve.duration, c.seconds) << c.why;
        }
        if (c.curve == Curve::Kind::Spring) {
            EXPECT_DOUBLE_EQ(motion.curve.response, 0.45) << c.why;
            EXPECT_DOUBLE_EQ(motion.curve.damping, 1.0) << c.why;
        }
        EXPECT_DOUBLE_EQ(staggerOffset(c.quick, c.reduce), c.offset) << c.why;
    }
}

TEST(ContentMotion, EaseOutAndReduceMotion) {
    EXPECT_DOUBLE_EQ(easeOut(0, 0.5), 0);
    EXPECT_DOUBLE_EQ(easeOut(0.25, 0.5), 1 - 0.125);
    EXPECT_DOUBLE_EQ(easeOut(0.5, 0.5), 1);
    EXPECT_DOUBLE_EQ(easeOut(2, 0.5), 1);
    EXPECT_DOUBLE_EQ(easeOut(0, 0), 1);  // no duration: the end at once
    EXPECT_DOUBLE_EQ(animatedSeconds(0.5, false), 0.5);
    EXPECT_DOUBLE_EQ(animatedSeconds(0.5, true), 0);
    EXPECT_DOUBLE_EQ(animatedSeconds(-1, false), 0);
}

TEST(ContentMotion, DigitsRollTowardTheNewNumber) {
    EXPECT_EQ(rollDirection(10, 12), RollDirection::Up);
    EXPECT_EQ(rollDirection(12, 10), RollDirection::Down);
    EXPECT_EQ(rollDirection(10, std::nullopt), RollDirection::Up);  // unknown: counts up
    EXPECT_EQ(rollDirection(std::nullopt, 3), RollDirection::Up);
}

TEST(ContentMotion, SwitchDipFadesTo86PercentAndRecovers) {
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

TEST(ContentMotion, SwitchEffectNeedsMotionSceneAndTransparency) {
    EXPECT_TRUE(switchEffectEnabled(false, true, false));
    EXPECT_FALSE(switchEffectEnabled(true, true, false));
    EXPECT_FALSE(switchEffectEnabled(false, false, false));
    EXPECT_FALSE(switchEffectEnabled(false, true, true));
}

TEST(ContentMotion, NoCarAndAnEmptyCarAreTheSameSwitch) {
    EXPECT_EQ(switchKey("dash", std::nullopt), switchKey("dash", ""));
    EXPECT_NE(switchKey("dash", std::nullopt), switchKey("dash", "VIN1"));
    EXPECT_NE(switchKey("dash", "VIN1"), switchKey("dash", "VIN2"));
    EXPECT_NE(switchKey("dash", "VIN1"), switchKey("drives", "VIN1"));
}

}  // namespace
}  // namespace qv::design::motion
