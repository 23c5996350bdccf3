#include "core/text/DateText.h"

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>

#include <cmath>
#include <memory>
#include <string_view>

#include "core/text/Format.h"
#include "core/text/IcuText.h"
#include "core/text/KeptFormatters.h"

namespace qv {
namespace {

std::string formatFields(std::optional<double> ms, std::string_view skeleton, const FormatContext& context,
                         bool exactHourDigits = false) {
    if (!ms || !std::isfinite(*ms)) return std::string(kMissing);
    const icu::SimpleDateFormat* format = icutext::keptDateFormat(skeleton, context, exactHourDigits);
    if (!format) return std::string(kMissing);
    icu::UnicodeString out;
    format->format(*ms, out);
    return icutext::utf8(out);
}

}  // namespace

std::string formatMonthDay(std::optional<double> ms, const FormatContext& context) {
    return formatFields(ms, "MMMd", context);
}

std::string formatMediumDate(std::optional<double> ms, const FormatContext& context) {
    return formatFields(ms, "yMMMd", context);
}

std::string formatWeekdayMonthDay(std::optional<double> ms, const FormatContext& context) {
    return formatFields(ms, "MMMEd", context);
}

std::string formatWeekday(std::optional<double> ms, const FormatContext& context) {
    return formatFields(ms, "EEEE", context);
}

std::string formatMonthAbbreviation(std::optional<double> ms, const FormatContext& context) {
    return formatFields(ms, "LLL", context);
}

std::string formatMonthYear(std::optional<double> ms, const FormatContext& context) {
    return formatFields(ms, "yMMMM", context);
}

std::string formatYear(std::optional<double> ms, const FormatContext& context) {
    return formatFields(ms, "y", context);
}

std::string formatDateTime(std::optional<double> ms, const FormatContext& context) {
    if (!ms || !(*ms > 0)) return std::string(kMissing);
    return formatFields(ms, "MMMdjm", context);
}

std::string formatClockTime(std::optional<double> ms, const FormatContext& context) {
    if (!ms || !(*ms > 0)) return std::string(kMissing);
    return formatFields(ms, "jms", context);
}

std::optional<std::string> formatDateSkeleton(std::optional<double> ms, std::string_view skeleton,
                                              const FormatContext& context) {
    if (!ms || !std::isfinite(*ms)) return std::nullopt;
    const icu::SimpleDateFormat* format = icutext::keptDateFormat(skeleton, context);
    if (!format) return std::nullopt;
    icu::UnicodeString out;
    format->format(*ms, out);
    return icutext::utf8(out);
}

std::string formatShortTime(std::optional<double> ms, const FormatContext& context) {
    return formatFields(ms, "jm", context);
}

std::string formatTwoDigitTime(std::optional<double> ms, const FormatContext& context) {
    return formatFields(ms, "jjmm", context, true);
}

std::string formatMonthDayTwoDigitTime(std::optional<double> ms, const FormatContext& context) {
    return formatFields(ms, "MMMdjjmm", context, true);
}

std::string formatMediumDateShortTime(std::optional<double> ms, const FormatContext& context) {
    return formatFields(ms, "yMMMdjm", context);
}

std::array<std::string, 7> weekdayShortNamesFromMonday(const FormatContext& context) {
    std::array<std::string, 7> names;
    UErrorCode status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(icutext::localeOf(context), status);
    int32_t count = 0;
    // Indexed by UCAL_SUNDAY (1) to UCAL_SATURDAY (7); index 0 is empty.
    const icu::UnicodeString* days = U_SUCCESS(status) ? symbols.getWeekdays(count, icu::DateFormatSymbols::STANDALONE,
                                                                             icu::DateFormatSymbols::SHORT)
                                                       : nullptr;
    for (int i = 0; i < 7; ++i) {
        const int index = i == 6 ? UCAL_SUNDAY : UCAL_MONDAY + i;
        names[std::size_t(i)] = days && index < count ? icutext::utf8(days[index]) : std::string(kMissing);
    }
    return names;
}

bool sameCalendarDay(double aMs, double bMs, const FormatContext& context) {
    if (!std::isfinite(aMs) || !std::isfinite(bMs)) return false;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icutext::zoneOf(context).release(), icutext::localeOf(context), status));
    if (U_FAILURE(status)) return false;
    const auto day = [&](double ms) {
        calendar->setTime(ms, status);
        return std::array<int32_t, 3>{calendar->get(UCAL_ERA, status), calendar->get(UCAL_EXTENDED_YEAR, status),
                                      calendar->get(UCAL_DAY_OF_YEAR, status)};
    };
    const auto a = day(aMs);
    const auto b = day(bMs);
    return U_SUCCESS(status) && a == b;
}

}  // namespace qv
