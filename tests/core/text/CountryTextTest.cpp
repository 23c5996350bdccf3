// A country code's flag and its name in the member's language.

#include <gtest/gtest.h>

#include "core/text/CountryText.h"

namespace qv {
namespace country_text_test {

TEST(CountryText, FlagsFromTwoLetters) {
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {"de", "\U0001F1E9\U0001F1EA"},
        {"DE", "\U0001F1E9\U0001F1EA"},
        {"Us", "\U0001F1FA\U0001F1F8"},
        {"d", "\u2014"},
        {"deu", "\u2014"},
        {"", "\u2014"},
        {std::nullopt, "\u2014"},
        // Two characters as people count them, however many code points.
        {"e\u0301e\u0301x", "\u2014"},
    };
    for (const auto& [code, flag] : cases) EXPECT_EQ(countryFlag(code), flag) << code.value_or("(none)");
}

TEST(CountryText, NamesInTheMembersLanguage) {
    EXPECT_EQ(countryName("DE", {.locale = "en_US"}), "Germany");
    EXPECT_EQ(countryName("DE", {.locale = "de_DE"}), "Deutschland");
    EXPECT_EQ(countryName("XQ", {.locale = "en_US"}), "XQ");
}

}  // namespace country_text_test
}  // namespace qv
