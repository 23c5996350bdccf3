// The "Driving now" badge breathes only while motion is live, and rests at
// full opacity otherwise.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "app/design/Environment.h"
#include "app/design/SystemPrefs.h"
#include "app/mapview/DrivingBadge.h"
#include "app/mapview/LiveDriveRules.h"
#include "app/support/EventLoop.h"

namespace qv::design::test {
namespace {

TEST(DrivingBadge, PulsesOnlyWhileMotionIsLive) {
    struct Case {
        bool reduceMotion;
        bool sceneActive;
        bool shown;
        bool pulses;
    };
    const Case cases[] = {
        {false, true, true, true},
        {true, true, true, false},    // the member asked for gentle motion
        {false, false, true, false},  // the window is not the active one
        {false, true, false, false},  // the card is hidden: the car stopped
    };
    for (const Case& c : cases) {
        SystemPrefs::instance().setReduceMotionForTesting(c.reduceMotion);
        Environment::setSceneActiveForTesting(c.sceneActive);
        DrivingBadge badge;
        if (c.shown) badge.show();
        EXPECT_EQ(badge.pulsing(), c.pulses) << c.reduceMotion << c.sceneActive << c.shown;
        if (!c.pulses) {
            EXPECT_EQ(badge.dotOpacity(), 1.0);
        }
    }
    // Motion stops while it pulses: the dot comes back to full at once.
    SystemPrefs::instance().setReduceMotionForTesting(false);
    Environment::setSceneActiveForTesting(true);
    DrivingBadge badge;
    badge.show();
    ASSERT_TRUE(badge.pulsing());
    SystemPrefs::instance().setReduceMotionForTesting(true);
    EXPECT_FALSE(badge.pulsing());
    EXPECT_EQ(badge.dotOpacity(), 1.0);
    SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
    Environment::setSceneActiveForTesting(std::nullopt);
}

// Each frame of the breath repaints the translucent layers under the dot: it
// asks for a beat's frame at most, and none once its hold has run out.
TEST(DrivingBadge, BreathesOnTheBeatAtMostAndRestsAfterItsHold) {
    SystemPrefs::instance().setReduceMotionForTesting(false);
    Environment::setSceneActiveForTesting(true);
    DrivingBadge badge;
    badge.show();
    ASSERT_TRUE(badge.pulsing());
    EXPECT_GE(badge.pulse().frameIntervalMs(), int(PulseLoop::kBeatMs));
    EXPECT_EQ(QAbstractAnimation::Stopped, const_cast<PulseLoop&>(badge.pulse()).curve().state());
    badge.motion().endHoldForTesting();
    EXPECT_FALSE(badge.pulsing());
    EXPECT_EQ(badge.dotOpacity(), 1.0);
    SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
    Environment::setSceneActiveForTesting(std::nullopt);
}

// The loop's value follows its curve through each loop, from its start.
TEST(PulseLoop, StepsFollowTheCurveAndStopWhenAsked) {
    PulseLoop loop;
    loop.curve().setStartValue(0.0);
    loop.curve().setEndValue(1.0);
    loop.curve().setDuration(1000);
    std::vector<double> seen;
    QObject::connect(&loop, &PulseLoop::valueChanged, [&](double v) { seen.push_back(v); });
    loop.start();
    ASSERT_TRUE(loop.running());
    ASSERT_FALSE(seen.empty());
    EXPECT_LT(seen.front(), 0.1);
    for (const double v : seen) {
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 1.0);
    }
    loop.stop();
    EXPECT_FALSE(loop.running());
}

// The two loops of the drives page: the badge's breath (full, 0.35, full
// over 1.6 s) and the map's ring (a straight 2 s loop in its steps).
void shapeAsBreath(PulseLoop& loop) {
    loop.curve().setStartValue(1.0);
    loop.curve().setKeyValueAt(0.5, 0.35);
    loop.curve().setEndValue(1.0);
    loop.curve().setDuration(1600);
    loop.curve().setEasingCurve(QEasingCurve::InOutSine);
    loop.setVisibleStep(0.65 / 12);
}

void shapeAsRing(PulseLoop& loop) {
    loop.curve().setStartValue(0.0);
    loop.curve().setEndValue(1.0);
    loop.curve().setDuration(kCarPulseMs);
    loop.setVisibleStep(1.0 / kCarRingSteps);
}

// A loop with a visible step waits for the beat on which its value has moved
// by it: evenly along a straight curve, longer near a breath's turns.
TEST(PulseLoop, AFrameWaitsForAVisibleStepOfTheValue) {
    PulseLoop straight;
    shapeAsRing(straight);
    std::vector<qint64> beats;
    QObject::connect(&straight, &PulseLoop::valueChanged, [&] { beats.push_back(straight.frameBeat()); });
    straight.start();
    for (int frame = 0; frame < 30; ++frame) straight.stepForTesting();
    // After the first (the start falls between beats), every other beat:
    // its steps evenly over a loop of twice as many beats, across the loop's end too.
    for (std::size_t i = 2; i < beats.size(); ++i) EXPECT_EQ(beats[i] - beats[i - 1], 2) << "frame " << i;

    PulseLoop breath;
    shapeAsBreath(breath);
    breath.start();  // at a turn: the value hardly moves at first
    EXPECT_GT(breath.frameIntervalMs(), int(PulseLoop::kBeatMs));
    bool stopped = false;
    QObject::connect(&breath, &PulseLoop::valueChanged, [&] {
        breath.stop();
        stopped = true;
    });
    breath.stepForTesting();
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(breath.running()) << "a listener that stops the loop is not overruled";
}

// Loops running together, as the badge's breath and the map's ring on the
// drives page: each wake of the beat steps every loop due on it, so frames
// due together share one wake, and one repaint.
TEST(PulseLoop, LoopsDueOnOneBeatStepInOneWake) {
    PulseLoop breath;
    shapeAsBreath(breath);
    PulseLoop ring;
    shapeAsRing(ring);
    std::set<qint64> beats;
    std::set<qint64> breathBeats;
    std::set<qint64> ringBeats;
    int breaths = 0;
    int rings = 0;
    QObject::connect(&breath, &PulseLoop::valueChanged, [&] {
        beats.insert(breath.frameBeat());
        breathBeats.insert(breath.frameBeat());
        ++breaths;
    });
    QObject::connect(&ring, &PulseLoop::valueChanged, [&] {
        beats.insert(ring.frameBeat());
        ringBeats.insert(ring.frameBeat());
        ++rings;
    });
    breath.start();
    ring.start();
    beats.clear();  // the starts' frames come at once, off the beat
    breathBeats.clear();
    ringBeats.clear();
    breaths = rings = 0;
    const qint64 wakesBefore = PulseLoop::beatWakesForTesting();
    ASSERT_TRUE(qv::test::waitUntil([&] { return rings >= 12; }, 30000));
    breath.stop();
    ring.stop();
    EXPECT_EQ(PulseLoop::beatWakesForTesting() - wakesBefore, qint64(beats.size()));
    EXPECT_LT(beats.size(), std::size_t(breaths + rings)) << "the ring's frames never met the breath's";
    // A breath's frame due a beat before the ring's waits for it: most of
    // them share the ring's pass (alone, about half of them would not).
    std::vector<qint64> alone;
    std::set_difference(breathBeats.begin(), breathBeats.end(), ringBeats.begin(), ringBeats.end(),
                        std::back_inserter(alone));
    EXPECT_LE(alone.size() * 4, breathBeats.size()) << alone.size() << " of " << breathBeats.size() << " alone";
}

}  // namespace
}  // namespace qv::design::test
