#include <gtest/gtest.h>

#include <limits>

#include "core/text/DetailFormat.h"
#include "core/text/Format.h"

namespace qv {
namespace {

// ICU writes a narrow no-break space before the day period in US English.
const std::string kNnbsp = "\u202F";
constexpr double kNow = 1749988800000;  // Sun 2025-06-15 12:00 UTC
const FormatContext kNewYork{"en_US", "America/New_York", kNow};

class DetailFormat : public ::testing::Test {
protected:
    void SetUp() override { setDefaultFormatContextForTesting({"en_US", "UTC", kNow}); }
    void TearDown() override { setDefaultFormatContextForTesting({}); }
};

TEST_F(DetailFormat, FormatNumberDigitsAndLocale) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::optional<int> digits;
        const char* locale;
        std::string text;
    };
    const Case cases[] = {
        {0.3, {}, "en_US", "0.3"},       {12.0, {}, "en_US", "12"},
        {123.4, {}, "en_US", "123"},  // 100 and above: no fraction
        {-4.56, {}, "en_US", "-4.6"},    {1234.6, {}, "en_US", "1,235"},
        {1234.5, {}, "en_US", "1,234"},  // halves to even, as the platform formatter does
        {1234.6, {}, "de_DE", "1.235"},  {80.5, {}, "de_DE", "80,5"},
        {0.123456, 3, "en_US", "0.123"}, {2.5, 3, "en_US", "2.5"},  // trailing zeros dropped
        {nan, {}, "en_US", "\u2014"},    {inf, {}, "en_US", "\u2014"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.digits, {c.locale, {}, {}}), c.text) << c.value << " " << c.locale;
}

TEST_F(DetailFormat, SplitValueAndUnit) {
    struct Case {
        std::string text;
        ValueAndUnit expected;
    };
    const Case cases[] = {
        {"12.3 kWh", {"12.3", "kWh"}},
        {"1,234 km", {"1,234", "km"}},
        {"\u22124 \u00B0C", {"\u22124", "\u00B0C"}},
        {"12.3 kWh total", {"12.3", "kWh total"}},
        {"98 %", {"98", "%"}},
        {"1\u202F234 km", {"1\u202F234", "km"}},  // narrow no-break space as grouping
        {"\u00BD h", {"\u00BD", "h"}},            // a vulgar fraction is numeric
        {"\u0663 km", {"\u0663", "km"}},          // Arabic-Indic digit
        {"5 ", {"5", ""}},                        // the unit may be empty
        {"about 5 km", {"about 5 km", {}}},
        {"5km", {"5km", {}}},
        {" 5 km", {" 5 km", {}}},  // starts with a space: the head is empty
        {"N/A", {"N/A", {}}},
        {"", {"", {}}},
        {"-- km", {"-- km", {}}},  // separators alone are no figure
    };
    for (const Case& c : cases) EXPECT_EQ(splitValueAndUnit(c.text), c.expected) << c.text;
}

TEST_F(DetailFormat, DayHeadingShowsTheYearOnlyOutsideTheCurrentOne) {
    EXPECT_EQ(formatDayHeading(1741100400000, kNewYork), "Tue, Mar 4");
    EXPECT_EQ(formatDayHeading(1709564400000, kNewYork), "Mon, Mar 4, 2024");
    // 2025-01-01 03:00 UTC is still 31 December 2024 in New York.
    EXPECT_EQ(formatDayHeading(1735700400000, kNewYork), "Tue, Dec 31, 2024");
    EXPECT_EQ(formatDayHeading(1735732800000, kNewYork), "Wed, Jan 1");
    EXPECT_EQ(formatDayHeading(1741100400000, {"de_DE", "Europe/Berlin", kNow}), "Di., 4. M\u00E4rz");
    EXPECT_EQ(formatDayHeading(std::nullopt, kNewYork), std::nullopt);
    EXPECT_EQ(formatDayHeading(1741100400000), "Tue, Mar 4");  // defaults fill the empty context
}

