#include "core/geo/RouteMetric.h"

#include <cmath>

#include "core/text/UnitConstants.h"

namespace qv::geo {

namespace {

struct MetricRow {
    RouteMetric metric;
    const char* raw;
    std::array<double, 4> thresholds;  // unused by `wh`, whose first band is "below 0"
};

constexpr MetricRow kRows[] = {
    {RouteMetric::wh, "wh", {0, 150, 220, 300}},        {RouteMetric::speed, "speed", {30, 50, 90, 120}},
    {RouteMetric::power, "power", {0, 20, 40, 80}},     {RouteMetric::soc, "soc", {20, 40, 60, 80}},
    {RouteMetric::outside, "outside", {0, 10, 20, 30}}, {RouteMetric::pack, "pack", {15, 25, 35, 45}},
};

const MetricRow& row(RouteMetric metric) { return kRows[static_cast<int>(metric)]; }

}  // namespace

std::optional<RouteMetric> routeMetricFromRaw(std::string_view raw) {
    for (const auto& r : kRows)
        if (raw == r.raw) return r.metric;
    return std::nullopt;
}

std::string rawValue(RouteMetric metric) { return row(metric).raw; }

std::string metricTitle(RouteMetric metric, bool km) {
    switch (metric) {
        case RouteMetric::wh:
            return km ? "Est. Wh/km" : "Est. Wh/mi";
        case RouteMetric::speed:
            return "Speed";
        case RouteMetric::power:
            return "Power";
        case RouteMetric::soc:
            return "Battery level";
        case RouteMetric::outside:
            return "Outside temp";
        case RouteMetric::pack:
            return "Battery temp";
    }
    return {};
}

std::string metricUnitTitle(RouteMetric metric, bool km, bool fahrenheit) {
    const std::string degrees = fahrenheit ? "\u00b0F" : "\u00b0C";
    switch (metric) {
        case RouteMetric::wh:
            return metricTitle(metric, km);
        case RouteMetric::speed:
            return km ? "Speed km/h" : "Speed mph";
        case RouteMetric::power:
            return "Power kW";
        case RouteMetric::soc:
            return "Battery %";
        case RouteMetric::outside:
            return "Outside " + degrees;
        case RouteMetric::pack:
            return "Battery temp " + degrees;
    }
    return {};
}

int band(RouteMetric metric, std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return kNoDataBand;
    const double compared = metric == RouteMetric::speed ? *value * kKmPerMile : *value;
    const auto& t = row(metric).thresholds;
    for (int i = 0; i < 4; ++i)
        if (compared < t[i]) return i;
    return 4;
}

BandHue bandHue(RouteMetric metric, int band) {
    using enum BandHue;
    static constexpr std::array<BandHue, 5> kDefault{blue, green, yellow, orange, red};
    static constexpr std::array<BandHue, 5> kCharge{red, orange, yellow, green, blue};
    static constexpr std::array<BandHue, 5> kTemperature{blue, teal, green, orange, red};
    if (band < 0 || band > 4) return gray;
    switch (metric) {
        case RouteMetric::soc:
            return kCharge[band];
        case RouteMetric::outside:
        case RouteMetric::pack:
            return kTemperature[band];
        default:
            return kDefault[band];
    }
}

std::string hueName(BandHue hue) {
    switch (hue) {
        case BandHue::blue:
            return "Blue";
        case BandHue::green:
            return "Green";
        case BandHue::yellow:
            return "Yellow";
        case BandHue::orange:
            return "Orange";
        case BandHue::red:
            return "Red";
        case BandHue::teal:
            return "Teal";
        case BandHue::gray:
            return "Gray";
    }
    return {};
}

std::array<std::string, 6> bandLabels(RouteMetric metric, bool km, bool fahrenheit) {
    // The mile, mph and Fahrenheit labels are the thresholds converted and rounded.
    switch (metric) {
        case RouteMetric::wh:
            return km ? std::array<std::string, 6>{"Regen", "<150", "<220", "<300", "300+", "No data"}
                      : std::array<std::string, 6>{"Regen", "<241", "<354", "<483", "483+", "No data"};
        case RouteMetric::speed:
            return km ? std::array<std::string, 6>{"<30", "<50", "<90", "<120", "120+", "No data"}
                      : std::array<std::string, 6>{"<19", "<31", "<56", "<75", "75+", "No data"};
        case RouteMetric::power:
            return {"Regen", "<20", "<40", "<80", "80+", "No data"};
        case RouteMetric::soc:
            return {"<20", "<40", "<60", "<80", "80+", "No data"};
        case RouteMetric::outside:
            return fahrenheit ? std::array<std::string, 6>{"<32", "<50", "<68", "<86", "86+", "No data"}
                              : std::array<std::string, 6>{"<0", "<10", "<20", "<30", "30+", "No data"};
        case RouteMetric::pack:
            return fahrenheit ? std::array<std::string, 6>{"<59", "<77", "<95", "<113", "113+", "No data"}
                              : std::array<std::string, 6>{"<15", "<25", "<35", "<45", "45+", "No data"};
    }
    return {};
}

std::string legendSpokenText(RouteMetric metric, bool km, bool fahrenheit) {
    if (metric == RouteMetric::wh) {
        return std::string("Estimated consumption in watt hours per ") + (km ? "kilometre" : "mile") +
               ". Blue: regeneration. Green: below " + (km ? "150" : "241") + ". Yellow: below " +
               (km ? "220" : "354") + ". Orange: below " + (km ? "300" : "483") +
               ". Red: higher. Gray: no fresh data or stationary.";
    }
    const auto labels = bandLabels(metric, km, fahrenheit);
    std::string text = "Route colored by " + metricUnitTitle(metric, km, fahrenheit) + ". ";
    for (int i = 0; i < 6; ++i) {
        if (i > 0) text += ". ";
        text += hueName(bandHue(metric, i)) + ": " + labels[i];
    }
    return text + ".";
}

}  // namespace qv::geo
