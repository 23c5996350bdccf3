// Value scales: the mapping between values and pixels, automatic domains,
// readable ticks, and the rescaling of a second series.

#include <gtest/gtest.h>

#include <QTimeZone>
#include <cmath>
#include <limits>

#include "app/charts/ChartScale.h"
#include "app/charts/TimeTicks.h"

namespace qv::design::charts {
namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(ChartScale, MapsValuesToPixelsAndBack) {
    struct Case {
        Domain domain;
        double start, end;
        double value, pixel;
    };
    const Case cases[] = {
        {{0, 100}, 0, 200, 50, 100},   {{0, 100}, 200, 0, 25, 150},  // a y axis: larger values higher up
        {{-10, 10}, 10, 110, -10, 10},                               // negative values
        {{20, 80}, 0, 600, 100, 800},                                // outside the domain extrapolates
        {{5, 5}, 0, 100, 5, 50},                                     // no width: the middle, never a division by zero
        {{5, 5}, 0, 100, 1e9, 50},
    };
    for (const Case& c : cases) {
        const LinearMap map(c.domain, c.start, c.end);
        EXPECT_DOUBLE_EQ(map.toPixel(c.value), c.pixel) << c.domain.lo << ".." << c.domain.hi << " @" << c.value;
        if (c.domain.span() != 0) {
            EXPECT_DOUBLE_EQ(map.toValue(c.pixel), c.value);
        }
    }
    EXPECT_EQ(LinearMap({5, 5}, 0, 100).toValue(17), 5);
}

TEST(ChartScale, NiceTicksAndFittedDomains) {
    struct Case {
        Domain extent;
        int desired;
        bool includeZero;
        Domain fitted;
        std::vector<double> ticks;  // of the fitted domain
    };
    const Case cases[] = {
        {{3, 97}, 5, false, {0, 100}, {0, 20, 40, 60, 80, 100}},
        {{62.3, 64.1}, 5, false, {62, 64.5}, {62, 62.5, 63, 63.5, 64, 64.5}},  // zero stays out
        {{62.3, 64.1}, 3, true, {0, 80}, {0, 20, 40, 60, 80}},
        {{-12, 30}, 5, false, {-20, 30}, {-20, -10, 0, 10, 20, 30}},  // negative values
        {{41, 41}, 5, false, {40, 42}, {40, 40.5, 41, 41.5, 42}},     // all equal: room either side
        {{-0.004, 0.013}, 3, false, {-0.005, 0.015}, {-0.005, 0, 0.005, 0.01, 0.015}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.extent.lo << ".." << c.extent.hi);
        const Domain fitted = fittedDomain(c.extent, c.desired, c.includeZero);
        EXPECT_NEAR(fitted.lo, c.fitted.lo, 1e-9);
        EXPECT_NEAR(fitted.hi, c.fitted.hi, 1e-9);
        const auto ticks = niceTicks(fitted, c.desired);
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
    }
    EXPECT_EQ(fittedDomain(std::nullopt, 5), (Domain{0, 1}));
}

TEST(ChartScale, ExtentsSkipValuesThatAreNotFinite) {
    const double values[] = {kNan, 3, INFINITY, -2, -INFINITY, 7};
    EXPECT_EQ(finiteExtent(values), (Domain{-2, 7}));
    const double nothing[] = {kNan, INFINITY};
    EXPECT_FALSE(finiteExtent(nothing));
}

TEST(ChartScale, SparklinePaddingAndEvenTicks) {
    const Domain padded = paddedDomain({2.9, 3.2});
    EXPECT_NEAR(padded.lo, 2.88, 1e-12);
    EXPECT_NEAR(padded.hi, 3.22, 1e-12);
    EXPECT_EQ(paddedDomain({41, 41}), (Domain{40, 42}));
    EXPECT_EQ(evenTicks(0, 100, 5), (std::vector<double>{0, 25, 50, 75, 100}));
    EXPECT_EQ(evenTicks(10, 20, 3), (std::vector<double>{10, 15, 20}));
    EXPECT_EQ(evenTicks(10, 20, 1), (std::vector<double>{10}));
}

TEST(ChartScale, RescalesASecondSeriesWithoutDividingByZero) {
    // Battery 30…100 % onto a power axis of 0…11 kW.
    EXPECT_DOUBLE_EQ(rescale(100, {30, 100}, {0, 11}), 11);
    EXPECT_DOUBLE_EQ(rescale(30, {30, 100}, {0, 11}), 0);
    EXPECT_DOUBLE_EQ(rescale(65, {30, 100}, {0, 11}), 5.5);
    // A state of charge above 100 everywhere makes the source range empty:
    // the value sits on the floor instead of dividing by zero.
    EXPECT_DOUBLE_EQ(rescale(104, {100, 100}, {0, 11}), 0);
    EXPECT_TRUE(std::isfinite(rescale(104, {104, 100}, {0, 11})));
}

TEST(TimeTicks, RoundInstantsForTheSpan) {
    const QTimeZone utc = QTimeZone::utc();
    constexpr double kMay1 = 1714521600;  // 2024-05-01 00:00 UTC
    struct Case {
        Domain domain;
        int desired;
        TimeStep step;
        double first;
        std::size_t count;
    };
    const Case cases[] = {
        {{kMay1 + 600, kMay1 + 600 + 86400}, 6, {TimeStep::Unit::Hour, 6}, kMay1 + 6 * 3600, 4},
        {{kMay1 + 37, kMay1 + 3600}, 4, {TimeStep::Unit::Minute, 15}, kMay1 + 900, 4},
        {{kMay1 + 3600, kMay1 + 7 * 86400}, 6, {TimeStep::Unit::Day, 2}, 0, 3},
        {{kMay1, kMay1 + 365 * 86400.0}, 4, {TimeStep::Unit::Month, 6}, kMay1 + 61 * 86400.0, 2},
    };
    for (const Case& c : cases) {
        const TimeTicks ticks = timeTicks(c.domain, c.desired, utc);
        EXPECT_EQ(ticks.step, c.step) << c.domain.span();
        ASSERT_FALSE(ticks.values.empty());
        if (c.first != 0) {
            EXPECT_EQ(ticks.values.front(), c.first);
        }
        EXPECT_EQ(ticks.values.size(), c.count) << c.domain.span();
        for (const double tick : ticks.values) {
            EXPECT_GE(tick, c.domain.lo);
            EXPECT_LE(tick, c.domain.hi);
        }
    }
    EXPECT_TRUE(timeTicks({kMay1, kMay1}, 4, utc).values.empty());
    EXPECT_TRUE(timeTicks({kNan, kMay1}, 4, utc).values.empty());
}

}  // namespace
}  // namespace qv::design::charts
