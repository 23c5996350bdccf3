#pragma once
// The metric that colours a route: its names, its six bands (0 to 4 by the
// value, 5 for "no data") and the band labels of its legend. The rule always
// works in Wh/km, km/h and °C; miles and Fahrenheit change only the labels.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qv::geo {

enum class RouteMetric { wh, speed, power, soc, outside, pack };

inline constexpr std::array<RouteMetric, 6> kAllRouteMetrics = {
    RouteMetric::wh, RouteMetric::speed, RouteMetric::power, RouteMetric::soc, RouteMetric::outside, RouteMetric::pack};
inline constexpr int kNoDataBand = 5;

// Exactly the six raw values ("wh", "speed", …); anything else is no metric.
std::optional<RouteMetric> routeMetricFromRaw(std::string_view raw);
std::string rawValue(RouteMetric metric);

// The short name for pickers and the name with its unit for the legend.
std::string metricTitle(RouteMetric metric, bool km);
std::string metricUnitTitle(RouteMetric metric, bool km, bool fahrenheit);

// 0 to 4 by the value; 5 for an absent or non-finite value.
int band(RouteMetric metric, std::optional<double> value);

// The hue of a band, named as the legend speaks it; the design system owns
// the colour of each hue.
enum class BandHue { blue, green, yellow, orange, red, teal, gray };
BandHue bandHue(RouteMetric metric, int band);
std::string hueName(BandHue hue);

// The six labels of the legend, band 0 to 4 and then "No data".
std::array<std::string, 6> bandLabels(RouteMetric metric, bool km, bool fahrenheit);
// The legend read out as one sentence.
std::string legendSpokenText(RouteMetric metric, bool km, bool fahrenheit);

}  // namespace qv::geo
