#include <gtest/gtest.h>

#include <limits>

#include "core/text/RelativeDate.h"

namespace qv {
namespace {

constexpr double kNow = 1749988800000;  // Sun 2025-06-15 12:00 UTC
constexpr double kMinute = 60'000, kHour = 60 * kMinute, kDay = 24 * kHour;

TEST(RelativeDate, LargestWholeUnitInTheLocalesWords) {
    struct Case {
        std::optional<double> ms;
        const char* locale;
        std::string text;
    };
    const Case cases[] = {
        {kNow - 3 * kMinute - 59'000, "en_US", "3 minutes ago"},  // whole units toward zero
        {kNow - kMinute, "en_US", "1 minute ago"},
        {kNow - 5 * kHour, "en_US", "5 hours ago"},
        {kNow - kDay - kHour, "en_US", "yesterday"},
        {kNow - 9 * kDay, "en_US", "last week"},
        {kNow - 400 * kDay, "en_US", "last year"},
        {kNow + 2 * kHour, "en_US", "in 2 hours"},
        {kNow - 2 * kDay, "de_DE", "vorgestern"},
        {std::nullopt, "en_US", ""},
        {std::numeric_limits<double>::quiet_NaN(), "en_US", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatRelativeDate(c.ms, {c.locale, "UTC", kNow}), c.text);
    }
}

}  // namespace
}  // namespace qv
