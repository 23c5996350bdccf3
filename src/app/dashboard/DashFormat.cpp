#include "app/dashboard/DashFormat.h"

#include <cmath>

#include "core/text/Format.h"
#include "core/text/UnitConstants.h"

namespace qv::app::pages {

namespace {
// 2^63: the first double past the signed 64-bit range.
constexpr double kWholeLimit = 9223372036854775808.0;

double toFahrenheit(double celsius) { return celsius * 9 / 5 + 32; }
}  // namespace

std::optional<std::int64_t> wholeNumber(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double truncated = std::trunc(value);
    if (truncated >= kWholeLimit || truncated < -kWholeLimit) return std::nullopt;
    return static_cast<std::int64_t>(truncated);
}

std::optional<std::int64_t> roundedWhole(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    return wholeNumber(std::round(value));
}

std::string wholeText(double value) {
    const auto whole = wholeNumber(value);
    return whole ? std::to_string(*whole) : std::string(kMissing);
}

std::string formatNumberWithSuffix(double value, const std::string& suffix) { return formatNumber(value) + suffix; }

std::string distanceText(std::optional<double> miles, UnitChoice units) {
    if (!miles) return std::string(kMissing);
    return formatNumber(units.metric ? *miles * kKmPerMile : *miles) + (units.metric ? " km" : " mi");
}

std::string temperatureText(std::optional<double> celsius, UnitChoice units) {
    if (!celsius) return std::string(kMissing);
    return formatNumber(units.fahrenheit ? toFahrenheit(*celsius) : *celsius) + (units.fahrenheit ? " °F" : " °C");
}

std::string shortTemperature(double celsius, UnitChoice units) {
    return formatNumber(units.fahrenheit ? toFahrenheit(celsius) : celsius) + "°";
}

std::string speedText(std::optional<double> mph, UnitChoice units) {
    if (!mph) return std::string(kMissing);
    return units.metric ? formatNumber(*mph * kKmPerMile) + " km/h" : formatNumber(*mph) + " mph";
}

}  // namespace qv::app::pages
