#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv {
namespace {

const std::string kDash = "\u2014";
const std::string kFormatTestNnbsp = "\u202F";    // ICU's space before "AM"/"PM" in US English
constexpr double kFormatTestNow = 1749988800000;  // Sun 2025-06-15 12:00 UTC
const FormatContext kUs{"en_US", "UTC", kFormatTestNow};
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(KitFormat, Numbers) {
    struct Case {
        double value;
        std::optional<int> digits;
        const char* locale;
        std::string text;
    };
    const Case cases[] = {
        {12.0, {}, "en_US", "12"},           {12.34, {}, "en_US", "12.3"},   {99.94, {}, "en_US", "99.9"},
        {99.96, {}, "en_US", "100"},  // not whole, so one digit, which rounds up
        {123.4, {}, "en_US", "123"},         {1234.5, {}, "en_US", "1,234"},  // ties to even
        {2.25, 1, "en_US", "2.2"},                                            // ties to even
        {3.10, 2, "en_US", "3.1"},                                            // trailing zero dropped
        {1000000, {}, "en_US", "1,000,000"}, {-0.04, 1, "en_US", "-0"},       // the sign survives rounding to zero
        {-0.0, {}, "en_US", "-0"},           {2.5, -3, "en_US", "2"},  // a negative count reads as 0 (ties to even)
        {1234.6, {}, "de_DE", "1.235"},      {80.5, {}, "de_DE", "80,5"},    {kNan, {}, "en_US", kDash},
        {kInf, 2, "en_US", kDash},           {-kInf, {}, "en_US", kDash},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.digits, {c.locale, {}, {}}), c.text) << c.value << " " << c.locale;
}

// A shown figure's minus is the true minus sign, and a figure that shows as
// zero has none, in every locale's form.
TEST(KitFormat, ShownFiguresTakeTheTrueMinusAndNoNegativeZero) {
    const std::string minus = "\u2212";
    const std::string nnbsp = "\u202F";  // the French grouping separator
    const std::pair<std::string, std::string> cases[] = {
        {formatNumber(-2, {}, {"de_DE", {}, {}}), minus + "2"},
        {formatNumber(-1234.5, 1, {"de_DE", {}, {}}), minus + "1.234,5"},
        {formatNumber(-0.04, 1, {"de_DE", {}, {}}), "0"},
        {formatNumber(-0.0, {}, {"en_US", {}, {}}), "0"},
        {formatNumber(-1234.5, 1, {"fr_FR", {}, {}}), minus + "1" + nnbsp + "234,5"},
        {"-0,00", "0,00"},
        {minus + "0.0", "0.0"},  // already a true minus, still a zero
        {minus + "12.3", minus + "12.3"},
        {"-10", minus + "10"},  // a zero among other digits is no zero figure
        {"12,5", "12,5"},
        {"\u2014", "\u2014"},  // the missing-value dash is no sign
        {"", ""},
    };
    for (const auto& [figure, shown] : cases) EXPECT_EQ(withTrueMinus(figure), shown) << figure;
}

