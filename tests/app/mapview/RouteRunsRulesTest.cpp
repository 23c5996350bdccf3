#include <gtest/gtest.h>

#include <cmath>

#include "app/mapview/RouteRunsRules.h"

namespace qv::design {
namespace {

using geo::RouteMetric;

TrailPoint point(double ts, double lat, double lon, std::optional<double> wh = 100, bool breakBefore = false) {
    TrailPoint p;
    p.ts = ts;
    p.latitude = lat;
    p.longitude = lon;
    p.whPerKm = wh;
    if (breakBefore) p.breakBefore = true;
    return p;
}

// A straight line east along the equator, one point per 0.001 degree (~111 m).
std::vector<TrailPoint> line(int count, std::optional<double> wh = 100, double lon0 = 0, double t0 = 0) {
    std::vector<TrailPoint> points;
    for (int i = 0; i < count; ++i) points.push_back(point(t0 + i * 1000, 0, lon0 + i * 0.001, wh));
    return points;
}

std::size_t coordinateCount(const std::vector<ConsumptionRun>& runs) {
    std::size_t n = 0;
    for (const auto& run : runs) n += run.coordinates.size();
    return n;
}

TEST(ConsumptionRuns, SplitsWhereTheRouteBreaks) {
    struct Case {
        const char* name;
        std::vector<TrailPoint> points;
        std::size_t runs;
    };
    auto withBreak = line(4);
    withBreak[2].breakBefore = true;
    auto gap = line(3);
    gap[2].ts = *gap[1].ts + 600001;
    auto justInTime = line(3);
    justInTime[2].ts = *justInTime[1].ts + 600000;
    auto invalidMiddle = line(5);
    invalidMiddle[2].latitude = 85.0001;
    auto lonelyValid = line(5);
    lonelyValid[1].longitude = 180.5;
    lonelyValid[3].latitude.reset();
    auto edges = std::vector<TrailPoint>{point(0, 85, 180), point(1000, 85, 179.99), point(2000, -85, -180)};
    auto duplicates = std::vector<TrailPoint>{point(0, 1, 1), point(0, 1, 1), point(0, 1, 1)};
    auto backwards = line(3);
    backwards[2].ts = -5;
    const Case cases[] = {
        {"empty", {}, 0},
        {"one point", line(1), 0},
        {"straight", line(5), 1},
        {"break before", withBreak, 2},  // the segment into the marked point is not drawn
        {"gap over ten minutes", gap, 1},
        {"gap of exactly ten minutes", justInTime, 1},
        {"invalid point", invalidMiddle, 2},
        // valid points each alone between invalid ones make no run
        {"lonely valid points", lonelyValid, 0},
        {"across the date line", {point(0, 0, 179.9), point(1000, 0, -179.9)}, 0},
        {"edges are valid", edges, 1},
        {"duplicates only", duplicates, 0},
        {"time going backwards", backwards, 1},
    };
    for (const auto& c : cases) {
        const auto runs = buildConsumptionRuns(c.points, RouteMetric::wh, 200);
        EXPECT_EQ(runs.size(), c.runs) << c.name;
        for (const auto& run : runs) EXPECT_GE(run.coordinates.size(), 2u) << c.name;
    }
    EXPECT_EQ(coordinateCount(buildConsumptionRuns(gap, RouteMetric::wh, 200)), 2u);
}

TEST(ConsumptionRuns, StrokesCoverTheRunAndShareTheirEnds) {
    auto points = line(40);
    for (int i = 10; i < 20; ++i) points[i].whPerKm = 250;
    for (int i = 30; i < 40; ++i) points[i].whPerKm = -5;
    // One chunk: at least half the route, so the route is one stroke and at most a tail.
    const auto runs = buildConsumptionRuns(points, RouteMetric::wh, 0);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_LE(runs[0].strokes.size(), 2u);

    // With one chunk per segment the strokes follow the bands exactly.
    const auto fine = buildConsumptionRuns(points, RouteMetric::wh, 4000);
    ASSERT_EQ(fine.size(), 1u);
    const auto& strokes = fine[0].strokes;
    ASSERT_EQ(strokes.size(), 4u);
    EXPECT_EQ(strokes[0].band, 1);
    EXPECT_EQ(strokes[1].band, 3);
    EXPECT_EQ(strokes[2].band, 1);
    EXPECT_EQ(strokes[3].band, 0);
    std::vector<geo::Coordinate> joined = strokes[0].coordinates;
    for (std::size_t s = 1; s < strokes.size(); ++s) {
        EXPECT_EQ(strokes[s].coordinates.front(), strokes[s - 1].coordinates.back());
        EXPECT_NE(strokes[s].band, strokes[s - 1].band);
        joined.insert(joined.end(), strokes[s].coordinates.begin() + 1, strokes[s].coordinates.end());
    }
    EXPECT_EQ(joined, fine[0].coordinates);
}

TEST(ConsumptionRuns, ChunksTakeTheBandThatCoversMostAndTiesGoLow) {
    // Two segments of equal length, bands 1 and 3, in one chunk: band 1.
    const std::vector<TrailPoint> tie{point(0, 0, 0, 100), point(1000, 0, 0.001, 100), point(2000, 0, 0.002, 250)};
    const auto runs = buildConsumptionRuns(tie, RouteMetric::wh, 1);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].strokes.size(), 1u);
    EXPECT_EQ(runs[0].strokes[0].band, 1);

