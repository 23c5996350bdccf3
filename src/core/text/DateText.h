#pragma once
// The dates and times that lists, rows and captions show, each a set of
// fields that the member's locale arranges and spells (an ICU date
// skeleton): one form across every page, "Dec 27" and "7:24 PM" in US
// English, "27 Dec" and "19:24" in British English, "27. Dez." and "19:24" in
// German. Times are milliseconds since 1970; absent or not finite gives "—".
// A time of 0 is a real time (the first of January 1970).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/FormatContext.h"

namespace qv {

// "Dec 27": the abbreviated month and the day.
std::string formatMonthDay(std::optional<double> ms, const FormatContext& context = {});
// "Dec 27, 2026": the abbreviated date style, no time of day.
std::string formatMediumDate(std::optional<double> ms, const FormatContext& context = {});
// "Sun, Dec 27": the abbreviated weekday, month and day.
std::string formatWeekdayMonthDay(std::optional<double> ms, const FormatContext& context = {});
// "Sunday".
std::string formatWeekday(std::optional<double> ms, const FormatContext& context = {});
// "Dec" as it stands alone (a column's label).
std::string formatMonthAbbreviation(std::optional<double> ms, const FormatContext& context = {});
// "December 2026" (a calendar's title).
std::string formatMonthYear(std::optional<double> ms, const FormatContext& context = {});
// "2026".
std::string formatYear(std::optional<double> ms, const FormatContext& context = {});

// "7:24 PM", "19:24": the short time style, hour in the locale's own clock.
std::string formatShortTime(std::optional<double> ms, const FormatContext& context = {});
// "07:24 PM", "19:24": the hour in two digits, for columns of times.
std::string formatTwoDigitTime(std::optional<double> ms, const FormatContext& context = {});
// "Dec 27, 07:24 PM": month, day and the two-digit time.
std::string formatMonthDayTwoDigitTime(std::optional<double> ms, const FormatContext& context = {});
// "Dec 27, 2026, 7:24 PM": the abbreviated date with the short time.
std::string formatMediumDateShortTime(std::optional<double> ms, const FormatContext& context = {});

// "Dec 15, 9:54 AM": month, day, hour and minute, never the year; "—" for
// an absent or non-positive time (a stamp the server left at 0).
std::string formatDateTime(std::optional<double> ms, const FormatContext& context = {});
// "9:54:07 AM": the hour, minute and second, for saying when something last
// happened today; "—" as above.
std::string formatClockTime(std::optional<double> ms, const FormatContext& context = {});
// A time in the locale's own pattern for any other ICU date skeleton
// ("yMMMEdjms": weekday, day, month, year, hour, minute and second in the
// order and with the marks the locale uses); absent for a time that is not
// finite.
std::optional<std::string> formatDateSkeleton(std::optional<double> ms, std::string_view skeleton,
                                              const FormatContext& context = {});

// The short weekday names Monday first ("Mo", "Tu" … in English; "Mo.",
// "Di." … in German), as a calendar's column heads.
std::array<std::string, 7> weekdayShortNamesFromMonday(const FormatContext& context = {});

// Whether two times fall on one day of the member's calendar and time zone;
// false when either is not finite.
bool sameCalendarDay(double aMs, double bMs, const FormatContext& context = {});

}  // namespace qv
