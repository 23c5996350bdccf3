// The drive list model: trips grouped from drives, their totals and the drive
// that stands for a trip.

#include <gtest/gtest.h>

#include "app/model/DriveList.h"

namespace qv::app {
namespace {

Drive drive(std::int64_t id, std::optional<double> start, std::optional<double> trip = std::nullopt,
            std::string vin = "V") {
    Drive d;
    d.id = id;
    d.vin = std::move(vin);
    d.started_at = start;
    if (start) d.ended_at = *start + 600000;
    d.trip_id = trip;
    return d;
}

std::vector<std::string> shapeOf(const std::vector<DriveItem>& items) {
    std::vector<std::string> shape;
    for (const auto& item : items) {
        if (const auto* single = std::get_if<Drive>(&item)) {
            shape.push_back("d" + std::to_string(single->id));
            continue;
        }
        std::string trip = "t";
        for (const auto& leg : std::get<Trip>(item).legs) trip += ":" + std::to_string(leg.id);
        shape.push_back(trip);
    }
    return shape;
}

TEST(DriveList, GroupingKeepsOrderAndGathersTrips) {
    using Shape = std::vector<std::string>;
    struct Case {
        const char* why;
        std::vector<Drive> drives;
        Shape shape;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"a trip in its first member's place, legs by start",
         {drive(1, 300, 7), drive(2, 200), drive(3, 100, 7)},
         {"t:3:1", "d2"}},
        {"the same trip id on two cars", {drive(1, 100, 7, "A"), drive(2, 200, 7, "B")}, {"d1", "d2"}},
        {"a trip of one drive is a drive", {drive(1, 100, 9), drive(2, 200)}, {"d1", "d2"}},
        {"equal starts by id, a missing start first",
         {drive(5, 100, 3), drive(4, 100, 3), drive(6, std::nullopt, 3)},
         {"t:6:4:5"}},
        {"a fractional trip id is its own trip", {drive(1, 100, 7.5), drive(2, 200, 7)}, {"d1", "d2"}},
    };
    for (const Case& c : cases) EXPECT_EQ(shapeOf(groupDrivesIntoItems(c.drives)), c.shape) << c.why;
}

TEST(DriveList, TotalsSkipWhatIsMissing) {
    Drive a = drive(1, 0);
    a.distance = 10;
    a.soc_start = 80;
    a.soc_end = 70;
    Drive backwards = drive(2, 1000);
    backwards.ended_at = 500;  // an end before its start adds no time
    backwards.soc_start = 50;  // one level alone adds no battery use
    Drive charged = drive(3, 2000);
    charged.soc_start = 60;
    charged.soc_end = 65;
    charged.trip_name = "";
    Drive named = drive(4, 3000);
    named.trip_name = "Weekend";
    const std::vector<Drive> legs{a, backwards, charged, named};
    EXPECT_DOUBLE_EQ(totalDriveDuration(legs), 3 * 600000);
    EXPECT_DOUBLE_EQ(totalDriveDistance(legs), 10);
    EXPECT_EQ(totalSocUsed(legs), 5);
    EXPECT_EQ(firstTripName(legs), "Weekend");
    EXPECT_EQ(totalSocUsed({backwards}), std::nullopt);
    EXPECT_DOUBLE_EQ(totalDriveDuration({}), 0);
    EXPECT_EQ(firstTripName({}), std::nullopt);
}

TEST(DriveList, EnergyAndPackSize) {
    Drive d = drive(1, 0);
    d.soc_start = 80;
    d.soc_end = 70;
    struct Case {
        const char* why;
        std::optional<double> kwh;
        std::optional<double> pack;
        std::optional<double> energy;
    };
    const Case cases[] = {{"measured", 3.2, 75, 3.2},
                          {"0.05 is not measured: the levels", 0.05, 75, 7.5},
                          {"no pack, no measure", std::nullopt, std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        d.kwh = c.kwh;
        EXPECT_EQ(driveEnergyKwh(d, c.pack), c.energy) << c.why;
    }
    BatteryHealth battery;
    EXPECT_EQ(packCapacityKwh(&battery), std::nullopt);
    battery.originalKwh = 78;
    battery.measuredKwh = 0;
    EXPECT_EQ(packCapacityKwh(&battery), 78);
    battery.measuredKwh = 73.5;
    EXPECT_EQ(packCapacityKwh(&battery), 73.5);
    EXPECT_EQ(packCapacityKwh(nullptr), std::nullopt);
}

TEST(DriveList, CombinedTripTakesEndsFromItsOuterLegs) {
    Drive first = drive(1, 0, 17, "ABC");
    first.start_place = "Home";
    first.end_place = "Cafe";
    first.max_speed = 50;
    first.max_regen = -30;
    first.avg_outside = 10;
    first.distance = 4;
    Drive last = drive(2, 1'200'000, 17, "ABC");
    last.start_place = "Cafe";
    last.end_place = "Lake";
    last.max_speed = 70;
    last.max_regen = -45;
    last.avg_outside = 20;
    last.ended_at = 2'400'000;  // twice as long: twice the weight
    const Drive trip = combineTripLegs({first, last}, std::nullopt);
    EXPECT_EQ(trip.start_place, "Home");
    EXPECT_EQ(trip.end_place, "Lake");
    EXPECT_EQ(trip.ended_at, 2'400'000);
    EXPECT_EQ(trip.distance, 4);
    EXPECT_EQ(trip.max_speed, 70);
    EXPECT_EQ(trip.max_regen, -45);
    EXPECT_NEAR(*trip.avg_outside, (10.0 * 600000 + 20.0 * 1200000) / 1800000, 1e-9);
    EXPECT_FALSE(trip.soc_start);
    EXPECT_EQ((Trip{{first, last}}.id()), "tABC-17");
}

}  // namespace
}  // namespace qv::app
