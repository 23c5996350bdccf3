// The gauge's springs: the first value lands at once, later ones settle
// without overshoot, a new target mid-way keeps position and velocity, and
// the motion depends on time alone, never on how often it is sampled.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/driving/SpringTrack.h"

namespace qv::app::pages {
namespace {

TEST(SpringTrackTest, TheFirstValueLandsAtOnce) {
    SpringTrack track = SpringTrack::withOmega(5.5);
    EXPECT_EQ(track.position(100), 0);
    track.retarget(80, 10, false);
    EXPECT_EQ(track.position(10), 80);
    EXPECT_EQ(track.position(10.5), 80);
    EXPECT_EQ(track.velocity(10.5), 0);
}

TEST(SpringTrackTest, SettlesWithoutOvershootWhenCriticallyDamped) {
    for (const double omega : {3.0, 5.5, 7.0}) {
        SpringTrack track = SpringTrack::withOmega(omega);
        track.retarget(-100, 0, false);  // the first value lands
        track.retarget(0, 0, false);     // the step of 100 moves on the spring
        double previous = -100;
        for (double t = 0; t <= 5; t += 0.01) {
            const double x = track.position(t);
            EXPECT_LE(x, 1e-9) << "omega " << omega << " at " << t;
            EXPECT_GE(x, previous - 1e-9) << "moves back at " << t;
            previous = x;
        }
        // The gap left after t is (1 + ωt)·e^(−ωt) of the step.
        EXPECT_NEAR(-track.position(1), 100 * (1 + omega) * std::exp(-omega), 1e-9);
        EXPECT_NEAR(track.position(5), 0, 0.05);
    }
    SpringTrack speed = SpringTrack::withOmega(5.5);
    speed.retarget(10, 0, false);
    speed.retarget(11, 0, false);
    EXPECT_NEAR(11 - speed.position(1), 0.027, 0.001);  // about 2.7 % after a second
}

TEST(SpringTrackTest, ANewTargetKeepsPositionAndVelocity) {
    SpringTrack track = SpringTrack::withOmega(5.5);
    track.retarget(1, 0, false);
    track.retarget(100, 0, false);
    const double x = track.position(0.2);
    const double v = track.velocity(0.2);
    track.retarget(40, 0.2, false);
    EXPECT_NEAR(track.position(0.2), x, 1e-9);
    EXPECT_NEAR(track.velocity(0.2), v, 1e-9);
    EXPECT_NEAR(track.position(10), 40, 1e-6);
}

TEST(SpringTrackTest, ThePathDoesNotDependOnTheFrameRate) {
    // Sampled at 30 Hz and at 144 Hz with retargets at the same instants,
    // both tracks are at the same place at the same time.
    SpringTrack slow = SpringTrack::withOmega(7.0);
    SpringTrack fast = SpringTrack::withOmega(7.0);
    for (auto* track : {&slow, &fast}) track->retarget(5, 0, false);
    auto run = [](SpringTrack& track, double frame) {
        for (double t = 0; t < 2; t += frame) {
            (void)track.position(t);
            if (t >= 0.5 && track.target == 5) track.retarget(60, 0.5, false);
            if (t >= 1.0 && track.target == 60) track.retarget(-20, 1.0, false);
        }
    };
    run(slow, 1.0 / 30);
    run(fast, 1.0 / 144);
    EXPECT_NEAR(slow.position(1.7), fast.position(1.7), 1e-9);
}

TEST(SpringTrackTest, JumpsWhenMotionIsHeldAndTakesNonNumbers) {
    SpringTrack track = SpringTrack::withOmega(3.0);
    track.retarget(50, 0, false);
    track.retarget(70, 1, true);
    EXPECT_EQ(track.position(1), 70);
    EXPECT_EQ(track.velocity(1), 0);
    // A time before the start counts as the start.
    EXPECT_EQ(track.position(0.5), 70);
    track.retarget(std::nan(""), 2, false);
    EXPECT_TRUE(std::isnan(track.target));
}

// Frames may stop only once a motion no longer shows: a step of 100 km/h on
// the needle's spring rests within a few seconds, never at its start.
TEST(SpringTrackTest, RestsOnceTheMotionNoLongerShows) {
    SpringTracks tracks;
    EXPECT_TRUE(tracks.resting(0));  // never started
    tracks.speed.retarget(20, 0, false);
    EXPECT_TRUE(tracks.resting(0));  // the first value lands at once
    tracks.speed.retarget(120, 1, false);
    EXPECT_FALSE(tracks.resting(1));
    EXPECT_FALSE(tracks.resting(1.5));
    EXPECT_TRUE(tracks.resting(5));
    tracks.charge.retarget(50, 5, false);
    tracks.charge.retarget(51, 5, false);
    EXPECT_FALSE(tracks.resting(5.1));  // any one moving track keeps the frames going
}

// How far a track will still go from its target is what frames wait for: a
// motion headed past its target reaches beyond the gap it has now, one that
// heads home never does.
TEST(SpringTrackTest, ReachIsTheFarthestTheMotionStillGoes) {
    struct Case {
        const char* what;
        double retargetAt;  // the second target, taken mid-way
        double to;
    };
    const Case cases[] = {
        {"a plain step", 0, 100},
        {"turned back near where it stands, at speed", 0.1, 30},
        {"turned back behind where it stands", 0.15, 0},
        {"sent on further", 0.2, 200},
    };
    for (const Case& c : cases) {
        SpringTrack track = SpringTrack::withOmega(5.5);
        track.retarget(0, 0, false);
        track.retarget(100, 0, false);
        track.retarget(c.to, c.retargetAt, false);
        for (const double now : {c.retargetAt, c.retargetAt + 0.1, c.retargetAt + 0.5}) {
            double farthest = 0;
            for (double t = now; t < now + 6; t += 0.0005)
                farthest = std::max(farthest, std::fabs(track.position(t) - track.target));
            EXPECT_NEAR(track.reach(now), farthest, 1e-3 * std::max(farthest, 1.0)) << c.what << " at " << now;
            EXPECT_EQ(track.resting(now, farthest * 0.99), false) << c.what;
            EXPECT_EQ(track.resting(now, farthest * 1.01 + 1e-12), true) << c.what;
        }
    }
}

}  // namespace
}  // namespace qv::app::pages