TEST(KitFormat, GroupedIntegersTruncateAndClamp) {
    struct Case {
        std::optional<double> value;
        std::string text;
    };
    const Case cases[] = {
        {1234567.9, "1,234,567"},
        {-1234.7, "-1,234"},
        {std::nullopt, "0"},
        {kNan, "0"},
        // Past the 64-bit range the conversion would be undefined: held at the ends.
        {1e30, "9,223,372,036,854,775,807"},
        {-kInf, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatGroupedInteger(c.value, kUs), c.text) << c.value.value_or(-1);
    EXPECT_EQ(formatGroupedInteger(1234567.0, {"de_DE", {}, {}}), "1.234.567");
}

TEST(KitFormat, AgoPicksOneUnitWithoutGrouping) {
    struct Case {
        std::optional<double> ageMs;  // absent: no timestamp
        std::string text;
    };
    const Case cases[] = {
        {std::nullopt, kDash},
        {-1, "now"},
        {0, "0s ago"},
        {59'999, "59s ago"},
        {60'000, "1m ago"},
        {3'599'999, "59m ago"},
        {3'600'000, "1h ago"},
        {86'399'999, "23h ago"},
        {86'400'000, "1d ago"},
        {400.0 * 86'400'000 + 5, "400d ago"},
        {1500.0 * 86'400'000, "1500d ago"},  // no grouping separator
    };
    for (const Case& c : cases) {
        const std::optional<double> at = c.ageMs ? std::optional<double>(kFormatTestNow - *c.ageMs) : std::nullopt;
        EXPECT_EQ(formatAgo(at, kUs), c.text) << c.ageMs.value_or(-1);
    }
    EXPECT_EQ(formatAgo(0.0, kUs), kDash);
    EXPECT_EQ(formatAgo(-5.0, kUs), kDash);
    EXPECT_EQ(formatAgo(kNan, kUs), kDash);
}

TEST(KitFormat, DateTimeHasNoYear) {
    // 2025-12-15 14:54 UTC.
    const double at = 1765810440000;
    EXPECT_EQ(formatDateTime(at, {"en_US", "America/New_York", kFormatTestNow}),
              "Dec 15, 9:54" + kFormatTestNnbsp + "AM");
    EXPECT_EQ(formatDateTime(at, {"de_DE", "Europe/Berlin", kFormatTestNow}), "15. Dez., 15:54");
    // Years back the year still stays out.
    EXPECT_EQ(formatDateTime(at - 10 * 365.0 * 86'400'000, kUs).find("2015"), std::string::npos);
    for (const std::optional<double> missing :
         {std::optional<double>(), std::optional<double>(0.0), std::optional<double>(-1.0), std::optional<double>(kNan),
          std::optional<double>(kInf)})
        EXPECT_EQ(formatDateTime(missing, kUs), kDash);
}

TEST(KitFormat, ClockTimeHasTheSecondsInTheLocalesOrder) {
    // 2025-12-15 14:54:07 UTC.
    const double at = 1765810447000;
    EXPECT_EQ(formatClockTime(at, {"en_US", "America/New_York", kFormatTestNow}), "9:54:07" + kFormatTestNnbsp + "AM");
    EXPECT_EQ(formatClockTime(at, {"de_DE", "Europe/Berlin", kFormatTestNow}), "15:54:07");
    for (const std::optional<double> missing : {std::optional<double>(), std::optional<double>(0.0),
                                                std::optional<double>(kNan), std::optional<double>(kInf)})
        EXPECT_EQ(formatClockTime(missing, kUs), kDash);
}

TEST(KitFormat, SplitCamelCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"DCChargingPower", "DC Charging Power"},
        {"PackVoltage", "Pack Voltage"},
        {"HVACAuto", "HVAC Auto"},
        {"Module2Temp", "Module2 Temp"},
        {"ABC", "ABC"},
        {"iPhone", "i Phone"},
        {"", ""},
        {"already Split", "already Split"},
        {"snake_CaseX", "snake_Case X"},
        {"\u00FCber\u00C4nderung", "\u00FCber \u00C4nderung"},  // non-ASCII letters have case too
        {"e\u0301Cafe", "e\u0301 Cafe"},                        // a letter with a combining accent is one character
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(splitCamelCase(in), out) << in;
}

TEST(KitFormat, Bytes) {
    struct Case {
        std::optional<double> count;
        std::string text;
    };
    const Case cases[] = {
        {std::nullopt, "0 B"},
        {0, "0 B"},
        {-5, "0 B"},
        {kNan, "0 B"},
        {0.4, "0 B"},  // a fraction of a byte counts as bytes
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {102'399, "100.0 KB"},  // below 100 before the one-digit rounding
        {102'400, "100 KB"},
        {1'048'575, "1024 KB"},
        {1'048'576, "1.0 MB"},
        {std::pow(1024.0, 3) * 2.5, "2.5 GB"},
        {std::pow(1024.0, 5), "1024 TB"},
        {kInf, "9223372036854775807 TB"},  // clamped, not undefined
        {1e300, "9223372036854775807 TB"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatBytes(c.count), c.text) << c.count.value_or(-1);
}

TEST(KitFormat, CarModelNames) {
    struct Case {
        std::optional<std::string_view> code;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"Lychee", "Model S"},
        {"TAMARIND", "Model X"},
        {"cybertruck", "Cybertruck"},
        {"models", "Model S"},
        {"model3", "Model 3"},
        {"MODELY", "Model Y"},
        {"modelz", "Modelz"},
        {"model_3", "Model 3"},
        {"ModelSPlaid", "Model S Plaid"},
        {"  ", ""},
        {"\tsemi_truck ", "Semi truck"},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(carModelName(c.code), c.name) << c.code.value_or("(none)");
}

TEST(KitFormat, ChargingStates) {
    const std::pair<const char*, std::string> cases[] = {
        {"Charging", "Charging"},   {"Starting", "Starting"},
        {"Complete", "Complete"},   {"Stopped", "Stopped"},
        {"NoPower", "No power"},    {"Disconnected", "Unplugged"},
        {"charging", "charging"},  // exact match only
        {"Balancing", "Balancing"}, {"", kDash},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(chargingStateText(in), out) << in;
}

}  // namespace
}  // namespace qv