TEST_F(DetailFormat, TimeRangeAddsTheDateWhenTheReferenceIsAnotherDay) {
    const double arrival = 1741156800000;    // 01:40 on 5 March in New York
    const double departure = 1741150200000;  // 23:50 on 4 March in New York
    EXPECT_EQ(formatTimeRange(arrival, departure, kNewYork), "Mar 5, 1:40" + kNnbsp + "AM");
    EXPECT_EQ(formatTimeRange(arrival, std::nullopt, kNewYork), "1:40" + kNnbsp + "AM");
    EXPECT_EQ(formatTimeRange(arrival, arrival - 30 * 60000.0, kNewYork), "1:40" + kNnbsp + "AM");
    // In UTC both instants fall on 5 March: no date.
    EXPECT_EQ(formatTimeRange(arrival, departure, {"en_US", "UTC", kNow}), "6:40" + kNnbsp + "AM");
    EXPECT_EQ(formatTimeRange(arrival, departure, {"de_DE", "America/New_York", kNow}), "5. M\u00E4rz, 01:40");
    EXPECT_EQ(formatTimeRange(std::nullopt, departure, kNewYork), std::nullopt);
}

TEST_F(DetailFormat, DurationInMinutesAndHours) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::optional<double> ms;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {29999, "0m"},
        {30000, "1m"},  // halves away from zero
        {45 * 60000.0, "45m"},
        {3600000, "1h 0m"},
        {7530000, "2h 6m"},
        {125 * 60000.0, "2h 5m"},
        {std::nullopt, std::nullopt},
        {0, std::nullopt},
        {-60000, std::nullopt},
        {nan, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(formatDurationMinutes(c.ms), c.text);
    EXPECT_TRUE(formatDurationMinutes(1e300).has_value());  // absurd input still gives a text
}

TEST_F(DetailFormat, TempTrioReadingsInFixedOrder) {
    EXPECT_EQ(tempTrioReadings(std::nullopt, std::nullopt, std::nullopt), std::nullopt);
    const auto outside = tempTrioReadings(std::nullopt, "21 \u00B0C", std::nullopt);
    ASSERT_TRUE(outside);
    EXPECT_EQ(*outside, (std::vector<TempReading>{{"Outside", "21 \u00B0C", "sun.max.fill"}}));
    const auto all = tempTrioReadings("30 \u00B0C", "21 \u00B0C", "19 \u00B0C");
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0].label, "Battery");
    EXPECT_EQ((*all)[0].symbol, "battery.75percent");
    EXPECT_EQ((*all)[2].label, "Cabin");
    EXPECT_EQ((*all)[2].symbol, "car.fill");
}

TEST_F(DetailFormat, SiteSymbolMatchesExactly) {
    EXPECT_EQ(siteSymbol("home"), "house.fill");
    EXPECT_EQ(siteSymbol("supercharger"), "bolt.fill");
    EXPECT_EQ(siteSymbol("work"), "briefcase.fill");
    EXPECT_EQ(siteSymbol("public"), "ev.charger.fill");
    EXPECT_EQ(siteSymbol("Home"), "bolt.car.fill");  // case-sensitive
    EXPECT_EQ(siteSymbol(std::nullopt), "bolt.car.fill");
}

TEST_F(DetailFormat, RouteEndLinkAndLabel) {
    RouteEnd end{"Arrived", "Depot", "1:40 AM", 47.5, 8.0};
    EXPECT_TRUE(routeEndHasMapLink(end));
    EXPECT_EQ(routeEndMapAddress(end, "https://maps.example.org"), "https://maps.example.org/?q=47.5,8.0");
    EXPECT_EQ(routeEndAccessibleLabel(end), "Arrived, 1:40 AM, Depot");

    end.lat = 0.1 + 0.2;  // shortest text that reads back as the same double
    EXPECT_EQ(routeEndMapAddress(end, "https://m"), "https://m/?q=0.30000000000000004,8.0");

    struct Case {
        const char* name;
        RouteEnd end;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case unlinked[] = {
        {"zero zero", {"Arrived", "Depot", {}, 0.0, 0.0}},
        {"no place", {"Arrived", {}, {}, 47.5, 8.0}},
        {"no longitude", {"Arrived", "Depot", {}, 47.5, {}}},
        {"not finite", {"Arrived", "Depot", {}, nan, 8.0}},
    };
    for (const Case& c : unlinked) {
        EXPECT_FALSE(routeEndHasMapLink(c.end)) << c.name;
        EXPECT_EQ(routeEndMapAddress(c.end, "https://m"), std::nullopt) << c.name;
    }
    EXPECT_TRUE(routeEndHasMapLink({"Arrived", "Equator", {}, 0.0, 8.0}));  // only both 0 is refused
    EXPECT_EQ(routeEndAccessibleLabel({"Departed", {}, {}, {}, {}}), "Departed");
    EXPECT_EQ(routeEndAccessibleLabel({"Departed", "Home", {}, {}, {}}), "Departed, Home");
}

}  // namespace
}  // namespace qv
