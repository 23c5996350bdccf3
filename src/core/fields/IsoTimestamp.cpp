#include "core/fields/IsoTimestamp.h"

#include <cstdint>

#include "core/text/Ascii.h"

namespace qv::fields {
namespace {

// Reads exactly `count` ASCII digits at `at`; absent when one is missing.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!isAsciiDigit(text[i])) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's
// days_from_civil).
std::int64_t daysFromCivil(int year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

// A cheap first look that turns away ordinary words before the full reading.
bool mayBeTimestamp(std::string_view text) {
    if (text.size() < 16 || text[10] != 'T') return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (!isAsciiDigit(text[i])) return false;
    return true;
}

}  // namespace

std::optional<double> isoTimestampMillis(std::string_view text) {
    if (!mayBeTimestamp(text)) return std::nullopt;
    // yyyy-MM-ddTHH:mm:ss
    const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[13] != ':' || text.size() < 19 || text[16] != ':') return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;

    std::size_t at = 19;
    double fraction = 0;
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1;
        const std::size_t first = ++at;
        for (; at < text.size() && isAsciiDigit(text[at]); ++at, scale /= 10) fraction += (text[at] - '0') * scale;
        if (at == first) return std::nullopt;
    }

    if (at >= text.size()) return std::nullopt;  // the zone is required
    int offsetMinutes = 0;
    if (text[at] == 'Z') {
        ++at;
    } else if (text[at] == '+' || text[at] == '-') {
        const int sign = text[at] == '-' ? -1 : 1;
        const auto hours = digits(text, at + 1, 2);
        if (!hours) return std::nullopt;
        std::size_t minutesAt = at + 3;
        if (minutesAt < text.size() && text[minutesAt] == ':') ++minutesAt;
        const auto minutes = digits(text, minutesAt, 2);
        if (!minutes || *hours > 23 || *minutes > 59) return std::nullopt;
        offsetMinutes = sign * (*hours * 60 + *minutes);
        at = minutesAt + 2;
    } else {
        return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;

    const std::int64_t seconds = daysFromCivil(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second -
                                 static_cast<std::int64_t>(offsetMinutes) * 60;
    return (static_cast<double>(seconds) + fraction) * 1000;
}

}  // namespace qv::fields
