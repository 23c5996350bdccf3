#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/geo/RouteMetric.h"

namespace qv::geo {
namespace {

TEST(RouteMetric, BandsAtTheirEdges) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        RouteMetric metric;
        std::optional<double> value;
        int band;
    };
    const Case cases[] = {
        {RouteMetric::wh, std::nullopt, 5},
        {RouteMetric::wh, nan, 5},
        {RouteMetric::wh, inf, 5},
        {RouteMetric::wh, -0.1, 0},
        {RouteMetric::wh, 0, 1},
        {RouteMetric::wh, 150, 2},  // a threshold belongs to the band above it
        {RouteMetric::wh, 299.9, 3},
        {RouteMetric::wh, 300, 4},
        {RouteMetric::power, -12, 0},
        {RouteMetric::power, 0, 1},
        {RouteMetric::soc, 80, 4},
        {RouteMetric::soc, 19.9, 0},
        {RouteMetric::speed, 18.6, 0},  // 29.93 km/h: the band rule works in km/h
        {RouteMetric::speed, 18.7, 1},  // 30.09 km/h
        {RouteMetric::outside, -3, 0},
        {RouteMetric::pack, 45, 4},
        {RouteMetric::pack, nan, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(band(c.metric, c.value), c.band) << rawValue(c.metric) << " " << c.value.value_or(-999);
}

TEST(RouteMetric, RawValuesAreExact) {
    for (auto metric : kAllRouteMetrics) EXPECT_EQ(routeMetricFromRaw(rawValue(metric)), metric);
    EXPECT_FALSE(routeMetricFromRaw("Speed"));
    EXPECT_FALSE(routeMetricFromRaw(""));
    EXPECT_FALSE(routeMetricFromRaw("wh "));
}

TEST(RouteMetric, HuesRunTheWayOfTheMetric) {
    EXPECT_EQ(bandHue(RouteMetric::soc, 0), BandHue::red);
    EXPECT_EQ(bandHue(RouteMetric::soc, 4), BandHue::blue);
    EXPECT_EQ(bandHue(RouteMetric::wh, 0), BandHue::blue);
    EXPECT_EQ(bandHue(RouteMetric::outside, 1), BandHue::teal);
    for (auto metric : kAllRouteMetrics) EXPECT_EQ(bandHue(metric, 5), BandHue::gray);
    EXPECT_EQ(bandHue(RouteMetric::wh, 9), BandHue::gray);
}

TEST(RouteMetric, TitlesAndLabelsFollowTheUnits) {
    EXPECT_EQ(metricTitle(RouteMetric::wh, false), "Est. Wh/mi");
    EXPECT_EQ(metricUnitTitle(RouteMetric::pack, true, true), "Battery temp \u00b0F");
    const auto miles = bandLabels(RouteMetric::wh, false, false);
    EXPECT_EQ(miles[1], "<241");
    EXPECT_EQ(miles[4], "483+");
    for (auto metric : kAllRouteMetrics) EXPECT_EQ(bandLabels(metric, true, false)[5], "No data");
    EXPECT_EQ(legendSpokenText(RouteMetric::soc, true, false),
              "Route colored by Battery %. Red: <20. Orange: <40. Yellow: <60. Green: <80. Blue: 80+. Gray: No data.");
    EXPECT_NE(legendSpokenText(RouteMetric::wh, false, false).find("per mile"), std::string::npos);
}

}  // namespace
}  // namespace qv::geo
