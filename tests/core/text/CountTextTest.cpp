// Counts with their noun: the singular for one, the plural otherwise, the
// figure grouped as the member's locale groups it.

#include <gtest/gtest.h>

#include <limits>

#include "core/text/CountText.h"

namespace qv {
namespace count_text_test {

TEST(CountText, PluralFormsAndGrouping) {
    struct Case {
        double count;
        const char* locale;
        const char* text;
    };
    const Case cases[] = {
        {1, "en_US", "1 car"},
        {0, "en_US", "0 cars"},
        {2, "en_US", "2 cars"},
        {1.7, "en_US", "1 car"},  // truncated first, as counts are
        {291730, "en_US", "291,730 cars"},
        {5904, "de_DE", "5.904 cars"},
        // The words are English: French counts zero as singular, these words do not.
        {0, "fr_FR", "0 cars"},
        {1, "fr_FR", "1 car"},
        {1234567, "fr_FR", "1\u202f234\u202f567 cars"},
        {std::numeric_limits<double>::quiet_NaN(), "en_US", "0 cars"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatCount(c.count, "car", "cars", {c.locale, "UTC", std::nullopt}), c.text)
            << c.count << " " << c.locale;
}

}  // namespace count_text_test
}  // namespace qv
