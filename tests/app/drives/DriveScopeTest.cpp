// What the drive list counts: trip peaks and spans, picks narrowing the
// totals, consumption and the window's end.

#include <gtest/gtest.h>

#include "DriveTestSupport.h"
#include "app/model/DriveScope.h"
#include "core/model/Battery.h"

namespace qv::app {
namespace {

using testing::kMinute;
using testing::leg;

TEST(DriveScope, TripFiguresOverLegs) {
    Drive a = leg(1, 0, 7), b = leg(2, 30, 7), c = leg(3, 90, 7);
    a.max_speed = 50, c.max_speed = 71;
    a.max_power = 120, b.max_power = 180;
    a.max_regen = -40, b.max_regen = -65;
    // Charged 4 points between a and b, a 0.5-point rise and a drop do not count.
    a.soc_end = 60, b.soc_start = 64, b.soc_end = 50, c.soc_start = 50.5;
    const std::vector<Drive> legs{a, b, c};
    EXPECT_EQ(tripPeakSpeed(legs), 71);
    EXPECT_EQ(tripPeakPower(legs), 180);
    EXPECT_EQ(tripPeakRegen(legs), -65);
    EXPECT_EQ(tripDoorToDoor(legs), 100 * kMinute);
    EXPECT_EQ(tripChargeAdded(legs), 4);

    Drive noTimes = leg(4, 0, 7);
    noTimes.started_at.reset();
    noTimes.avg_outside = 12;
    EXPECT_EQ(tripDoorToDoor({noTimes, c}), std::nullopt);
    EXPECT_EQ(durationWeightedAverage(&Drive::avg_outside, {noTimes}), std::nullopt);
    EXPECT_EQ(tripPeakSpeed({b}), std::nullopt);
}

TEST(DriveScope, HoldsAnyDriveLooksThroughTrips) {
    const auto items = groupDrivesIntoItems({leg(1, 0, 7), leg(2, 30, 7)});
    ASSERT_EQ(items.size(), 1u);
    Trip empty = std::get<Trip>(items[0]);
    empty.legs.clear();
    EXPECT_TRUE(holdsAnyDrive(items));
    EXPECT_TRUE(holdsAnyDrive({DriveItem(leg(3, 90))}));
    EXPECT_FALSE(holdsAnyDrive({}));
    EXPECT_FALSE(holdsAnyDrive({DriveItem(empty)}));
    EXPECT_TRUE(holdsAnyDrive({DriveItem(empty), DriveItem(leg(3, 90))}));
}

TEST(DriveScope, PicksNarrowEntriesAndDrives) {
    Drive a = leg(1, 0, 7), b = leg(2, 30, 7), single = leg(3, 90);
    a.distance = 10, b.distance = 5, single.distance = 2;
    const auto items = groupDrivesIntoItems({a, b, single});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(driveItemId(items[0]), "tV-7");
    EXPECT_EQ(driveItemId(items[1]), "d3");

    struct Case {
        const char* name;
        std::optional<DriveIds> picked;
        std::size_t entries;
        double miles;
    };
    const Case cases[] = {
        {"no pick: everything", std::nullopt, 2, 17},
        // One leg of a trip counts the whole entry once but only its own miles.
        {"one leg of the trip", DriveIds{2}, 1, 5},
        {"the single drive", DriveIds{3}, 1, 2},
        {"an empty pick", DriveIds{}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pickedItems(items, c.picked).size(), c.entries);
        EXPECT_EQ(scopeDistance(pickedDrives(items, c.picked)), c.miles);
    }
}

TEST(DriveScope, ConsumptionNeedsEnergyAndMoreThanHalfAUnit) {
    Drive measured = leg(1, 0);
    measured.kwh = 2;
    struct Case {
        const char* name;
        double miles;
        std::optional<double> kwh;
        bool isKm;
        std::optional<double> consumption;
    };
    const Case cases[] = {
        {"Wh per mile", 10, 2, false, 200},
        {"Wh per km", 10, 2, true, 2000 / 16.09344},
        {"half a mile is too short", 0.5, 2, false, std::nullopt},
        // 0.4 mi is 0.64 km: long enough in km.
        {"0.4 mi in km", 0.4, 2, true, 2000 / (0.4 * 1.609344)},
        {"no energy", 10, std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drive d = measured;
        d.distance = c.miles;
        d.kwh = c.kwh;
        const auto got = scopeConsumption({d}, std::nullopt, c.isKm);
        ASSERT_EQ(got.has_value(), c.consumption.has_value());
        if (got) {
            EXPECT_NEAR(*got, *c.consumption, 1e-9);
        }
    }
    EXPECT_EQ(scopeEnergyKwh({leg(2, 0)}, std::nullopt), 0);
}

TEST(DriveScope, PackSizeIgnoresStoredZeros) {
    struct Case {
        std::optional<double> measured, original, pack;
    };
    const Case cases[] = {
        {80, 75, 80}, {0, 75, 75}, {std::nullopt, 75, 75}, {0, 0, std::nullopt}, {-1, std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        BatteryHealth battery;
        battery.measuredKwh = c.measured;
        battery.originalKwh = c.original;
        EXPECT_EQ(packCapacityKwh(&battery), c.pack);
    }
    EXPECT_EQ(packCapacityKwh(nullptr), std::nullopt);
}

TEST(DriveScope, WindowEndDropsLaterDrivesBeforeGrouping) {
    Drive undated = leg(3, 0);
    undated.started_at.reset();
    // The late leg of trip 7 goes, so the early one stands alone.
    const auto list = buildDriveList({leg(1, 0, 7), leg(2, 200, 7), undated}, 100 * kMinute);
    ASSERT_EQ(list.drives.size(), 2u);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(driveItemId(list.items[0]), "d1");
    EXPECT_EQ(driveItemId(list.items[1]), "d3");
}

}  // namespace
}  // namespace qv::app
