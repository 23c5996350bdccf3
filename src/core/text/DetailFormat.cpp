#include "core/text/DetailFormat.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>

#include "core/text/IcuText.h"
#include "core/text/KeptFormatters.h"

namespace qv {
namespace {

using icutext::localeOf;
using icutext::utf8;
using icutext::zoneOf;

constexpr double kMsPerMinute = 60000.0;

// Era, year and (optionally) day of year of an instant in the locale's calendar.
struct CalendarDay {
    int era = 0;
    int year = 0;
    int dayOfYear = 0;
    bool ok = false;
};

CalendarDay calendarDay(double ms, const icu::Locale& locale, const icu::TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(zone, locale, status));
    if (U_FAILURE(status)) return {};
    calendar->setTime(ms, status);
    CalendarDay day;
    day.era = calendar->get(UCAL_ERA, status);
    day.year = calendar->get(UCAL_EXTENDED_YEAR, status);
    day.dayOfYear = calendar->get(UCAL_DAY_OF_YEAR, status);
    day.ok = U_SUCCESS(status);
    return day;
}

std::optional<std::string> formatSkeleton(double ms, const char* skeleton, const FormatContext& context) {
    const icu::SimpleDateFormat* format = icutext::keptDateFormat(skeleton, context);
    if (!format) return std::nullopt;
    icu::UnicodeString out;
    format->format(ms, out);
    return utf8(out);
}

bool allowedBesideDigits(UChar32 c) {
    switch (c) {
        case ',':
        case '.':
        case '+':
        case '-':
        case 0x2212:
        case '\'':
        case 0x202F:
        case 0x00A0:
            return true;
        default:
            return false;
    }
}

}  // namespace

ValueAndUnit splitValueAndUnit(std::string_view text) {
    const auto space = text.find(' ');
    if (space == std::string_view::npos) return {std::string(text), std::nullopt};
    const icu::UnicodeString head =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(space)));
    bool numeral = false;
    for (int32_t i = 0; i < head.length(); i = head.moveIndex32(i, 1)) {
        const UChar32 c = head.char32At(i);
        if (u_getNumericValue(c) != U_NO_NUMERIC_VALUE)
            numeral = true;
        else if (!allowedBesideDigits(c))
            return {std::string(text), std::nullopt};
    }
    if (!numeral) return {std::string(text), std::nullopt};
    return {std::string(text.substr(0, space)), std::string(text.substr(space + 1))};
}

std::optional<std::string> formatDayHeading(std::optional<double> ms, const FormatContext& context) {
    if (!ms || !std::isfinite(*ms)) return std::nullopt;
    const icu::Locale locale = localeOf(context);
    const auto zone = zoneOf(context);
    const CalendarDay day = calendarDay(*ms, locale, *zone);
    const CalendarDay today = calendarDay(resolvedNowMs(context), locale, *zone);
    const bool sameYear = day.ok && today.ok && day.era == today.era && day.year == today.year;
    return formatSkeleton(*ms, sameYear ? "EEEMMMd" : "yEEEMMMd", context);
}

std::optional<std::string> formatTimeRange(std::optional<double> ms, std::optional<double> referenceMs,
                                           const FormatContext& context) {
    if (!ms || !std::isfinite(*ms)) return std::nullopt;
    const icu::Locale locale = localeOf(context);
    const auto zone = zoneOf(context);
    if (referenceMs && std::isfinite(*referenceMs)) {
        const CalendarDay a = calendarDay(*ms, locale, *zone);
        const CalendarDay b = calendarDay(*referenceMs, locale, *zone);
        const bool sameDay = a.ok && b.ok && a.era == b.era && a.year == b.year && a.dayOfYear == b.dayOfYear;
        if (!sameDay) return formatSkeleton(*ms, "MMMdjm", context);
    }
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
    if (!format) return std::nullopt;
    format->setTimeZone(*zone);
    icu::UnicodeString out;
    format->format(*ms, out);
    return utf8(out);
}

std::optional<std::string> formatDurationMinutes(std::optional<double> ms) {
    if (!ms || !std::isfinite(*ms) || *ms <= 0) return std::nullopt;
    const double rounded = std::round(*ms / kMsPerMinute);  // halves away from zero
    const std::int64_t minutes =
        rounded >= 9.2e18 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(rounded);
    if (minutes < 60) return std::to_string(minutes) + "m";
    return std::to_string(minutes / 60) + "h " + std::to_string(minutes % 60) + "m";
}

std::optional<std::vector<TempReading>> tempTrioReadings(std::optional<std::string> battery,
                                                         std::optional<std::string> outside,
                                                         std::optional<std::string> cabin) {
    std::vector<TempReading> readings;
    if (battery) readings.push_back({"Battery", std::move(*battery), "battery.75percent"});
    if (outside) readings.push_back({"Outside", std::move(*outside), "sun.max.fill"});
    if (cabin) readings.push_back({"Cabin", std::move(*cabin), "car.fill"});
    if (readings.empty()) return std::nullopt;
    return readings;
}

std::string siteSymbol(std::optional<std::string_view> type) {
    if (type == "home") return "house.fill";
    if (type == "supercharger") return "bolt.fill";
    if (type == "work") return "briefcase.fill";
    if (type == "public") return "ev.charger.fill";
    return "bolt.car.fill";
}

std::string shortestDecimal(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

bool routeEndHasMapLink(const RouteEnd& end) {
    if (!end.place || !end.lat || !end.lon) return false;
    if (!std::isfinite(*end.lat) || !std::isfinite(*end.lon)) return false;
    return !(*end.lat == 0 && *end.lon == 0);
}

std::optional<std::string> routeEndMapAddress(const RouteEnd& end, std::string_view base) {
    if (!routeEndHasMapLink(end)) return std::nullopt;
    return std::string(base) + "/?q=" + shortestDecimal(*end.lat) + "," + shortestDecimal(*end.lon);
}

std::string routeEndAccessibleLabel(const RouteEnd& end) {
    std::string label = end.word;
    for (const auto* part : {&end.time, &end.place}) {
        if (!*part) continue;
        if (!label.empty()) label += ", ";
        label += **part;
    }
    return label;
}

}  // namespace qv
