#include <gtest/gtest.h>

#include "core/text/RelativeDate.h"

namespace qv {
namespace {

constexpr double kNow = 1749988800000;  // Sun 2025-06-15 12:00 UTC
constexpr double kMinute = 60'000;
constexpr double kHour = 60 * kMinute;
constexpr double kDay = 24 * kHour;

TEST(RelativeDateTest, WholeUnitsNamedWhereTheLanguageHasAName) {
    struct Case {
        double ago;
        const char* locale;
        std::string text;
    };
    const Case cases[] = {
        {-5 * kMinute, "en_US", "now"},  // the future
        {59'000, "en_US", "now"},
        {kMinute, "en_US", "1 minute ago"},
        {59 * kMinute, "en_US", "59 minutes ago"},
        {3 * kHour, "en_US", "3 hours ago"},
        {23 * kHour, "en_US", "23 hours ago"},
        {kDay, "en_US", "yesterday"},
        {47 * kHour, "en_US", "yesterday"},
        {3 * kDay, "en_US", "3 days ago"},
        {8 * kDay, "en_US", "last week"},
        {20 * kDay, "en_US", "2 weeks ago"},
        {40 * kDay, "en_US", "last month"},
        {800 * kDay, "en_US", "2 years ago"},
        {kDay, "de_DE", "gestern"},
        {3 * kHour, "de_DE", "vor 3 Stunden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ago) + " " + c.locale);
        EXPECT_EQ(formatRelativeDate(kNow - c.ago, {c.locale, "UTC", kNow}), c.text);
    }
}

}  // namespace
}  // namespace qv
