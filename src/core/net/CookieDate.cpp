#include "core/net/CookieDate.h"

#include <array>
#include <cctype>

#include "core/text/Ascii.h"

namespace qv {
namespace {

// %x09 / %x20-2F / %x3B-40 / %x5B-60 / %x7B-7E
bool isDelimiter(unsigned char c) {
    return c == 0x09 || (c >= 0x20 && c <= 0x2F) || (c >= 0x3B && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

// 1 to `most` digits at the front of `token`, then nothing or a non-digit.
std::optional<int> leadingNumber(std::string_view& token, std::size_t least, std::size_t most) {
    std::size_t count = 0;
    int value = 0;
    while (count < token.size() && isAsciiDigit(token[count])) {
        if (++count > most) return std::nullopt;
        value = value * 10 + (token[count - 1] - '0');
    }
    if (count < least) return std::nullopt;
    token.remove_prefix(count);
    return value;
}

struct Time {
    int hour, minute, second;
};

// hms-time ( non-digit *OCTET )
std::optional<Time> readTime(std::string_view token) {
    const auto hour = leadingNumber(token, 1, 2);
    if (!hour || !token.starts_with(':')) return std::nullopt;
    token.remove_prefix(1);
    const auto minute = leadingNumber(token, 1, 2);
    if (!minute || !token.starts_with(':')) return std::nullopt;
    token.remove_prefix(1);
    const auto second = leadingNumber(token, 1, 2);
    if (!second) return std::nullopt;
    return Time{*hour, *minute, *second};
}

std::optional<int> readMonth(std::string_view token) {
    static constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                                 "jul", "aug", "sep", "oct", "nov", "dec"};
    if (token.size() < 3) return std::nullopt;
    char prefix[3];
    for (int i = 0; i < 3; ++i) prefix[i] = char(std::tolower(static_cast<unsigned char>(token[i])));
    for (std::size_t i = 0; i < kMonths.size(); ++i)
        if (kMonths[i] == std::string_view(prefix, 3)) return int(i) + 1;
    return std::nullopt;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
long long daysFromCivil(long long year, unsigned month, unsigned day) {
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = unsigned(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + (long long)dayOfEra - 719468;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<long long> parseCookieDate(std::string_view text) {
    std::optional<Time> time;
    std::optional<int> day;
    std::optional<int> month;
    std::optional<int> year;

    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isDelimiter(static_cast<unsigned char>(text[at]))) ++at;
        const std::size_t start = at;
        while (at < text.size() && !isDelimiter(static_cast<unsigned char>(text[at]))) ++at;
        const std::string_view token = text.substr(start, at - start);
        if (token.empty()) break;

        if (!time) {
            if ((time = readTime(token))) continue;
        }
        if (!day) {
            std::string_view rest = token;
            if ((day = leadingNumber(rest, 1, 2))) continue;
        }
        if (!month) {
            if ((month = readMonth(token))) continue;
        }
        if (!year) {
            std::string_view rest = token;
            year = leadingNumber(rest, 2, 4);
        }
    }
    if (!time || !day || !month || !year) return std::nullopt;

    int fullYear = *year;
    if (fullYear >= 70 && fullYear <= 99) fullYear += 1900;
    if (fullYear >= 0 && fullYear <= 69) fullYear += 2000;
    if (*day < 1 || *day > 31 || fullYear < 1601 || time->hour > 23 || time->minute > 59 || time->second > 59)
        return std::nullopt;
    // The algorithm's step 6 leaves a day past the month's end to the caller: no such date.
    if (*day > daysInMonth(fullYear, *month)) return std::nullopt;
    return daysFromCivil(fullYear, unsigned(*month), unsigned(*day)) * 86400 + time->hour * 3600LL +
           time->minute * 60LL + time->second;
}

}  // namespace qv
