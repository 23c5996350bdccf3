// Every date and time text in the three locales a member is likely to name:
// the locale, not the code, decides order, names, punctuation and the clock.

#include <gtest/gtest.h>
#include <unicode/timezone.h>

#include <functional>
#include <limits>
#include <memory>

#include "core/text/DateText.h"

namespace qv {
namespace {

constexpr double kMorning = 1798362300000;  // Sun 2026-12-27 09:05 UTC
constexpr double kEvening = 1798400640000;  // Sun 2026-12-27 19:44 UTC
// ICU writes a narrow no-break space before the day period in US English.
const std::string kN = "\u202F";

using Formatter = std::function<std::string(std::optional<double>, const FormatContext&)>;

struct Case {
    const char* name;
    Formatter format;
    double ms;
    std::string usEnglish, britishEnglish, german;
};

TEST(DateText, EachTextFollowsTheLocale) {
    const Case cases[] = {
        {"month day", formatMonthDay, kEvening, "Dec 27", "27 Dec", "27. Dez."},
        {"medium date", formatMediumDate, kEvening, "Dec 27, 2026", "27 Dec 2026", "27. Dez. 2026"},
        {"weekday month day", formatWeekdayMonthDay, kEvening, "Sun, Dec 27", "Sun, 27 Dec", "So., 27. Dez."},
        {"weekday", formatWeekday, kEvening, "Sunday", "Sunday", "Sonntag"},
        {"month alone", formatMonthAbbreviation, kEvening, "Dec", "Dec", "Dez"},
        {"month and year", formatMonthYear, kEvening, "December 2026", "December 2026", "Dezember 2026"},
        {"year", formatYear, kEvening, "2026", "2026", "2026"},
        // 12 hours where the locale counts them, 24 where it does not.
        {"short time", formatShortTime, kEvening, "7:44" + kN + "PM", "19:44", "19:44"},
        {"short time, morning", formatShortTime, kMorning, "9:05" + kN + "AM", "09:05", "09:05"},
        // A column of times keeps two hour digits in every clock.
        {"two-digit time", formatTwoDigitTime, kMorning, "09:05" + kN + "AM", "09:05", "09:05"},
        {"two-digit time, evening", formatTwoDigitTime, kEvening, "07:44" + kN + "PM", "19:44", "19:44"},
        {"month day and time", formatMonthDayTwoDigitTime, kMorning, "Dec 27, 09:05" + kN + "AM", "27 Dec, 09:05",
         "27. Dez., 09:05"},
        {"medium date and time", formatMediumDateShortTime, kEvening, "Dec 27, 2026, 7:44" + kN + "PM",
         "27 Dec 2026, 19:44", "27. Dez. 2026, 19:44"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.format(c.ms, {"en_US", "UTC", {}}), c.usEnglish) << c.name;
        EXPECT_EQ(c.format(c.ms, {"en_GB", "UTC", {}}), c.britishEnglish) << c.name;
        EXPECT_EQ(c.format(c.ms, {"de_DE", "UTC", {}}), c.german) << c.name;
    }
}

TEST(DateText, MissingTimesAndTheZone) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const FormatContext us{"en_US", "UTC", {}};
    EXPECT_EQ(formatMonthDay(std::nullopt, us), "\u2014");
    EXPECT_EQ(formatShortTime(nan, us), "\u2014");
    EXPECT_EQ(formatMonthDay(0.0, us), "Jan 1");  // 0 is a real time
    // The zone moves the evening into the next day in Tokyo.
    EXPECT_EQ(formatMonthDayTwoDigitTime(kEvening, {"de_DE", "Asia/Tokyo", {}}), "28. Dez., 04:44");
}

TEST(DateText, WeekdayNamesStartOnMonday) {
    const auto english = weekdayShortNamesFromMonday({"en_US", "UTC", {}});
    EXPECT_EQ(english.front(), "Mo");
    EXPECT_EQ(english.back(), "Su");
    const auto german = weekdayShortNamesFromMonday({"de_DE", "UTC", {}});
    EXPECT_EQ(german.front(), "Mo.");
    EXPECT_EQ(german.back(), "So.");
}

TEST(DateText, SameCalendarDayInTheMembersZone) {
    const FormatContext utc{"en_US", "UTC", {}};
    const FormatContext tokyo{"en_US", "Asia/Tokyo", {}};
    EXPECT_TRUE(sameCalendarDay(kMorning, kEvening, utc));
    EXPECT_FALSE(sameCalendarDay(kMorning, kEvening, tokyo));  // 18:05 and 04:44 the next day
    EXPECT_FALSE(sameCalendarDay(kMorning, std::numeric_limits<double>::infinity(), utc));
}

}  // namespace

TEST(DateText, MonthDayFollowsEachCallsLocaleAndZone) {
    // 2026-03-05 23:30 UTC: already March 6 east of Greenwich. Formatters are
    // kept between calls; each call must still get its own locale and zone.
    const double late = 1772753400000;
    struct Case {
        const char* locale;
        const char* zone;
        const char* text;
    };
    const Case cases[] = {
        {"en_US", "UTC", "Mar 5"},   {"en_US", "Europe/Berlin", "Mar 6"},
        {"de_DE", "UTC", "5. März"}, {"de_DE", "Europe/Berlin", "6. März"},
        {"en_US", "UTC", "Mar 5"},   {"en_US", "America/New_York", "Mar 5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatMonthDay(late, {c.locale, c.zone, std::nullopt}), c.text) << c.locale << " " << c.zone;

    // The user's zone is read at each call, not when the first formatter was made.
    std::unique_ptr<icu::TimeZone> before(icu::TimeZone::createDefault());
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("UTC"));
    EXPECT_EQ(formatMonthDay(late, {"en_US", "", std::nullopt}), "Mar 5");
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Asia/Tokyo"));
    EXPECT_EQ(formatMonthDay(late, {"en_US", "", std::nullopt}), "Mar 6");
    icu::TimeZone::adoptDefault(before.release());
}

}  // namespace qv
