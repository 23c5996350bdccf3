// The data sheets' dates follow the member's locale: its order, its words,
// its clock; the snapshot is named in words, not by the server's key.

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "app/data/DataSheetTexts.h"

namespace qv::app::test {
namespace {

using namespace pages;

TEST(DataSheetTexts, DatesInTheMembersLocale) {
    constexpr double kEvening = 1766869507000.0;  // Saturday 27 December 2025, 21:05:07 UTC
    struct Case {
        const char* locale;
        const char* reading;
        const char* title;
    };
    const Case cases[] = {
        {"en_US", "Sat, Dec 27, 2025, 9:05:07\u202fPM", "Vehicle data \u00b7 Dec 27, 9:05\u202fPM"},
        {"en_GB", "Sat, 27 Dec 2025, 21:05:07", "Vehicle data \u00b7 27 Dec, 21:05"},
        {"de_DE", "Sa., 27. Dez. 2025, 21:05:07", "Vehicle data \u00b7 27. Dez., 21:05"},
        {"fr_FR", "sam. 27 d\u00e9c. 2025, 21:05:07", "Vehicle data \u00b7 27 d\u00e9c., 21:05"},
        {"ja_JP", "2025\u5e7412\u670827\u65e5(\u571f) 21:05:07", "Vehicle data \u00b7 12\u670827\u65e5 21:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const FormatContext context{c.locale, "UTC", std::nullopt};
        EXPECT_EQ(readingTimeText(kEvening, context), c.reading);
        EXPECT_EQ(rawSnapshotTitle(kEvening, context), c.title);
    }
}

TEST(DataSheetTexts, AnUndatedSnapshotKeepsThePlainTitle) {
    EXPECT_EQ(rawSnapshotTitle(std::nullopt), "Vehicle data");
    EXPECT_EQ(readingTimeText(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

// The field sheet's statistics and scrub value read as the member's locale
// writes them, with a true minus and no sign on a figure that shows as zero.
TEST(DataSheetTexts, FiguresInTheMembersForm) {
    struct Case {
        double value;
        std::optional<int> digits;
        const char* unit;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {-3.5, std::nullopt, "°C", "\u22123.5 °C", "\u22123,5 °C"},
        {-12.34, 1, "A", "\u221212.3 A", "\u221212,3 A"},
        {-0.04, std::nullopt, "°C", "0 °C", "0 °C"},  // rounds to zero from below
        {-0.04, 1, "°C", "0 °C", "0 °C"},             // the scrub's one digit, still zero
        {12345.6, std::nullopt, "km", "12,346 km", "12.346 km"},
        {-1234567.8, 1, "", "\u22121,234,567.8", "\u22121.234.567,8"},  // no unit: no trailing blank
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sheetFigureText(c.value, c.digits, c.unit, {"en_US", "UTC", std::nullopt}), c.english) << c.value;
        EXPECT_EQ(sheetFigureText(c.value, c.digits, c.unit, {"de_DE", "UTC", std::nullopt}), c.german) << c.value;
    }
}

}  // namespace
}  // namespace qv::app::test
