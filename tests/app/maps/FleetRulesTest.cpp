#include <gtest/gtest.h>

#include <cmath>

#include "app/maps/FleetRules.h"
#include "core/geo/Compass.h"

namespace qv::app::pages {
namespace {

Vehicle vehicle(const std::string& vin, std::optional<std::string> name = std::nullopt) {
    Vehicle v;
    v.vin = vin;
    v.name.wrappedValue = std::move(name);
    return v;
}

FleetMapCar car(const std::string& vin, double lat, double lon, std::optional<std::string> gear = "D") {
    FleetFix fix;
    fix.latitude = lat;
    fix.longitude = lon;
    fix.gear = std::move(gear);
    fix.locationTs = 1000;
    fix.whPerKm = 140;
    return {vin, vin, std::string("online"), fix};
}

TEST(FleetCarFilter, ParsesAndWritesTheStoredText) {
    EXPECT_FALSE(parseFleetCarFilter(""));
    EXPECT_FALSE(parseFleetCarFilter(",,,"));
    EXPECT_EQ(parseFleetCarFilter("B,A"), (std::set<std::string>{"A", "B"}));
    EXPECT_EQ(parseFleetCarFilter(" A,"), (std::set<std::string>{" A"}));  // nothing is trimmed

    const std::vector<std::string> all{"A", "B", "C"};
    struct Case {
        std::optional<std::set<std::string>> selection;
        std::string text;
    };
    const Case cases[] = {
        {std::nullopt, ""},
        {std::set<std::string>{}, ""},
        {std::set<std::string>{"A", "B", "C"}, ""},
        {std::set<std::string>{"C", "A"}, "A,C"},
        {std::set<std::string>{"A", "B", "X"}, "A,B,X"},  // as many as listed, but not every listed car
    };
    for (const auto& c : cases) EXPECT_EQ(fleetCarFilterText(c.selection, all), c.text);
}

TEST(FleetCarFilter, MenuTogglesAndTitles) {
    const std::vector<std::string> all{"C", "A", "B"};
    EXPECT_EQ(toggleFleetCar("", "A", all), "B,C");
    EXPECT_EQ(toggleFleetCar("B,C", "A", all), "");  // ticking the last unticked car shows all again
    EXPECT_EQ(toggleFleetCar("A", "A", all), "");    // unticking the only ticked car shows all again
    EXPECT_EQ(toggleFleetCar("", "A", {"A"}), "");

    const std::vector<Vehicle> vehicles{vehicle("A", "Red one"), vehicle("B", ""), vehicle("C")};
    EXPECT_EQ(fleetFilterTitle("", vehicles), "All cars");
    EXPECT_EQ(fleetFilterTitle(",,,", vehicles), "All cars");
    EXPECT_EQ(fleetFilterTitle("A", vehicles), "Red one");
    EXPECT_EQ(fleetFilterTitle("B", vehicles), "B");
    EXPECT_EQ(fleetFilterTitle("A,B", vehicles), "2 of 3 cars");
    EXPECT_EQ(fleetFilterTitle("X,Y", vehicles), "0 of 3 cars");
    EXPECT_EQ(fleetStatusLine(1).rfind("1 car \u00b7", 0), 0u);
    EXPECT_EQ(fleetStatusLine(0).rfind("0 cars", 0), 0u);
}

TEST(FleetCars, LeaveOutCarsWithoutPositionAndFollowTheFilter) {
    FleetFix located;
    located.latitude = 1;
    located.longitude = 2;
    FleetFix half;
    half.latitude = 1;
    const auto cars = fleetCars({vehicle("A"), vehicle("B", "Bee")}, {half, located});
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_EQ(cars[0].name, "Bee");
    EXPECT_EQ(shownCars(cars, std::nullopt).size(), 1u);
    EXPECT_TRUE(shownCars(cars, std::set<std::string>{"Z"}).empty());
}

TEST(FleetTrails, GrowOnlyByRealMovesAndBreakWhenParked) {
    const auto cars = std::vector<FleetMapCar>{car("A", 0, 0)};
    FleetTrails trails;
    EXPECT_TRUE(recordTrails(trails, {{"A", {0, 0}}}, cars));
    // 8 m east along the equator is 8 / 111319.49 degrees.
    const double eightMeters = 8.0 / (12742000.0 * M_PI / 360);
    EXPECT_FALSE(recordTrails(trails, {{"A", {0, eightMeters * 0.9999999}}}, cars));
    EXPECT_TRUE(recordTrails(trails, {{"A", {0, eightMeters * 1.002}}}, cars));
    ASSERT_EQ(trails["A"].size(), 2u);
    EXPECT_EQ(trails["A"][1].ts, 1000);
    EXPECT_EQ(trails["A"][1].whPerKm, 140);
    EXPECT_EQ(trails["A"][1].breakBefore, false);

    const auto parked = std::vector<FleetMapCar>{car("A", 0, 0, "P")};
    recordTrails(trails, {{"A", {0, 0.01}}}, parked);
    EXPECT_EQ(trails["A"].back().breakBefore, true);

    // A car no longer listed still records, without time or consumption.
    recordTrails(trails, {{"Q", {1, 1}}}, cars);
    EXPECT_FALSE(trails["Q"].back().ts);

    // An invalid last point never blocks the next one.
    trails["R"] = {TrailPoint{}};
    EXPECT_TRUE(recordTrails(trails, {{"R", {1, 1}}}, cars));
}

TEST(FleetTrails, KeepAtMostTheLimit) {
    FleetTrails trails;
    const auto cars = std::vector<FleetMapCar>{car("A", 0, 0)};
    for (std::size_t i = 0; i < kTrailLimit + 1; ++i) recordTrails(trails, {{"A", {0, i * 0.001}}}, cars);
    ASSERT_EQ(trails["A"].size(), kTrailLimit);
    EXPECT_DOUBLE_EQ(*trails["A"].front().longitude, 0.001);  // the oldest went
}

TEST(FleetCamera, FitsLocatesAndFollows) {
    const auto none = fleetFitRegion({});
    EXPECT_EQ(none.center, (geo::Coordinate{48, 12}));
    EXPECT_EQ(none.span.latitudeDelta, 24);
    const auto one = fleetFitRegion({{50, 8}});
    EXPECT_EQ(one.span.longitudeDelta, 0.025);
    const auto two = fleetFitRegion({{50, 8}, {51, 10}});
    EXPECT_DOUBLE_EQ(two.center.latitude, 50.5);
    EXPECT_DOUBLE_EQ(two.span.latitudeDelta, 1.5);
    EXPECT_DOUBLE_EQ(two.span.longitudeDelta, 3);
    const auto close = fleetFitRegion({{0, 0}, {0.001, 0.001}});
    EXPECT_DOUBLE_EQ(close.span.latitudeDelta, 0.012);

    const geo::Coordinate me{50, 8};
    EXPECT_EQ(locateRegion(me, std::nullopt).span.latitudeDelta, 0.012);
    EXPECT_EQ(locateRegion(me, geo::CoordinateRegion{me, {0.005, 0.005}}).span.latitudeDelta, 0.005);
    EXPECT_EQ(locateRegion(me, geo::CoordinateRegion{me, {1.0, 1.0}}).span.longitudeDelta, 0.012);

    const geo::CoordinateRegion seen{{0, 0}, {1, 1}};
    // fx 0.5, fy 0.3: well in view, the camera stays.
    EXPECT_FALSE(followRegion({-0.2, 0}, seen));
    EXPECT_TRUE(followRegion({0.1, 0}, seen));     // fy 0.6
    EXPECT_TRUE(followRegion({-0.2, 0.4}, seen));  // fx 0.9
    EXPECT_EQ(followRegion({0, 0}, std::nullopt)->span.latitudeDelta, 0.03);
}

TEST(FleetTexts, SpeedBadgeCalloutAndCompass) {
    FleetFix fix;
    fix.speed = 0.5;
    fix.gear = "D";
    EXPECT_FALSE(markerSpeedText(fix, std::nullopt));
    fix.speed = 0.6;
    EXPECT_TRUE(markerSpeedText(fix, std::nullopt));
    fix.speed = 30;
    fix.gear.reset();
    EXPECT_FALSE(markerSpeedText(fix, std::nullopt));
    EXPECT_FALSE(fleetCarMoving(fix));

    FleetMapCar c{"V", "V", std::string("online"), fix};
    c.fix.battery = 80.5;
    c.fix.heading = 90;
    EXPECT_EQ(calloutLine(c, std::nullopt), "online \u00b7 80.5% \u00b7 30 mph \u00b7 E");
    FleetMapCar bare{"V", "V", std::nullopt, FleetFix{}};
    EXPECT_EQ(calloutLine(bare, std::nullopt), "");

    const std::pair<double, const char*> headings[] = {{22.5, "NE"}, {337.5, "N"}, {-45, "NW"},
                                                       {360, "N"},   {67.4, "NE"}, {67.5, "E"}};
    for (const auto& [heading, point] : headings) EXPECT_EQ(geo::compassPoint(heading), point) << heading;

    Vehicle v = vehicle("A");
    v.battery = 79.5;
    EXPECT_EQ(menuBatteryText(v), "80%");
    FleetFix withBattery;
    withBattery.battery = 79.5;
    EXPECT_EQ(markerBatteryText(withBattery), "79.5%");
}

}  // namespace
}  // namespace qv::app::pages

