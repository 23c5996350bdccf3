// The transfer sheet's motion: the frames of the orbit, burst, breathing
// marker and entrance as functions of time, and the ring and stage rows
// moving only while motion is live and something changes, resting on their
// still frames otherwise.

#include <gtest/gtest.h>

#include "app/design/Environment.h"
#include "app/design/SystemPrefs.h"
#include "app/support/EventLoop.h"
#include "app/support/MotionAllowed.h"
#include "app/transfer/TransferMotion.h"
#include "app/transfer/TransferRing.h"
#include "app/transfer/TransferStageList.h"

namespace qv::app::pages::transfer {
namespace transfer_motion_test {

TEST(TransferMotionFramesTest, EachMotionRunsItsCourseAndEndsOnItsStillFrame) {
    struct Case {
        const char* what;
        double seconds;
        double got;
        double expected;
    };
    const Case cases[] = {
        {"orbit at start", 0, motion::orbitAngle(0), 0},
        {"orbit half way", 9, motion::orbitAngle(9), 180},
        {"orbit after a full turn", 18, motion::orbitAngle(18), 0},
        {"orbit never backwards", -1, motion::orbitAngle(-1), 0},
        {"progress at start", 0, motion::progressAt(0.2, 0.6, 0), 0.2},
        {"progress half way", 0.25, motion::progressAt(0.2, 0.6, 0.25), 0.4},
        {"progress after its 0.5 s", 0.7, motion::progressAt(0.2, 0.6, 0.7), 0.6},
        {"burst before it starts", -0.1, motion::burstFrame(-0.1).opacity, 0.8},
        {"burst size before", -0.1, motion::burstFrame(-0.1).scale, 1},
        {"burst gone at its end", 0.9, motion::burstFrame(0.9).opacity, 0},
        {"burst widest at its end", 0.9, motion::burstFrame(0.9).scale, 1.35},
        {"dot small at the pulse's start", 0, motion::markerFrame(0).dotScale, 0.55},
        {"halo visible at the pulse's start", 0, motion::markerFrame(0).haloOpacity, 0.8},
        {"dot full at the top", 0.9, motion::markerFrame(0.9).dotScale, 1},
        {"halo wide at the top", 0.9, motion::markerFrame(0.9).haloScale, 1.45},
        {"halo gone at the top", 0.9, motion::markerFrame(0.9).haloOpacity, 0},
        {"the pulse comes back", 1.8, motion::markerFrame(1.8).dotScale, 0.55},
        {"resting dot full", 0, motion::restingMarker().dotScale, 1},
        {"resting halo gone", 0, motion::restingMarker().haloOpacity, 0},
        {"done marker from nothing", 0, motion::doneMarkerScale(0), 0},
        {"done marker grown", 0.3, motion::doneMarkerScale(0.3), 1},
        {"panel below at first", 0, motion::entranceFrame(0).offset, 16},
        {"panel in place", 0.3, motion::entranceFrame(0.3).offset, 0},
        {"panel opaque in place", 0.3, motion::entranceFrame(0.3).opacity, 1},
        {"symbol back to size", 0.5, motion::bounceScale(0.5), 1},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-9) << c.what << " at " << c.seconds << " s";
    EXPECT_GT(motion::bounceScale(0.2), 1.0);
}

std::vector<TransferStage> threeStages() {
    return {{"upload", "Uploading", "1 MB of 4 MB"},
            {"read", "Reading the export", std::nullopt},
            {"review", "Ready to review", std::nullopt}};
}

class TransferMotionTest : public qv::test::MotionAllowedTest {};

TEST_F(TransferMotionTest, TheOrbitTurnsWhileTheRunMovesAndRestsOtherwise) {
    QWidget page;
    auto* ring = new TransferRing(164, 13, &page);
    ring->show(0.1, "tray.and.arrow.down.fill", false, false);
    EXPECT_FALSE(ring->moving());  // not on screen
    page.show();
    EXPECT_TRUE(ring->orbitTurning());
    ASSERT_TRUE(qv::test::waitUntil([&] { return ring->orbitAngle() > 0; }));

    ring->ambient().endHoldForTesting();  // nothing new for a while
    EXPECT_FALSE(ring->orbitTurning());
    EXPECT_FALSE(ring->moving());
    const double rested = ring->orbitAngle();
    ring->show(0.2, "tray.and.arrow.down.fill", false, false);  // news: it turns on from where it rested
    EXPECT_TRUE(ring->orbitTurning());
    EXPECT_GE(ring->orbitAngle(), rested);

    design::Environment::setSceneActiveForTesting(false);  // the window went to the back
    EXPECT_FALSE(ring->moving());
    design::Environment::setSceneActiveForTesting(true);
    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    ring->show(0.3, "tray.and.arrow.down.fill", false, false);
    EXPECT_FALSE(ring->moving());
    EXPECT_EQ(ring->shownProgress(), 0.3);  // the arc jumps there
    design::SystemPrefs::instance().setReduceMotionForTesting(false);

    ring->show(0.3, "tray.and.arrow.down.fill", false, true);  // failed: the orbit goes
    EXPECT_FALSE(ring->orbitTurning());
    EXPECT_EQ(ring->accessibleText(), "Stopped");
}

TEST_F(TransferMotionTest, ANewFractionGlidesThereAndTheFinishBurstsOnce) {
    QWidget page;
    auto* ring = new TransferRing(164, 13, &page);
    ring->show(0.2, "shippingbox.fill", false, false);
    page.show();
    ring->show(0.8, "shippingbox.fill", false, false);
    EXPECT_EQ(ring->progress(), 0.8);
    EXPECT_EQ(ring->accessibleText(), "80 percent");  // the label tells the goal at once
    EXPECT_LT(ring->shownProgress(), 0.8);
    ASSERT_TRUE(qv::test::waitUntil([&] { return ring->shownProgress() == 0.8; }));

    ring->show(1, "shippingbox.fill", true, false);
    EXPECT_TRUE(ring->bursting());
    EXPECT_FALSE(ring->orbitTurning());
    EXPECT_EQ(ring->accessibleText(), "Finished");
    ASSERT_TRUE(qv::test::waitUntil([&] { return !ring->bursting(); }));
    EXPECT_FALSE(ring->moving());  // finished and still: nothing runs
    ring->show(1, "shippingbox.fill", true, false);
    EXPECT_FALSE(ring->bursting());  // once per completion
}

TEST_F(TransferMotionTest, ARingShownFinishedBurstsEvenUnderGentleMotion) {
    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    QWidget page;
    auto* ring = new TransferRing(164, 13, &page);
    ring->show(1, "tray.and.arrow.down.fill", true, false);
    page.show();
    EXPECT_TRUE(ring->bursting());
    EXPECT_FALSE(ring->orbitTurning());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !ring->moving(); }));
}

