// The usage page's texts: the fallbacks of a report with parts missing and
// the Tesla API rows.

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

}  // namespace
}  // namespace qv::app::test
