#include "app/services/intents/SpokenUnits.h"

#include <unicode/measfmt.h>
#include <unicode/measunit.h>
#include <unicode/measure.h>
#include <unicode/reldatefmt.h>

#include <cmath>
#include <memory>

#include "app/services/intents/IntentTypes.h"
#include "core/model/Derived.h"
#include "core/model/Lenient.h"
#include "core/text/Format.h"
#include "core/text/UnitConstants.h"

namespace qv::app::intents {
namespace {

constexpr double kLowestCelsius = 15;
constexpr double kHighestCelsius = 28;
constexpr double kPsiPerBar = 14.5038;
constexpr double kKpaPerBar = 100;

std::string utf8Of(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::Locale localeFor(const FormatContext& context) {
    return icu::Locale::createFromName(resolvedLocaleId(context).c_str());
}

double fahrenheitToCelsius(double value) { return (value - 32) * 5 / 9; }

bool withinClimateRange(double celsius) { return celsius >= kLowestCelsius && celsius <= kHighestCelsius; }

// A whole number with the locale's grouping, "—" when it does not fit.
std::string wholeText(double value, const FormatContext& context) {
    return formatNumber(std::round(value), 0, context);
}

}  // namespace

IntentUnits intentUnits(const ServerSettings* settings) {
    IntentUnits units;
    if (!settings) return units;
    units.metric = settings->units_distance == "km";
    units.celsius = settings->units_temp == "C";
    if (settings->units_pressure == "bar" || settings->units_pressure == "kPa")
        units.pressureUnit = *settings->units_pressure;
    return units;
}

SpokenValue spokenDistance(bool metric, double miles, const FormatContext& context) {
    const double value = metric ? miles * kKmPerMile : miles;
    SpokenValue out;
    out.shown = formatNumber(value, std::nullopt, context) + (metric ? " km" : " mi");
    UErrorCode status = U_ZERO_ERROR;
    icu::MeasureFormat format(localeFor(context), UMEASFMT_WIDTH_WIDE, status);
    std::unique_ptr<icu::MeasureUnit> unit(metric ? icu::MeasureUnit::createKilometer(status)
                                                  : icu::MeasureUnit::createMile(status));
    if (U_SUCCESS(status) && std::isfinite(value)) {
        icu::UnicodeString text;
        icu::FieldPosition position;
        const icu::Measure amount(icu::Formattable(std::round(value)), unit.release(), status);
        format.formatMeasures(&amount, 1, text, position, status);
        if (U_SUCCESS(status)) out.spoken = utf8Of(text);
    }
    if (out.spoken.empty()) out.spoken = wholeText(value, context) + (metric ? " kilometers" : " miles");
    return out;
}

std::string spokenSpeed(bool metric, double mph, const FormatContext& context) {
    return wholeText(metric ? mph * kKmPerMile : mph, context) + (metric ? " km/h" : " mph");
}

SpokenValue spokenTemperature(bool celsius, double degreesC, const FormatContext& context) {
    const double value = celsius ? std::round(degreesC * 2) / 2 : std::round(degreesC * 9 / 5 + 32);
    const std::string number = formatNumber(value, std::nullopt, context);
    return {number + " degrees", number + " \u00B0" + (celsius ? "C" : "F")};
}

std::string spokenList(const std::vector<std::string>& items) {
    if (items.empty()) return {};
    std::string out = items.front();
    for (std::size_t i = 1; i < items.size(); ++i) out += (i + 1 == items.size() ? " and " : ", ") + items[i];
    return out;
}

std::string spokenPercent(double value) {
    const auto whole = roundedInt64(value);
    return (whole ? std::to_string(*whole) : std::string(kMissing)) + " percent";
}

std::string spokenChargeLevel(std::optional<double> level, std::optional<double> limit) {
    if (!level) return {};
    std::string out = "It's at " + spokenPercent(*level);
    if (limit) out += ", with the limit at " + spokenPercent(*limit);
    return out + ".";
}

std::string spokenSentence(const std::string& text) {
    constexpr const char* kBlank = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(kBlank);
    if (first == std::string::npos) return ".";
    const std::string trimmed = text.substr(first, text.find_last_not_of(kBlank) - first + 1);
    const char last = trimmed.back();
    return last == '.' || last == '!' || last == '?' ? trimmed : trimmed + ".";
}

std::string pressureText(const std::string& unit, double bar, const FormatContext& context) {
    if (unit == "psi") return wholeText(bar * kPsiPerBar, context);
    if (unit == "kPa") return wholeText(bar * kKpaPerBar, context);
    return formatFixed(bar, 1);
}

ClimateTemperature climateTemperature(double value, bool celsius) {
    if (std::isfinite(value)) {
        const auto tenths = [](double degreesC) { return std::round(degreesC * 10) / 10; };
        const double shown = celsius ? value : fahrenheitToCelsius(value);
        const double other = celsius ? fahrenheitToCelsius(value) : value;
        if (withinClimateRange(shown)) return {tenths(shown), celsius};
        if (withinClimateRange(other)) return {tenths(other), !celsius};
    }
    throw IntentError(celsius ? "Pick a temperature between 15 and 28 degrees."
                              : "Pick a temperature between 59 and 82 degrees.");
}

std::string relativeAgo(double ms, bool abbreviated, const FormatContext& context) {
    const double seconds = (resolvedNowMs(context) - ms) / 1000;
    if (!std::isfinite(seconds)) return {};
    if (seconds < 60) return "just now";
    struct Step {
        double length;
        UDateRelativeUnit unit;
    };
    constexpr double kMinute = 60, kHour = 3600, kDay = 86400;
    const Step steps[] = {{365 * kDay, UDAT_RELATIVE_YEARS}, {30 * kDay, UDAT_RELATIVE_MONTHS},
                          {7 * kDay, UDAT_RELATIVE_WEEKS},   {kDay, UDAT_RELATIVE_DAYS},
                          {kHour, UDAT_RELATIVE_HOURS},      {kMinute, UDAT_RELATIVE_MINUTES}};
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter format(localeFor(context), nullptr, abbreviated ? UDAT_STYLE_SHORT : UDAT_STYLE_LONG,
                                          UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status)) return {};
    for (const Step& step : steps) {
        if (seconds < step.length) continue;
        icu::UnicodeString text;
        format.format(std::trunc(seconds / step.length), UDAT_DIRECTION_LAST, step.unit, text, status);
        return U_SUCCESS(status) ? utf8Of(text) : std::string();
    }
    return {};
}

std::string durationText(double minutes, bool abbreviated, const FormatContext& context) {
    const double whole = std::round(minutes);
    if (!std::isfinite(whole) || whole < 0) return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::MeasureFormat format(localeFor(context), abbreviated ? UMEASFMT_WIDTH_SHORT : UMEASFMT_WIDTH_WIDE, status);
    if (U_FAILURE(status)) return {};
    std::vector<icu::Measure> measures;
    const double hours = std::floor(whole / 60);
    const double rest = whole - hours * 60;
    if (whole >= 60) measures.emplace_back(icu::Formattable(hours), icu::MeasureUnit::createHour(status), status);
    if (whole < 60 || rest > 0)
        measures.emplace_back(icu::Formattable(whole >= 60 ? rest : whole), icu::MeasureUnit::createMinute(status),
                              status);
    if (U_FAILURE(status)) return {};
    icu::UnicodeString text;
    icu::FieldPosition position;
    format.formatMeasures(measures.data(), static_cast<int32_t>(measures.size()), text, position, status);
    return U_SUCCESS(status) ? utf8Of(text) : std::string();
}

}  // namespace qv::app::intents
