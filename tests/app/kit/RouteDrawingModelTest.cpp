// A recorded path made ready to draw, and the thinning of a trip's legs.

#include <gtest/gtest.h>

#include <cmath>

#include "app/kit/RouteDrawingModel.h"

namespace qv::design {
namespace {

DrivePoint at(std::optional<double> lat, std::optional<double> lon, std::optional<double> whPerKm = std::nullopt,
              bool breakBefore = false) {
    DrivePoint point;
    point.Location = Coord{lat, lon, std::nullopt, whPerKm, breakBefore ? std::optional(true) : std::nullopt};
    return point;
}

std::vector<DrivePoint> straight(int count) {
    std::vector<DrivePoint> points;
    for (int i = 0; i < count; ++i) points.push_back(at(50 + i * 1e-4, 8));
    return points;
}

TEST(RouteDrawingModel, UnusablePositionsLeaveTheRouteAndBreakTheRuns) {
    DrivePoint none;  // no position at all
    const std::vector<DrivePoint> points{
        at(50, 8, 140),   at(50.1, 8, 230),       at(0, 0),     // the point 0,0 is no position
        at(50.2, 8, 120), at(50.3, 8, -20),       none,         //
        at(NAN, 8),       at(50.4, std::nullopt),               //
        at(50.5, 8, 100), at(50.6, 8, 90, true),  at(50.7, 8),  // a marked break
    };
    const RouteDrawing drawing = makeRouteDrawing(points);
    ASSERT_EQ(drawing.route.size(), 7u);
    EXPECT_EQ(drawing.route[2].latitude, 50.2);
    ASSERT_EQ(drawing.runs.size(), 3u) << "the lone point before the marked break draws no run";
    EXPECT_EQ(drawing.runs[0].whPerKm, (std::vector<std::optional<double>>{140, 230}));
    EXPECT_EQ(drawing.runs[1].whPerKm, (std::vector<std::optional<double>>{120, -20}));
    EXPECT_EQ(drawing.runs[2].points.size(), 2u);
    EXPECT_EQ(makeRouteDrawing({}), RouteDrawing{});
}

TEST(RouteDrawingModel, TripBudgets) {
    const std::pair<std::size_t, int> cases[] = {{1, 4000}, {2, 2000}, {3, 1333}, {13, 307}, {14, 300}, {40, 300}};
    for (const auto& [legs, budget] : cases) EXPECT_EQ(tripPointBudget(legs), budget) << legs << " legs";
}

TEST(RouteDrawingModel, ThinningKeepsEndsEvenSpacingAndBreaks) {
    struct Case {
        const char* name;
        int count;
        int limit;
        std::size_t kept;
    };
    const Case cases[] = {
        {"a short leg stays whole", 1500, 2000, 1500},
        {"a long one is cut to its share", 5000, 2000, 2000},
        {"a limit below two keeps all", 50, 1, 50},
        {"one of many legs", 1000, 300, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto points = straight(c.count);
        const auto thinned = thinRoutePoints(points, c.limit);
        ASSERT_EQ(thinned.size(), c.kept);
        EXPECT_EQ(thinned.front().Location, points.front().Location);
        EXPECT_EQ(thinned.back().Location, points.back().Location);
    }
    // 1000 points to 300: the indices round(i × 999 / 299).
    const auto points = straight(1000);
    const auto thinned = thinRoutePoints(points, 300);
    for (int i : {1, 150, 298})
        EXPECT_EQ(thinned[std::size_t(i)].Location, points[std::size_t(std::round(i * 999.0 / 299))].Location) << i;

    // A marked start between two sampled indices is kept, in order.
    auto marked = straight(100);
    marked[50].Location->breakBefore = true;
    const auto few = thinRoutePoints(marked, 4);  // samples 0, 33, 66, 99
    ASSERT_EQ(few.size(), 5u);
    EXPECT_EQ(few[2].Location, marked[50].Location);
}

}  // namespace
}  // namespace qv::design