namespace qv::app::pages {
namespace {

TEST(FleetTexts, AnAgeTextIsToldAgainWhenItWouldReadDifferently) {
    const struct {
        double ageMs;
        int untilMs;
    } cases[] = {
        {0, 1'000},
        {1'400, 600},
        {59'999, 1},       // "59s ago" turns into "1m ago"
        {60'000, 60'000},  // then by the minute
        {61'500, 58'500},
        {3'599'000, 1'000},  // "59m ago" turns into "1h ago"
        {3'600'000, 3'600'000},
        {90'000'000, 82'800'000},  // "1d ago" turns at two days
        {-250, 250},               // "now" until the time is reached
        {-1e12, 86'400'000},       // a clock far behind: looked at again each day
    };
    for (const auto& c : cases) EXPECT_EQ(msUntilAgoTextChanges(c.ageMs), c.untilMs) << c.ageMs;
}

TEST(FleetTexts, TheOldestShownSpeedGoesStaleFirst) {
    const auto car = [](std::optional<double> speed, std::optional<double> ts) {
        FleetFix fix;
        fix.latitude = 48.1;
        fix.longitude = 11.5;
        fix.speed = speed;
        fix.ts = ts;
        return FleetMapCar{"V", "V", std::nullopt, fix};
    };
    EXPECT_EQ(speedGoesStaleWith({}), std::nullopt);
    EXPECT_EQ(speedGoesStaleWith({car(std::nullopt, 1'000), car(30, std::nullopt), car(30, 0)}), std::nullopt)
        << "no speed, or no time it was read at";
    EXPECT_EQ(speedGoesStaleWith({car(30, 5'000), car(std::nullopt, 1'000), car(12, 3'000)}), 3'000.0);
}

}  // namespace
}  // namespace qv::app::pages
