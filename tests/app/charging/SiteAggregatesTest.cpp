// "Where you charge": kinds in their first order, money by currency, timed
// hours, efficiency and the row texts.

#include <gtest/gtest.h>

#include "app/charging/SiteAggregates.h"
#include "core/text/FormatContext.h"

namespace qv::app::test {
namespace {

using namespace pages;

class SiteAggregatesTest : public ::testing::Test {
protected:
    void SetUp() override { setDefaultFormatContextForTesting({"en_US", "UTC", std::nullopt}); }
    void TearDown() override { setDefaultFormatContextForTesting({}); }
};

ChargeSessionFull session(std::optional<std::string> kind, std::optional<double> kwh) {
    ChargeSessionFull s;
    s.site_type = std::move(kind);
    s.kwh = kwh;
    return s;
}

TEST_F(SiteAggregatesTest, KindsInFirstOrder) {
    const auto sites = siteAggregates({session("home", 10), session("supercharger", 30), session("home", 5),
                                       session(std::nullopt, 1), session("other", 2)});
    ASSERT_EQ(sites.size(), 3u);
    EXPECT_EQ(sites[0].type, "home");
    EXPECT_EQ(sites[0].n, 2);
    EXPECT_EQ(sites[0].kwh, 15);
    EXPECT_EQ(sites[1].type, "supercharger");
    EXPECT_EQ(sites[2].type, "other");  // no kind and "other" share a row
    EXPECT_EQ(sites[2].n, 2);
    EXPECT_EQ(sites[0].parts(), (std::vector<std::string>{"2 charges", "15 kWh"}));
    EXPECT_EQ(sites[1].parts().front(), "1 charge");
}

TEST_F(SiteAggregatesTest, MoneyByCurrency) {
    auto euros = session("home", 10);
    euros.cost = 10;
    euros.currency = "EUR";
    auto billed = session("home", 10);
    billed.cost = 4;
    billed.currency = "CHF";
    billed.cost_in = 4.2;  // the billed amount and its currency win
    billed.currency_in = "EUR";
    auto emptyCode = session("work", 1);
    emptyCode.cost = 3;
    emptyCode.currency = "";
    auto francs = session("work", 1);
    francs.cost = 7;
    francs.currency = "CHF";
    const auto sites = siteAggregates({euros, billed, emptyCode, francs});
    EXPECT_EQ(sites[0].costText(), "\u20ac14.20");
    EXPECT_EQ(sites[1].costText(), "CHF\u00a07.00 + \u20ac3.00");
    EXPECT_EQ(siteAggregates({session("home", 1)})[0].costText(), std::nullopt);
}

TEST_F(SiteAggregatesTest, SpeedEfficiencyAndEnergyTexts) {
    auto fast = session("home", 11);
    fast.started_at = 0;
    fast.ended_at = 3'600'000;
    fast.efficiency = 0.9;
    auto slow = session("home", 1489);
    slow.efficiency = 0.8;
    auto broken = session("home", 0);
    broken.efficiency = 0;  // not counted
    EXPECT_EQ(siteAggregates({fast, slow, broken})[0].parts(),
              (std::vector<std::string>{"3 charges", "1.5 MWh", "11 kW avg", "85% efficient"}));

    auto short6 = session("work", 999.6);
    short6.started_at = 0;
    short6.ended_at = 360'000;  // exactly 0.1 hour: no speed
    EXPECT_EQ(siteAggregates({short6})[0].parts(), (std::vector<std::string>{"1 charge", "1000 kWh"}));
}

TEST_F(SiteAggregatesTest, ShareWidthsKeepASliver) {
    const auto sites = siteAggregates({session("home", 30), session("work", std::nullopt), session("public", 10)});
    EXPECT_EQ(siteShareWidths(sites, 40, 200), (std::vector<double>{150, 1, 50}));
}

}  // namespace
}  // namespace qv::app::test
