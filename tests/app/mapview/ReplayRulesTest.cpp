#include <gtest/gtest.h>

#include "app/mapview/ReplayRules.h"

namespace qv::design {
namespace {

DrivePoint located(double ts, std::optional<double> lat, std::optional<double> lon) {
    DrivePoint p;
    p.ts = ts;
    p.Location = Coord{lat, lon, std::nullopt, 120, std::nullopt};
    return p;
}

TEST(ReplayRoute, KeepsPositionedPointsAndTakesEndsFromTheOuterPoints) {
    DriveDetail detail;
    DrivePoint unplaced;
    unplaced.ts = 0;
    detail.points =
        std::vector<DrivePoint>{located(1, 50, std::nullopt), unplaced, located(2, 50.01, 8), located(3, 50.02, 8.01)};
    const auto route = replayRoute(detail);
    EXPECT_EQ(route.points.size(), 3u);  // the first keeps its place though it lacks a longitude
    EXPECT_FALSE(route.start);           // later points are not searched for a start
    ASSERT_TRUE(route.end);
    EXPECT_EQ(*route.end, (geo::Coordinate{50.02, 8.01}));
    EXPECT_EQ(route.runs.size(), 1u);

    EXPECT_TRUE(replayRoute(std::nullopt).points.empty());
    EXPECT_TRUE(replayRoute(DriveDetail{}).runs.empty());
}

// The page's timer is the clock; here each `tick` is one of its beats.
TEST(ReplayCursor, StepsOnePointPerTickAndStopsAtTheEnd) {
    ReplayCursor cursor;
    cursor.setCount(3);
    cursor.play();
    std::vector<std::size_t> seen{*cursor.current()};
    while (cursor.tick()) seen.push_back(*cursor.current());
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_FALSE(cursor.playing());
    EXPECT_EQ(cursor.current(), 2u);

    cursor.play();  // at the end: starts again from the first point
    EXPECT_EQ(cursor.index(), 0);
    EXPECT_TRUE(cursor.playing());

    cursor.setIndex(0.6);  // a scrubbed fraction is kept while stepping
    cursor.tick();
    EXPECT_DOUBLE_EQ(cursor.index(), 1.6);
    EXPECT_EQ(cursor.current(), 1u);
    cursor.pause();
    EXPECT_FALSE(cursor.tick());
    EXPECT_DOUBLE_EQ(cursor.index(), 1.6);
}

TEST(ReplayCursor, EdgeCounts) {
    ReplayCursor cursor;
    EXPECT_FALSE(cursor.current());
    EXPECT_EQ(cursor.scrubEnd(), 1);
    cursor.setCount(1);
    cursor.play();
    EXPECT_FALSE(cursor.tick());  // one point: the first beat pauses
    EXPECT_FALSE(cursor.playing());
    cursor.setCount(10);
    cursor.setIndex(7.6);
    EXPECT_EQ(cursor.current(), 7u);
    cursor.setIndex(42);
    EXPECT_EQ(cursor.current(), 9u);
}

// The replay reads °F only when the server's setting says so; a member
// without one (or with another value) reads °C.
TEST(ReplayReadout, TemperaturesAreCelsiusUnlessTheSettingSaysFahrenheit) {
    const auto with = [](std::optional<std::string> temp, std::optional<std::string> distance = std::nullopt) {
        ServerSettings settings;
        settings.units_temp = std::move(temp);
        settings.units_distance = std::move(distance);
        return std::optional(settings);
    };
    struct Case {
        const char* what;
        std::optional<ServerSettings> settings;
        const char* temperature;
        const char* distance;
    };
    const Case cases[] = {
        {"no summary yet", std::nullopt, "C", "mi"}, {"no setting", with(std::nullopt), "C", "mi"},
        {"Celsius", with("C", "km"), "C", "km"},     {"Fahrenheit", with("F"), "F", "mi"},
        {"an unknown value", with("K"), "C", "mi"},
    };
    for (const auto& c : cases) {
        const auto units = replayUnits(c.settings);
        EXPECT_EQ(units.temperature, c.temperature) << c.what;
        EXPECT_EQ(units.distance, c.distance) << c.what;
    }
    EXPECT_EQ(replayTemperatureText(21.5, replayUnits(std::nullopt)), "21.5 \u00b0C");
}

TEST(ReplayReadout, CellsFollowTheRecordedValues) {
    fields::UnitPreferences metric{"km", "C", "bar"};
    EXPECT_EQ(replayReadout(nullptr, metric).size(), 5u);

    DrivePoint p;
    p.ts = 0;
    p.VehicleSpeed = 50;
    p.BatteryLevel = 79.5;
    p.DrivePower = -12.4;
    p.RatedRange = 100;
    const auto cells = replayReadout(&p, metric);
    const std::vector<ReadoutCell> expected{
        {"80.5 km/h", "speed"}, {"80%", "battery"}, {"12 kW", "regen"}, {"161 km", "range"}, {"\u2014", "outside"}};
    EXPECT_EQ(cells, expected);

    p.DrivePower = 0;
    p.UsedKwh = 1.234;
    p.InsideTemp = 21;
    p.ModuleTempMax = 21.6;
    p.ModuleTempMin = 21.2;
    const auto more = replayReadout(&p, {"mi", "F", "psi"});
    ASSERT_EQ(more.size(), 8u);
    EXPECT_EQ(more[2], (ReadoutCell{"0 kW", "power"}));
    EXPECT_EQ(more[3], (ReadoutCell{"1.23 kWh", "used"}));
    EXPECT_EQ(more[5].value, "70.9 \u00b0F");  // a spread under 0.5 shows only the warmest module
    EXPECT_EQ(more[6], (ReadoutCell{"69.8 \u00b0F", "inside"}));

    p.ModuleTempMin = 21;
    p.ModuleTempMax = 24;
    EXPECT_EQ(replayPackTemperatureText(&p, metric), "21\u201324 \u00b0C");
}

}  // namespace
}  // namespace qv::design
