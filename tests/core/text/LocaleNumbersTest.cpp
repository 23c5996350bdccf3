// Numbers typed or read back in the locale the number texts are shown in.

#include <gtest/gtest.h>

#include "core/text/Format.h"
#include "core/text/LocaleNumbers.h"
#include "support/DecimalCommaLocale.h"

namespace qv {
namespace {

TEST(LocaleNumbers, SeparatorsAndReadingFollowTheShownLocale) {
    const struct Case {
        const char* locale;
        char decimal;
        const char* grouping;
        const char* shown;  // a text the locale shows
        std::optional<double> read;
    } cases[] = {
        {"en_US", '.', ",", "1,234.5", 1234.5},
        {"en_US", '.', ",", "\u221212.4", -12.4},
        {"de_DE", ',', ".", "1.234,5", 1234.5},
        {"de_DE", ',', ".", "12,4", 12.4},
        // A point in a German figure is a thousands mark, never a decimal one.
        {"de_DE", ',', ".", "12.4", 124},
        {"fr_FR", ',', "\u202f", "1\u202f234,5", 1234.5},
        {"en_US", '.', ",", "12,4x", std::nullopt},
        {"de_DE", ',', ".", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const FormatContext context{c.locale, "UTC", std::nullopt};
        EXPECT_EQ(localeDecimalSeparator(context), c.decimal) << c.locale;
        EXPECT_EQ(localeGroupingSeparator(context), c.grouping) << c.locale;
        EXPECT_EQ(readLocaleNumber(c.shown, context), c.read) << c.locale << " " << c.shown;
    }
}

// What formatNumber shows reads back as the number, whatever LC_NUMERIC says.
TEST(LocaleNumbers, AShownNumberReadsBackUnderADecimalCommaProcessLocale) {
    test::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale is installed";
    for (const char* locale : {"en_US", "de_DE", "fr_FR"}) {
        const FormatContext context{locale, "UTC", std::nullopt};
        for (double value : {12.4, -3.5, 1234.25, 0.0})
            EXPECT_EQ(readLocaleNumber(formatNumber(value, 2, context), context), value) << locale << " " << value;
    }
}

}  // namespace
}  // namespace qv
