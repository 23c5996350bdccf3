#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>

#include "core/model/Battery.h"
#include "core/model/Derived.h"
#include "core/model/OnDemandReader.h"

namespace qv {
namespace {

TEST(Derived, FormatMinutes) {
    const std::pair<double, const char*> cases[] = {
        {0, "1 min"},      {-5, "1 min"},     {0.4, "1 min"},        {59.4, "59 min"}, {59.5, "1 h"},
        {61, "1 h 1 min"}, {120, "2 h"},      {1439, "23 h 59 min"}, {1440, "1 d"},    {1469, "1 d"},
        {1470, "1 d 1 h"}, {1800, "1 d 6 h"}, {2849, "1 d 23 h"},    {2850, "2 d"},    {4320, "3 d"},
        {-0.5, "1 min"},   {1e30, "—"},
    };
    for (const auto& [minutes, expected] : cases) EXPECT_EQ(formatMinutes(minutes), expected) << minutes;
    EXPECT_EQ(formatMinutes(std::nan("")), "—");
}

TEST(Derived, FormatRoundedDecimal) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {12.0, 1, "12"},   {12.04, 1, "12"}, {12.05, 1, "12.1"},        {3.14159, 2, "3.14"},
        {2.5, 0, "3"},     {-2.5, 0, "-3"},  {1.10, 2, "1.1"},          {0.125, 2, "0.13"},
        {12.5, 2, "12.5"}, {-0.04, 1, "0"},  {1234567.5, 0, "1234568"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatRoundedDecimal(c.value, c.decimals), c.expected) << c.value;
}

TEST(Derived, FormatCurrencyFollowsTheLocaleAndTheCode) {
    EXPECT_EQ(formatCurrency(12.5, std::nullopt, "en_US"), "€12.50");
    EXPECT_EQ(formatCurrency(12.5, std::string(), "en_US"), "€12.50");
    EXPECT_EQ(formatCurrency(12.5, std::string("usd"), "en_US"), "$12.50");
    EXPECT_EQ(formatCurrency(1234.567, std::string("EUR"), "de_DE"), "1.234,57\u00a0€");
    EXPECT_EQ(formatCurrency(12.5, std::string("JPY"), "en_US"), "¥12.5");  // at most two decimals, not zero
    // A code the formatter cannot use falls back to the plain figure and the code as passed.
    EXPECT_EQ(formatCurrency(12.5, std::string("euro"), "en_US"), "12.50 euro");
}

// A desktop in the C locale (ICU's en_US_POSIX) reads money as every other
// number, in en_US: grouped, the symbol against the figure. The costs of
// several currencies then read alike beside a grouped count.
TEST(Derived, FormatCurrencyInTheCLocaleReadsAsOtherNumbers) {
    const icu::Locale before = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US_POSIX"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    EXPECT_EQ(formatCurrency(2131.48, std::string("EUR")), "€2,131.48");
    EXPECT_EQ(formatCurrency(350.9, std::string("USD")), "$350.90");
    status = U_ZERO_ERROR;
    icu::Locale::setDefault(before, status);
}

TEST(Derived, ChargerEfficiencyCaption) {
    auto caption = [](const char* json) {
        return decode<BatteryHealth>(json).chargerEfficiencyCaption("en_US", "UTC");
    };
    EXPECT_EQ(caption(R"({"charger_efficiency_source":"measured","charger_efficiency_where":""})"),
              "AC input → battery");
    // 2026-03-05 12:00 UTC
    EXPECT_EQ(caption(R"({"charger_efficiency_source":"measured","charger_efficiency_where":"Home",
                          "charger_efficiency_at":1772712000000})"),
              "AC input → battery · Home · Mar 5");
    EXPECT_EQ(decode<BatteryHealth>(R"({"charger_efficiency_source":"measured","charger_efficiency_at":1772712000000})")
                  .chargerEfficiencyCaption("de_DE", "Europe/Berlin"),
              "AC input → battery · 5. März");
    for (const char* json : {R"({})", R"({"charger_efficiency_source":"Measured","charger_efficiency_where":"Home"})",
                             R"({"charger_efficiency_source":"estimated","charger_efficiency_at":1})"}) {
        EXPECT_EQ(caption(json), "needs paired AC and battery energy readings") << json;
    }
}

TEST(Derived, ChargerEfficiencyExplanation) {
    const std::string fixed =
        "Reported battery energy ÷ AC input energy over a matched interval. Excludes losses before the car's AC input.";
    EXPECT_EQ(decode<BatteryHealth>(R"({"charger_input_kwh":20})").chargerEfficiencyExplanation(), fixed);
    EXPECT_EQ(
        decode<BatteryHealth>(R"({"charger_input_kwh":20,"charger_battery_kwh":18})").chargerEfficiencyExplanation(),
        fixed + " 20.00 kWh input → 18.00 kWh battery.");
}

}  // namespace
}  // namespace qv
