// The usage figures both tables share: money with two or three digits, the
// one share computed here, and the assistant's counts shown whole.

#include <gtest/gtest.h>

#include "app/shared/UsageFigures.h"
#include "core/text/FormatContext.h"

namespace qv::app::test {
namespace usage_figures_test {

using namespace app::usage;

class UsageFiguresTest : public ::testing::Test {
protected:
    void SetUp() override { qv::setDefaultFormatContextForTesting({"en_US", "UTC", {}}); }
    void TearDown() override { qv::setDefaultFormatContextForTesting({}); }
};

// Two digits as every amount has, and a third below a dollar only where it
// is not a zero: "$0.100" beside "$1.95" reads as a different kind of figure.
TEST_F(UsageFiguresTest, MoneyHasAThirdDigitBelowOneDollarOnlyWhereItTells) {
    const std::pair<std::optional<double>, const char*> cases[] = {
        {0.4, "$0.40"},   {0.125, "$0.125"}, {0.1234, "$0.123"},    {0.0004, "$0.00"},
        {0, "$0.00"},     {1, "$1.00"},

        {12.5, "$12.50"}, {-0.5, "-$0.50"},  {1234.5, "$1,234.50"}, {std::nullopt, "Not estimated"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(usageUSDText(amount), text);
}

TEST_F(UsageFiguresTest, ShareShowsOneDigitOnlyAgainstAPositiveWhole) {
    EXPECT_EQ(shareText({"a", 0, 0, 50, "", 200}), "25.0% of API estimate");
    EXPECT_EQ(shareText({"a", 0, 0, 1, "", 3}), "33.3% of API estimate");
    EXPECT_FALSE(shareText({"a", 0, 0, 50, "", 0}));
    EXPECT_FALSE(shareText({"a", 0, 0, 50, "", std::nullopt}));
    EXPECT_FALSE(shareText({"a", 0, 0, std::nullopt, "", 200}));
}

TEST_F(UsageFiguresTest, AICountsAreWholeAndEveryoneCloses) {
    AIUsage ai;
    AIUsageRow total;
    total.month = AIUsageSpan{};
    total.month->n = 41.9;
    total.month->tokens_in = 209000.7;
    total.month->tokens_out = -3.9;
    total.month->usd = 1.95;
    ai.total = total;
    AIUsageRow member;
    member.month = AIUsageSpan{};
    member.month->usd = 0.5;
    ai.rows = std::vector<AIUsageRow>{member};
    const auto rows = AIUsageRows::of(ai);
    EXPECT_EQ(rows.facts[1].value, "41");
    EXPECT_EQ(rows.facts[3].value, "After day 1");
    EXPECT_EQ(rows.tokens.substr(0, 26), "209,000 input \u00b7 -3 output");
    ASSERT_EQ(rows.accounts.size(), 2u);
    EXPECT_EQ(rows.accounts[0].name, "Account");
    EXPECT_EQ(shareText(rows.accounts[0]), "25.6% of API estimate");
    EXPECT_EQ(rows.accounts[1].name, "Everyone");
    EXPECT_EQ(rows.accounts[1].month, 41);
    EXPECT_EQ(rows.note,
              "Approximate API list-price estimates. Subscription usage is a comparison, not an extra bill.");
}

}  // namespace usage_figures_test
}  // namespace qv::app::test
