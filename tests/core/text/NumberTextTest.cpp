// Numbers typed or handed over read the same way in every process locale:
// the C form only, the whole text or nothing.

#include <gtest/gtest.h>

#include <optional>

#include "core/text/NumberText.h"
#include "support/DecimalCommaLocale.h"

namespace qv {
namespace {

struct NumberCase {
    const char* text;
    std::optional<double> value;
};

// Odd cases are the reason for the table: what a lenient reader would take.
const NumberCase kCases[] = {
    {"42", 42},
    {"-3.5", -3.5},
    {"007", 7},
    {"4.5", 4.5},
    {"1e3", 1000},
    {"", std::nullopt},
    {"4,5", std::nullopt},  // a comma is no decimal point here
    {" 7", std::nullopt},   // surrounding spaces make it text
    {"7 ", std::nullopt},
    {"+2", std::nullopt},
    {"80%", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"1e999", std::nullopt},  // out of range is no number
};

TEST(NumberText, ReadsOnlyWholeTextsInTheCForm) {
    for (const NumberCase& c : kCases) EXPECT_EQ(readNumberText(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, ADecimalCommaLocaleChangesNothing) {
    const test::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale installed";
    for (const NumberCase& c : kCases) EXPECT_EQ(readNumberText(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, WritesThePointInEveryLocale) {
    struct WriteCase {
        double value;
        int decimals;
        const char* text;
    };
    const WriteCase cases[] = {
        {48.8584, 6, "48.858400"}, {2.2945, 4, "2.2945"},  {-0.5, 1, "-0.5"},
        {150, 0, "150"},           {0.00005, 4, "0.0001"},  // rounded, not cut
    };
    const test::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale installed";
    for (const WriteCase& c : cases) {
        EXPECT_EQ(fixedNumberText(c.value, c.decimals), c.text) << c.text;
        EXPECT_EQ(readNumberText(fixedNumberText(c.value, c.decimals)), readNumberText(c.text)) << c.text;
    }
}

}  // namespace
}  // namespace qv
