// The shared smooth interpolation never overshoots: between two neighbouring
// points the curve stays inside their range.

#include <gtest/gtest.h>

#include <QPainterPath>
#include <algorithm>
#include <random>

#include "app/charts/MonotoneCubic.h"

namespace qv::design::charts {
namespace {

void expectWithinNeighbours(const std::vector<QPointF>& points) {
    const auto slopes = monotoneSlopes(points);
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const double lo = std::min(points[k].y(), points[k + 1].y());
        const double hi = std::max(points[k].y(), points[k + 1].y());
        for (int step = 0; step <= 50; ++step) {
            const double x = points[k].x() + (points[k + 1].x() - points[k].x()) * step / 50;
            const double y = monotoneValueAt(points, slopes, x);
            EXPECT_GE(y, lo - 1e-9) << "interval " << k << " at " << x;
            EXPECT_LE(y, hi + 1e-9) << "interval " << k << " at " << x;
        }
    }
}

TEST(MonotoneCubic, NeverLeavesTheRangeOfNeighbouringPoints) {
    const std::vector<std::vector<QPointF>> shapes = {
        {{0, 0}, {1, 100}, {2, 100}, {3, 0}},         // a plateau: flat, no bump above 100
        {{0, 20}, {1, 21}, {2, 99}, {3, 100}},        // a sharp rise: no overshoot at the top
        {{0, 5}, {10, 5}, {11, 50}, {30, 49}},        // uneven spacing
        {{0, -3}, {1, 4}, {2, -3}, {3, 4}, {4, -3}},  // zig-zag around zero
        {{0, 1}, {1, 2}},                             // two points: a straight line
    };
    for (const auto& points : shapes) expectWithinNeighbours(points);

    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-50, 50), gap(0.01, 5);
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<QPointF> points;
        double x = 0;
        for (int i = 0; i < 30; ++i) points.emplace_back(x += gap(random), value(random));
        expectWithinNeighbours(points);
    }
}

TEST(MonotoneCubic, PassesThroughEveryPoint) {
    const std::vector<QPointF> points = {{0, 3}, {2, 8}, {3, 1}, {7, 1}};
    const auto slopes = monotoneSlopes(points);
    for (const QPointF& point : points) EXPECT_NEAR(monotoneValueAt(points, slopes, point.x()), point.y(), 1e-12);
    const QPainterPath path = monotonePath(points);
    EXPECT_EQ(path.currentPosition(), points.back());
    EXPECT_EQ(path.elementAt(0), points.front());
}

TEST(MonotoneCubic, PointsAtOneInstantDoNotBreakTheCurve) {
    const std::vector<QPointF> points = {{0, 0}, {1, 5}, {1, 9}, {2, 9}};
    for (const double slope : monotoneSlopes(points)) EXPECT_TRUE(std::isfinite(slope));
    EXPECT_EQ(monotonePath(points).currentPosition(), points.back());
}

}  // namespace
}  // namespace qv::design::charts
