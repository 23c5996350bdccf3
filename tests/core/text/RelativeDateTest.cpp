#include <gtest/gtest.h>

#include <limits>

#include "core/text/RelativeDate.h"

namespace qv {
namespace {

constexpr double kRelativeNow = 1749988800000;  // Sun 2025-06-15 12:00 UTC
constexpr double kMinute = 60'000, kHour = 60 * kMinute, kDay = 24 * kHour;

TEST(RelativeDate, LargestWholeUnitNamedWhereTheLanguageHasAName) {
    struct Case {
        std::optional<double> ms;
        const char* locale;
        std::string text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {kRelativeNow + 2 * kHour, "en_US", "now"},  // the server's clock ahead of ours
        {kRelativeNow - 59'000, "en_US", "now"},
        {kRelativeNow - kMinute, "en_US", "1 minute ago"},
        {kRelativeNow - 3 * kMinute - 59'000, "en_US", "3 minutes ago"},  // whole units toward zero
        {kRelativeNow - 59 * kMinute, "en_US", "59 minutes ago"},
        {kRelativeNow - 5 * kHour, "en_US", "5 hours ago"},
        {kRelativeNow - 23 * kHour, "en_US", "23 hours ago"},
        {kRelativeNow - kDay, "en_US", "yesterday"},
        {kRelativeNow - 47 * kHour, "en_US", "yesterday"},
        {kRelativeNow - 3 * kDay, "en_US", "3 days ago"},
        {kRelativeNow - 8 * kDay, "en_US", "last week"},
        {kRelativeNow - 20 * kDay, "en_US", "2 weeks ago"},
        {kRelativeNow - 40 * kDay, "en_US", "last month"},
        {kRelativeNow - 400 * kDay, "en_US", "last year"},
        {kRelativeNow - 800 * kDay, "en_US", "2 years ago"},
        {kRelativeNow - kDay, "de_DE", "gestern"},
        {kRelativeNow - 2 * kDay, "de_DE", "vorgestern"},
        {kRelativeNow - 3 * kHour, "de_DE", "vor 3 Stunden"},
        {std::nullopt, "en_US", ""},
        {nan, "en_US", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatRelativeDate(c.ms, {c.locale, "UTC", kRelativeNow}), c.text);
    }
}

// The window's words are English whatever the member's region: a German
// member reads "3 hours ago" beside the window's other texts.
TEST(RelativeDate, InTheWindowsWordsWithTheMembersRegion) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE", "3 hours ago"}, {"en_US", "3 hours ago"}, {"fr", "3 hours ago"}};
    for (const auto& [locale, text] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(formatRelativeDateInWindowWords(kRelativeNow - 3 * kHour, {locale, "UTC", kRelativeNow}), text);
    }
    EXPECT_EQ(formatRelativeDateInWindowWords(kRelativeNow - kDay, {"de_DE", "UTC", kRelativeNow}), "yesterday");
}

}  // namespace
}  // namespace qv
