// Thinning a large series for painting keeps every extreme, the first and
// last point of each column, and the gaps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "app/charts/SeriesReduction.h"

namespace qv::design::charts {
namespace {

SeriesData noisySeries(std::size_t count, unsigned seed) {
    SeriesData data;
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 5);
    double level = 50;
    for (std::size_t i = 0; i < count; ++i) {
        data.t.push_back(static_cast<double>(i));
        data.v.push_back(level += noise(random));
    }
    return data;
}

TEST(SeriesReduction, KeepsEveryColumnsExtremesAndEnds) {
    const SeriesData data = noisySeries(100'000, 3);
    constexpr int kColumns = 1200;
    const Domain time{0, 99'999};
    const ReducedSeries reduced = reduceSeries(data, time, kColumns);
    ASSERT_EQ(reduced.runs.size(), 1u);
    const ReducedRun& run = reduced.runs.front();
    EXPECT_LE(run.t.size(), 4u * kColumns);
    EXPECT_TRUE(std::is_sorted(run.t.begin(), run.t.end()));

    // Column by column, the reduction holds the same first, last, lowest and highest value.
    const LinearMap toColumn(time, 0, kColumns);
    const auto columnOf = [&](double t) {
        return std::clamp(static_cast<int>(std::floor(toColumn.toPixel(t))), 0, kColumns - 1);
    };
    struct Column {
        double first = NAN, last = NAN, lo = INFINITY, hi = -INFINITY;
    };
    const auto summarise = [&](const std::vector<double>& t, const std::vector<double>& v) {
        std::vector<Column> columns(kColumns);
        for (std::size_t i = 0; i < t.size(); ++i) {
            Column& column = columns[static_cast<std::size_t>(columnOf(t[i]))];
            if (std::isnan(column.first)) column.first = v[i];
            column.last = v[i];
            column.lo = std::min(column.lo, v[i]);
            column.hi = std::max(column.hi, v[i]);
        }
        return columns;
    };
    const auto full = summarise(data.t, data.v);
    const auto thin = summarise(run.t, run.v);
    for (int c = 0; c < kColumns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        EXPECT_EQ(thin[i].first, full[i].first) << c;
        EXPECT_EQ(thin[i].last, full[i].last) << c;
        EXPECT_EQ(thin[i].lo, full[i].lo) << c;
        EXPECT_EQ(thin[i].hi, full[i].hi) << c;
    }
}

TEST(SeriesReduction, KeepsTheBandsOuterEnds) {
    SeriesData data = noisySeries(10'000, 5);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data.lo.push_back(data.v[i] - 1 - static_cast<double>(i % 7));
        data.hi.push_back(data.v[i] + 1 + static_cast<double>(i % 11));
    }
    const ReducedSeries reduced = reduceSeries(data, {0, 9'999}, 100);
    const ReducedRun& run = reduced.runs.front();
    ASSERT_EQ(run.lo.size(), run.t.size());
    EXPECT_EQ(*std::min_element(run.lo.begin(), run.lo.end()), *std::min_element(data.lo.begin(), data.lo.end()));
    EXPECT_EQ(*std::max_element(run.hi.begin(), run.hi.end()), *std::max_element(data.hi.begin(), data.hi.end()));
}

TEST(SeriesReduction, ValuesThatAreNotFiniteMakeGaps) {
    struct Case {
        std::vector<double> values;
        std::size_t runs;
        std::size_t points;
    };
    const Case cases[] = {
        {{1, 2, NAN, 3, 4}, 2, 4},
        {{INFINITY, 1, 2, -INFINITY}, 1, 2},  // never a line to the edge
        {{NAN, NAN}, 0, 0},
        {{}, 0, 0},
        {{7}, 1, 1},
    };
    for (const Case& c : cases) {
        SeriesData data;
        for (std::size_t i = 0; i < c.values.size(); ++i) data.t.push_back(static_cast<double>(i));
        data.v = c.values;
        const ReducedSeries reduced = reduceSeries(data, {0, 10}, 100);
        EXPECT_EQ(reduced.runs.size(), c.runs);
        EXPECT_EQ(reduced.pointCount(), c.points);
        for (const ReducedRun& run : reduced.runs)
            for (const double v : run.v) EXPECT_TRUE(std::isfinite(v));
    }
    // Thinned too: the gap survives the columns.
    SeriesData big = noisySeries(50'000, 9);
    big.v[25'000] = NAN;
    EXPECT_EQ(reduceSeries(big, {0, 49'999}, 300).runs.size(), 2u);
}

}  // namespace
}  // namespace qv::design::charts
