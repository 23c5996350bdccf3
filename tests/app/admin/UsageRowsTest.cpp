// The usage page's texts: money with two or three digits, the one share it
// computes, the fallbacks of a report with parts missing, and the assistant's
// counts shown whole.

#include <gtest/gtest.h>

#include "app/admin/UsageRows.h"
#include "core/text/FormatContext.h"

namespace qv::app::test {
namespace {

using namespace pages::usage;

class UsageRowsTest : public ::testing::Test {
protected:
    void SetUp() override { qv::setDefaultFormatContextForTesting({"en_US", "UTC", {}}); }
    void TearDown() override { qv::setDefaultFormatContextForTesting({}); }
};

TEST_F(UsageRowsTest, MoneyHasThreeDigitsBelowOneDollarOnly) {
    const std::pair<std::optional<double>, const char*> cases[] = {
        {0.4, "$0.400"},  {0.0004, "$0.000"}, {0, "$0.00"},          {1, "$1.00"},
        {12.5, "$12.50"}, {-0.5, "-$0.50"},   {1234.5, "$1,234.50"}, {std::nullopt, "Not estimated"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(usageUSDText(amount), text);
}

TEST_F(UsageRowsTest, ShareShowsOneDigitOnlyAgainstAPositiveWhole) {
    EXPECT_EQ(shareText({"a", 0, 0, 50, "", 200}), "25.0% of API estimate");
    EXPECT_EQ(shareText({"a", 0, 0, 1, "", 3}), "33.3% of API estimate");
    EXPECT_FALSE(shareText({"a", 0, 0, 50, "", 0}));
    EXPECT_FALSE(shareText({"a", 0, 0, 50, "", std::nullopt}));
    EXPECT_FALSE(shareText({"a", 0, 0, std::nullopt, "", 200}));
}

TEST_F(UsageRowsTest, AnEmptyReportReadsZeroNotEstimatedAndTheFallbacks) {
    const auto rows = TeslaUsageRows::of(ApiUsage{});
    const std::vector<UsageFact> facts = {
        {"API calls today", "0"},
        {"API calls this month", "0"},
        {"before monthly credit", "Not estimated"},
        {"after monthly credit", "Not estimated"},
        {"month-end after credit", "After day 1"},
        {"credit remaining", "Not estimated"},
    };
    EXPECT_EQ(rows.facts, facts);
    EXPECT_EQ(rows.summary,
              "Today: Not estimated before credit. Month: API Not estimated + streaming Not estimated. Credit used Not "
              "estimated of Not estimated.");
    EXPECT_EQ(rows.streamingLabel, "Shared streaming \u00b7 0 signals");
    EXPECT_TRUE(rows.cars.empty());
    EXPECT_FALSE(rows.partial);
    ASSERT_EQ(rows.users.size(), 2u);
    EXPECT_EQ(rows.users[0].name, "Server / background");
    EXPECT_EQ(rows.users[1].name, "Total API");
    EXPECT_EQ(rows.users[1].detail, "0 data \u00b7 0 commands \u00b7 0 wakes");
    EXPECT_EQ(sectionTitle("Tesla API", ApiUsage{}), "Tesla API \u00b7 this month \u00b7 UTC");
}

TEST_F(UsageRowsTest, TeslaRowsTakeGrossOrUsdAndNameAnAccountWithoutMail) {
    ApiUsage report;
    report.month = "2026-12";
    report.total = ApiUsage::Bucket{};
    report.total->usd = 8.19;
    report.total->calls = 3810;
    report.projected = ApiUsage::Bucket{};
    report.projected->net_usd = 5.875;
    ApiUsage::PerUser user;
    user.id = 1234;
    user.usd = 2.0;
    user.data = 1610;
    report.users = std::vector<ApiUsage::PerUser>{user};
    report.partial = true;
    const auto rows = TeslaUsageRows::of(report);
    EXPECT_EQ(rows.facts[1].value, "3,810");
    EXPECT_EQ(rows.facts[2].value, "$8.19");  // no gross: the usd stands for it
    EXPECT_EQ(rows.facts[4].value, "$5.88");
    EXPECT_TRUE(rows.partial);
    ASSERT_EQ(rows.users.size(), 3u);
    EXPECT_EQ(rows.users[0].name, "Account #1234");
    EXPECT_EQ(rows.users[0].detail, "1610 data \u00b7 0 commands \u00b7 0 wakes");  // plain, no grouping
    EXPECT_EQ(rows.users[0].totalUSD, 8.19);
    EXPECT_FALSE(rows.users[2].totalUSD);
    EXPECT_EQ(sectionTitle("AI usage", report), "AI usage \u00b7 2026-12 \u00b7 UTC");
}

TEST_F(UsageRowsTest, AICountsAreWholeAndEveryoneCloses) {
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

}  // namespace
}  // namespace qv::app::test