TEST_F(TransferMotionTest, OnlyTheActiveMarkerBreathesAndOnlyWhileThereIsNews) {
    QWidget page;
    page.resize(500, 300);
    auto* list = new TransferStageList(&page);
    list->resize(500, 300);
    list->show(threeStages(), 0, false);
    page.show();
    EXPECT_TRUE(list->pulsing());

    list->ambient().endHoldForTesting();
    EXPECT_FALSE(list->pulsing());
    EXPECT_EQ(list->activeMarker().dotScale, 1);  // at rest: the dot full, the halo gone
    EXPECT_EQ(list->activeMarker().haloOpacity, 0);
    EXPECT_FALSE(list->moving());

    list->show(threeStages(), 1, false);  // the next stage is news
    EXPECT_TRUE(list->pulsing());
    EXPECT_EQ(list->rowState(0), StageState::done);
    EXPECT_EQ(list->rowState(1), StageState::active);

    list->show(threeStages(), 1, true);  // failed: nothing is under way
    EXPECT_FALSE(list->pulsing());
    EXPECT_EQ(list->rowState(1), StageState::failed);
    list->show(threeStages(), 3, false);  // every stage done
    EXPECT_FALSE(list->pulsing());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !list->moving(); }));

    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    list->show(threeStages(), 2, false);
    EXPECT_FALSE(list->pulsing());
    EXPECT_EQ(list->activeMarker().dotScale, 1);
}

TEST(TransferStageStateTest, RowsFollowTheCurrentIndex) {
    struct Case {
        int index, current;
        bool failed;
        StageState state;
    };
    const Case cases[] = {
        {0, 1, false, StageState::done},  {1, 1, false, StageState::active}, {2, 1, false, StageState::waiting},
        {1, 1, true, StageState::failed}, {0, 1, true, StageState::done},    {0, -1, false, StageState::waiting},
        {2, 3, false, StageState::done},  {2, 3, true, StageState::done},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransferStageList::stateOf(c.index, c.current, c.failed), c.state)
            << c.index << " of current " << c.current << (c.failed ? " failed" : "");
}

}  // namespace transfer_motion_test
}  // namespace qv::app::pages::transfer
