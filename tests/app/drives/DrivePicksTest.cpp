// Picking entries with plain, Shift and Ctrl clicks, pick mode, and the plan
// a merge of the picks makes.

#include <gtest/gtest.h>

#include "DriveTestSupport.h"
#include "app/model/DrivePicks.h"

namespace qv::app {
namespace {

using testing::leg;

// Five entries: d1, d2, trip 7 of legs 3 and 4, d5.
struct Fixture {
    std::vector<Drive> drives{leg(1, 0), leg(2, 20), leg(3, 40, 7), leg(4, 60, 7), leg(5, 80)};
    std::vector<DriveItem> items = groupDrivesIntoItems(drives);
    DriveIds all{1, 2, 3, 4, 5};
};

constexpr ClickModifiers kPlain{};
constexpr ClickModifiers kShift{true, false};
constexpr ClickModifiers kCtrl{false, true};

TEST(DrivePicks, ClicksWithModifiersAndAnchors) {
    const Fixture f;
    ASSERT_EQ(f.items.size(), 4u);
    struct Step {
        int entry;
        ClickModifiers modifiers;
        std::optional<DriveIds> picked;
        const char* anchor;
        bool opensSheet;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a plain click opens the sheet", {{0, kPlain, std::nullopt, "", true}}},
        {"ctrl outside pick mode picks only that entry", {{2, kCtrl, DriveIds{3, 4}, "tV-7", false}}},
        {"shift without an anchor toggles, the second shift picks the range",
         {{0, kShift, DriveIds{1}, "d1", false}, {2, kShift, DriveIds{1, 2, 3, 4}, "d1", false}}},
        // A range never unpicks: the middle entry toggled off comes back.
        {"a range adds what was unpicked",
         {{0, kShift, DriveIds{1}, "d1", false},
          {1, kCtrl, DriveIds{1, 2}, "d2", false},
          {1, kPlain, DriveIds{1}, "d2", false},
          {3, kShift, DriveIds{1, 2, 3, 4, 5}, "d2", false}}},
        {"ctrl in pick mode toggles", {{3, kCtrl, DriveIds{5}, "d5", false}, {3, kCtrl, DriveIds{}, "d5", false}}},
        {"shift on the anchor keeps it", {{1, kCtrl, DriveIds{2}, "d2", false}, {1, kShift, DriveIds{2}, "d2", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrivePicks picks;
        for (const Step& step : c.steps) {
            EXPECT_EQ(picks.tap(f.items[std::size_t(step.entry)], step.modifiers, f.items, f.all), step.opensSheet);
            EXPECT_EQ(picks.picked, step.picked);
            EXPECT_EQ(picks.anchor.value_or(""), step.anchor);
        }
    }
}

TEST(DrivePicks, PickModeAndCheckMarks) {
    const Fixture f;
    DrivePicks picks;
    picks.togglePickMode(f.all);
    EXPECT_EQ(picks.picked, f.all);  // entering picks everything
    picks.pickNone();
    picks.togglePickMode(f.all);
    EXPECT_EQ(picks.picked, std::nullopt);  // leaving with none counts everything

    picks.togglePickMode(f.all);
    picks.togglePick(f.items[0], f.all);
    picks.togglePickMode(f.all);
    EXPECT_EQ(picks.picked, (DriveIds{2, 3, 4, 5}));  // a partial pick stays
    EXPECT_FALSE(driveItemCounted(f.items[0], picks.picked));

    // Out of pick mode, the check mark that brings every drive back ends the pick.
    picks.togglePick(f.items[0], f.all);
    EXPECT_EQ(picks.picked, std::nullopt);
}

TEST(DrivePicks, MergePlans) {
    Drive otherCar = leg(6, 30, std::nullopt, "W");
    struct Case {
        const char* name;
        std::vector<Drive> loaded;
        DriveIds picked;
        std::vector<std::int64_t> legs;  // empty: no plan
        int extra;
    };
    const Fixture f;
    const Case cases[] = {
        {"two neighbours", f.drives, {1, 2}, {1, 2}, 0},
        {"one unpicked between", f.drives, {1, 5}, {1, 2, 3, 4, 5}, 3},
        {"a gap of one drive", f.drives, {2, 5}, {2, 3, 4, 5}, 2},
        // The trip comes in whole, also its leg after the pick.
        {"a drive before a trip", f.drives, {2, 3}, {2, 3, 4}, 1},
        {"one leg of a trip is already that trip", f.drives, {3}, {}, 0},
        {"a single drive", f.drives, {1}, {}, 0},
        {"drives of two cars", {leg(1, 0), otherCar, leg(2, 60)}, {1, 2}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrivePicks picks;
        picks.selecting = true;
        picks.picked = c.picked;
        const auto items = groupDrivesIntoItems(c.loaded);
        const auto plan = mergePlan(picks, items, c.loaded);
        if (c.legs.empty()) {
            EXPECT_EQ(plan, std::nullopt);
            continue;
        }
        ASSERT_TRUE(plan);
        std::vector<std::int64_t> ids;
        for (const Drive& d : plan->legs) ids.push_back(d.id);
        EXPECT_EQ(ids, c.legs);
        EXPECT_EQ(plan->extra, c.extra);
    }
}

TEST(DrivePicks, HiddenDrivesBetweenPicksAreTakenIn) {
    const Fixture f;
    DrivePicks picks;
    picks.selecting = true;
    picks.picked = DriveIds{1, 5};
    // The search shows only d1 and d5: what lies between them is hidden yet taken in.
    const std::vector<DriveItem> shown{f.items[0], f.items[3]};
    const auto plan = mergePlan(picks, shown, f.drives);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->legs.size(), 5u);
    EXPECT_EQ(plan->extra, 3);
    picks.selecting = false;
    EXPECT_EQ(mergePlan(picks, shown, f.drives), std::nullopt);
}

}  // namespace
}  // namespace qv::app