    // A short band inside a long route vanishes into its neighbours.
    auto points = line(2000);
    points[1000].whPerKm = 400;
    const auto chunked = buildConsumptionRuns(points, RouteMetric::wh, 200);
    for (const auto& stroke : chunked[0].strokes) EXPECT_NE(stroke.band, 4);
}

TEST(ConsumptionRuns, StrokeCountIsBoundedByTheChunks) {
    auto points = line(20000);
    for (std::size_t i = 0; i < points.size(); ++i) points[i].whPerKm = (i % 2) ? 100 : 250;  // alternating bands
    const auto runs = buildConsumptionRuns(points, RouteMetric::wh, 200);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_LE(runs[0].strokes.size(), 401u);
}

TEST(ConsumptionRuns, IdsRunOnAcrossRuns) {
    auto first = line(3, 100);
    first[1].whPerKm = 250;
    first[2].whPerKm = -1;
    auto second = line(3, 100, 1, 10000);
    second[0].breakBefore = true;
    second[1].whPerKm = 250;
    second[2].whPerKm = -1;
    auto points = first;
    points.insert(points.end(), second.begin(), second.end());
    points.insert(points.begin() + 3, point(3000, 0, 0.5, 100));  // one more point before the break
    const auto runs = buildConsumptionRuns(points, RouteMetric::wh, 100000);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].id, 0);
    EXPECT_EQ(runs[1].id, 1);
    int expected = 0;
    for (const auto& run : runs)
        for (const auto& stroke : run.strokes) EXPECT_EQ(stroke.id, expected++);
}

TEST(ConsumptionRuns, OtherMetricsColourByValue) {
    auto points = line(3, std::nullopt);
    points[1].value = 5;
    points[2].value = 5;
    const auto runs = buildConsumptionRuns(points, RouteMetric::soc, 200);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].strokes[0].band, 0);
    const auto byWh = buildConsumptionRuns(points, RouteMetric::wh, 200);
    EXPECT_EQ(byWh[0].strokes[0].band, 5);  // no consumption recorded: no data
}

TEST(ConsumptionRuns, ChunkLengthIsAPowerOfTwo) {
    EXPECT_EQ(chunkLength(0, 200), 0);
    EXPECT_EQ(chunkLength(1000, 200), 4);  // average 5 m
    EXPECT_EQ(chunkLength(1000, 1), 512);
    EXPECT_EQ(chunkLength(1000, -3), 512);  // fewer than two chunks: the whole route is the average
}

TEST(DriveRouteCoordinates, KeepsLocatedPointsAndTheirTimes) {
    DrivePoint noLocation;
    noLocation.ts = 1;
    DrivePoint own;
    own.ts = 2;
    own.Location = Coord{50.0, std::nullopt, std::nullopt, 120, true};
    DrivePoint timed;
    timed.ts = 3;
    timed.Location = Coord{50.0, 8.0, 99.0, std::nullopt, std::nullopt};
    const auto trail = driveRouteCoordinates({noLocation, own, timed});
    ASSERT_EQ(trail.size(), 2u);
    EXPECT_EQ(trail[0].ts, 2);  // the location has no time: the point's own
    EXPECT_FALSE(trail[0].longitude);
    EXPECT_EQ(trail[0].breakBefore, true);
    EXPECT_EQ(trail[1].ts, 99);
    EXPECT_FALSE(trail[1].value);
}

}  // namespace
}  // namespace qv::design
