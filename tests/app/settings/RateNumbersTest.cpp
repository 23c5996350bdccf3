#include <gtest/gtest.h>

#include "app/settings/RateNumbers.h"

namespace qv::app::pages {
namespace {

std::string described(const design::BoxReading& reading) {
    if (std::holds_alternative<design::BoxEmpty>(reading)) return "empty";
    if (std::holds_alternative<design::BoxUnreadable>(reading)) return "refused";
    return std::to_string(std::get<double>(reading));
}

TEST(RateNumbers, ReadsACommaAsAPointAndRefusesEverythingElse) {
    struct Case {
        const char* typed;
        std::string reading;
    } cases[] = {
        {"", "empty"},
        {" \t", "empty"},
        {"0.31", std::to_string(0.31)},
        {"0,31", std::to_string(0.31)},
        {"  0,31 ", std::to_string(0.31)},  // spaces around the figure are forgiven
        {"0", std::to_string(0.0)},
        {"0.31 EUR", "refused"},  // a unit behind the figure is no price
        {"1.234,5", "refused"},   // grouping is not read
        {"1,2,3", "refused"},
        {"-0.2", "refused"},  // a price below nothing is a typo
        {"abc", "refused"},
        {"nan", "refused"},
        {"inf", "refused"},
    };
    for (const auto& c : cases) EXPECT_EQ(described(readRate(c.typed)), c.reading) << c.typed;
}

TEST(RateNumbers, FormatsServerRatesWithFourDecimalsTrimmed) {
    struct Case {
        double rate;
        const char* shown;
    } cases[] = {{0.25, "0.25"},       {0.3, "0.3"},        {1, "1"}, {10, "10"},
                 {0.123456, "0.1235"}, {0.12345, "0.1235"}, {0, "0"}, {2.5, "2.5"}};
    for (const auto& c : cases) EXPECT_EQ(formatRateTrimmed(c.rate), c.shown) << c.rate;
    // The box's own separator, where the box reads a comma.
    EXPECT_EQ(formatRateTrimmed(0.12345, ','), "0,1235");
    EXPECT_EQ(formatRateTrimmed(3, ','), "3");
    EXPECT_EQ(formatRateTrimmed(2.5, ','), "2,5");
}

TEST(RateNumbers, SignatureTellsOnlyRealChangesApart) {
    const RateFields saved{"EUR", "0.3", "", "0.5"};
    struct Case {
        RateFields typed;
        bool same;
    } cases[] = {
        {{"EUR", "0.30", "", "0.5"}, true},    // 0.3 and 0.30 are one price
        {{"EUR", " 0,3 ", "", "0.5"}, true},   // a comma and spaces change nothing
        {{"EUR", "0.3", "abc", "0.5"}, true},  // letters are no rate, like an empty box
        {{"EUR", "0.35", "", "0.5"}, false},  {{"USD", "0.3", "", "0.5"}, false},
        {{"EUR", "0.3", "0", "0.5"}, false},  // 0 is a price, not an empty box
    };
    for (const auto& c : cases)
        EXPECT_EQ(ratesSignature(c.typed) == ratesSignature(saved), c.same) << ratesSignature(c.typed);
}

TEST(RateNumbers, FillsTheBoxesFromTheServer) {
    EXPECT_EQ(rateFieldsFromServer(std::string(), 0.12345, std::nullopt, 3), (RateFields{"EUR", "0.1235", "", "3"}));
    EXPECT_EQ(rateFieldsFromServer(std::string("CHF"), std::nullopt, 0.3, std::nullopt),
              (RateFields{"CHF", "", "0.3", ""}));
    EXPECT_EQ(rateFieldsFromServer(std::string("EUR"), 0.31, 2, std::nullopt, ','),
              (RateFields{"EUR", "0,31", "2", ""}));
}

TEST(RateNumbers, PatchHoldsAllFourKeysOrRefusesNamingTheBoxes) {
    const auto saved = ratesPatch({"EUR", "0,31", "", "0.5"});
    ASSERT_TRUE(saved.refusal.empty());
    ASSERT_EQ(saved.patch.size(), 4u);
    EXPECT_EQ(saved.patch.at("rate_currency").toJson(), Json("EUR"));
    EXPECT_DOUBLE_EQ(saved.patch.at("rate_home").toJson().get<double>(), 0.31);
    EXPECT_TRUE(saved.patch.at("rate_ac").isNull());  // an empty box clears its rate
    EXPECT_DOUBLE_EQ(saved.patch.at("rate_dc").toJson().get<double>(), 0.5);

    const auto one = ratesPatch({"EUR", "0.31 EUR", "", ""});
    EXPECT_TRUE(one.patch.empty());
    EXPECT_EQ(one.refusal,
              "Not saved \u2014 At home is not a price. Type a figure such as 0.25, or leave the box empty.");
    const auto three = ratesPatch({"EUR", "x", "y", "z"});
    EXPECT_NE(three.refusal.find("At home, Other AC charger and DC fast charger are not a price"), std::string::npos);
    // A rate past any tariff is refused beside its box, not sent.
    const auto huge = ratesPatch({"EUR", "0.31", "", "99999999"});
    EXPECT_TRUE(huge.patch.empty());
    EXPECT_EQ(huge.refusal, "Not saved \u2014 DC fast charger: At most 100.");
    EXPECT_EQ(huge.problems, (std::vector<std::string>{"", "", "At most 100."}));
}

TEST(RateNumbers, RepriceOutcome) {
    struct Case {
        std::int64_t updated, cleared;
        const char* text;
    } cases[] = {
        {12, 3, "12 charges priced \u00b7 3 without a matching rate"},
        {1, 0, "1 charge priced"},
        {0, 0, "0 charges priced"},
        {2, 1, "2 charges priced \u00b7 1 without a matching rate"},
    };
    for (const auto& c : cases) EXPECT_EQ(repriceOutcomeText(c.updated, c.cleared), c.text);
}

TEST(RateNumbers, CurrencyTableKeepsItsOrder) {
    const auto& currencies = rateCurrencies();
    ASSERT_EQ(currencies.size(), 42u);
    EXPECT_EQ(currencies.front().code, "EUR");
    EXPECT_EQ(currencies.back().code, "TWD");
    EXPECT_EQ(rateCurrencyLabel(currencies[2]), "🇬🇧 GBP \u2014 British pound");
}

}  // namespace
}  // namespace qv::app::pages
