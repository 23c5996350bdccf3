// The point a cursor marks, and where its chip sits.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "app/charts/ChipPlacement.h"
#include "app/charts/NearestPoint.h"

namespace qv::design::charts {
namespace {

SeriesData series(std::vector<double> t, std::vector<double> v) { return {std::move(t), std::move(v), {}, {}}; }

TEST(NearestPoint, PicksBetweenAndBeyondPoints) {
    const SeriesData data = series({10, 20, 30, 40, 50}, {1, 2, NAN, 4, 5});
    struct Case {
        double cursor;
        std::optional<std::size_t> index;
    };
    const Case cases[] = {
        {12, 0},   {18, 1},  {15, 0},  // halfway: the earlier point
        {-100, 0}, {999, 4},           // beyond the ends: the first and the last
        {30, 1},                       // the nearest has no value: skipped; 20 and 40 tie, the earlier wins
        {31, 3},   {45, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nearestIndexByWalk(data, c.cursor), c.index) << c.cursor;
        EXPECT_EQ(nearestIndex(data, c.cursor, true), c.index) << c.cursor;
    }
    EXPECT_FALSE(nearestIndex(series({1, 2}, {NAN, NAN}), 1, true));
    EXPECT_FALSE(nearestIndex(series({}, {}), 1, true));
}

TEST(NearestPoint, HalvingAgreesWithTheWalk) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> step(0, 3);  // repeated instants included
    std::bernoulli_distribution missing(0.2);
    SeriesData data;
    double t = 0;
    for (int i = 0; i < 2000; ++i) {
        data.t.push_back(t += step(random));
        data.v.push_back(missing(random) ? NAN : i);
    }
    std::uniform_real_distribution<double> cursor(-10, t + 10);
    for (int trial = 0; trial < 2000; ++trial) {
        const double at = trial % 3 == 0 ? std::round(cursor(random)) + 0.5 : cursor(random);
        ASSERT_EQ(nearestIndex(data, at, true), nearestIndexByWalk(data, at)) << at;
    }
}

TEST(ChipPlacement, KeepsTheChipInsideThePlot) {
    const QRectF plot(20, 10, 200, 100);  // x from 20 to 220
    struct Case {
        double x, width, centre;
    };
    const Case cases[] = {
        {120, 60, 120},                  // room either side: centred on x
        {25, 60, 50},                    // near the left edge: its left edge on the plot's
        {-40, 60, 50},  {215, 60, 190},  // near the right edge: its right edge on the plot's
        {120, 260, 90},                  // wider than the plot: the right edge wins, overhanging left
        {5, 0, 20},                      // not measured yet: centred on x, clamped to the plot
    };
    for (const Case& c : cases) {
        const QPointF centre = chipCentre(c.x, plot, c.width, 9);
        EXPECT_DOUBLE_EQ(centre.x(), c.centre) << c.x << " " << c.width;
        EXPECT_DOUBLE_EQ(centre.y(), 19);
    }
}

TEST(ChipPlacement, SmallWidthChangesDoNotMoveTheChip) {
    MeasuredWidth width;
    EXPECT_TRUE(width.update(80));
    EXPECT_FALSE(width.update(80.5));
    EXPECT_FALSE(width.update(79.5));
    EXPECT_EQ(width.value(), 80);
    EXPECT_TRUE(width.update(80.6));
    EXPECT_EQ(width.value(), 80.6);
}

}  // namespace
}  // namespace qv::design::charts
