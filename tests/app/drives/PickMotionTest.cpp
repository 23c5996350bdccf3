// Which spring a change of the picks rides, and a row's look on the way.

#include <gtest/gtest.h>

#include "app/drives/PickMotion.h"

namespace qv::app::pages {
namespace {

TEST(PickMotion, EachChangeRidesItsSpring) {
    struct Case {
        const char* name;
        PickChange change;
        double response;  // 0: no motion
    };
    const Case cases[] = {
        {"a toggle", PickChange::toggle, 0.18},
        {"a Shift range", PickChange::range, 0.18},
        {"entering or leaving pick mode", PickChange::pickMode, 0.5},
        {"Show all", PickChange::showAll, 0.5},
        {"pick to merge", PickChange::pickToMerge, 0.5},
        {"the reset after a merge", PickChange::mergeReset, 0.5},
        {"All and None jump", PickChange::allOrNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto spring = pickSpring(c.change, true);
        ASSERT_EQ(spring.has_value(), c.response > 0);
        if (spring) {
            EXPECT_EQ(spring->kind, design::motion::Curve::Kind::Spring);
            EXPECT_EQ(spring->response, c.response);
            EXPECT_EQ(spring->damping, 0.85);
        }
        EXPECT_FALSE(pickSpring(c.change, false)) << "no motion while it is not live";
    }
    // The quick spring settles well before the soft one.
    EXPECT_LT(pickSpring(PickChange::toggle, true)->seconds(), pickSpring(PickChange::pickMode, true)->seconds());
}

TEST(PickMotion, RowsMoveFromTheirOldLookToTheirNew) {
    const PickLook plain{false, true, false};
    const PickLook picked{true, true, false};
    const PickLook leftOut{true, false, true};
    struct Case {
        const char* name;
        PickLook from, to;
        double progress;
        PickFrame frame;
    };
    const Case cases[] = {
        {"entering pick mode: the mark fades in", plain, picked, 0.5, {1, 0.5, 1, true}},
        {"leaving: the mark keeps its place while it fades", picked, plain, 0.5, {1, 0.5, 1, true}},
        {"settled after leaving: the mark is gone", picked, plain, 1, {1, 0, 1, false}},
        {"left out: the row dims and the disc empties", picked, leftOut, 0.5, {0.725, 1, 0.5, true}},
        // A spring passes its target a little; the look never goes past it.
        {"overshoot stays within the two looks", picked, leftOut, 1.08, {0.45, 1, 0, true}},
        {"the start is the old look", leftOut, picked, 0, {0.45, 1, 0, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PickFrame frame = pickFrame(c.from, c.to, c.progress);
        EXPECT_NEAR(frame.rowOpacity, c.frame.rowOpacity, 1e-9);
        EXPECT_NEAR(frame.checkOpacity, c.frame.checkOpacity, 1e-9);
        EXPECT_NEAR(frame.checkFill, c.frame.checkFill, 1e-9);
        EXPECT_EQ(frame.checkShown, c.frame.checkShown);
    }
}

}  // namespace
}  // namespace qv::app::pages
