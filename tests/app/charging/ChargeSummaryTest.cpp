// The charges page's arithmetic: duration and kind texts, titles, the shown
// sessions and search, the totals band and the cost per currency.

#include <gtest/gtest.h>

#include "app/charging/ChargeSummary.h"
#include "app/charging/ChargeTexts.h"
#include "core/text/FormatContext.h"

namespace qv::app::test {
namespace {

using namespace pages;

class ChargeSummaryTest : public ::testing::Test {
protected:
    void SetUp() override { setDefaultFormatContextForTesting({"en_US", "UTC", std::nullopt}); }
    void TearDown() override { setDefaultFormatContextForTesting({}); }
};

ChargeSessionFull session(std::optional<double> kwh, std::optional<std::string> kind = std::nullopt) {
    ChargeSessionFull s;
    s.id = "s";
    s.kwh = kwh;
    s.site_type = std::move(kind);
    return s;
}

TEST_F(ChargeSummaryTest, DurationsAndKinds) {
    const std::pair<double, const char*> durations[] = {
        {3'570'000, "1h 0m"}, {29'999, "0m"},       {0, "\u2014"},        {-5, "\u2014"},
        {2'700'000, "45m"},   {3'900'000, "1h 5m"}, {7'200'000, "2h 0m"}, {59.4 * 60000, "59m"},
    };
    for (const auto& [ms, text] : durations) EXPECT_EQ(formatChargeDuration(ms), text) << ms;

    const std::pair<const char*, const char*> kinds[] = {
        {"supercharger", "Supercharger"},
        {"home_wall_box", "Home wall box"},
        {"publicFast", "Public Fast"},
        {" home ", "Home"},
        {"", ""},
    };
    for (const auto& [kind, text] : kinds) EXPECT_EQ(humanizedSiteType(kind), text) << kind;
}

TEST_F(ChargeSummaryTest, TitleAndDetail) {
    auto s = session(10, "supercharger");
    s.location = "Mitte";
    s.place = "Berlin Supercharger";
    EXPECT_EQ(sessionTitle(s), "Mitte");  // a supercharger by its location, even with a place
    s.site_type = "home";
    EXPECT_EQ(sessionTitle(s), "Berlin Supercharger");
    EXPECT_EQ(sessionTitle(session(1, "public_fast")), "Public fast");
    EXPECT_EQ(sessionTitle(session(1)), "Charge");

    s.soc_start = 41;
    s.soc_end = 78;
    s.started_at = 0;
    s.ended_at = 3'600'000;
    EXPECT_EQ(sessionDetail(s), "41% \u2192 78% \u00b7 1h 0m");
    s.ended_at = 0;  // the end not after the start
    EXPECT_EQ(sessionDetail(s), "41% \u2192 78% \u00b7 \u2014");
}

TEST_F(ChargeSummaryTest, CostPerCurrencyLargestFirst) {
    auto eur = session(10);
    eur.cost = 40;
    eur.currency = "EUR";
    auto chf = session(10);
    chf.cost = 12.5;
    chf.currency = "CHF";
    auto noCode = session(10);
    noCode.cost = 5;  // counts as EUR
    auto billed = session(10);
    billed.cost = 99;
    billed.currency = "EUR";
    billed.cost_in = 30;  // the billed amount wins with its own currency
    billed.currency_in = "USD";
    auto free = session(10);
    free.cost = 0;

    EXPECT_EQ(totalCostText({chf, eur, noCode}), "\u20ac45.00 + CHF\u00a012.50");
    EXPECT_EQ(totalCostText({billed, chf}), "$30.00 + CHF\u00a012.50");
    EXPECT_EQ(totalCostText({free, session(3)}), std::nullopt);
}

TEST_F(ChargeSummaryTest, Totals) {
    const auto labels = [](const std::vector<design::SummaryCell>& cells) {
        std::vector<std::string> out;
        for (const auto& cell : cells)
            out.push_back(cell.label.toStdString() + "=" + cell.value.toStdString() +
                          cell.unit.value_or("").toStdString());
        return out;
    };
    // 10, 20 and no kWh: 30 added, 10 per session.
    EXPECT_EQ(labels(totalsCells({session(10, "home"), session(20), session(std::nullopt)}, std::nullopt)),
              (std::vector<std::string>{"energy added=30kWh", "sessions=3", "per session=10kWh"}));
    // Only superchargers: DC, no AC.
    EXPECT_EQ(labels(totalsCells({session(5, "supercharger")}, 75.04)),
              (std::vector<std::string>{"energy added=5kWh", "on DC=5kWh", "sessions=1", "per session=5kWh",
                                        "estimated pack=75kWh"}));
    // Both kinds: AC and DC; 1,234 kWh in megawatt hours.
    EXPECT_EQ(labels(totalsCells({session(1200, "home"), session(34, "supercharger")}, 0)),
              (std::vector<std::string>{"energy added=1.23MWh", "on AC=1.2MWh", "on DC=34kWh", "sessions=2",
                                        "per session=617kWh"}));
    EXPECT_EQ(labels(totalsCells({}, std::nullopt)), (std::vector<std::string>{"energy added=0kWh", "sessions=0"}));

    // The average speed needs more than 0.1 timed hours.
    auto timed = session(11, "home");
    timed.started_at = 0;
    timed.ended_at = 3'600'000;
    EXPECT_EQ(labels(totalsCells({timed}, std::nullopt)).back(), "average speed=11kW");
    timed.ended_at = 360'000;
    EXPECT_EQ(labels(totalsCells({timed}, std::nullopt)).back(), "per session=11kWh");
}

TEST_F(ChargeSummaryTest, ShownSessionsAndSearch) {
    auto home = session(12.34, "home");
    home.id = "home";
    home.started_at = 1000;
    auto shop = session(8, "public");
    shop.id = "shop";
    shop.place = "HOMEBASE car park";
    shop.started_at = 2000;
    auto later = session(5, "work");
    later.id = "later";
    later.started_at = 9000;  // after the window's end
    auto undated = session(4, "work");
    undated.id = "undated";  // no start: always shown
    undated.soc_start = 20;
    undated.soc_end = 80;

    const auto ids = [&](const std::string& query) {
        std::vector<std::string> out;
        for (const auto& s : visibleSessions({home, shop, later, undated}, 5000, query)) out.push_back(s.id);
        return out;
    };
    EXPECT_EQ(ids(""), (std::vector<std::string>{"home", "shop", "undated"}));
    EXPECT_EQ(ids("  Home "), (std::vector<std::string>{"home", "shop"}));
    EXPECT_EQ(ids("80%"), (std::vector<std::string>{"undated"}));
    EXPECT_EQ(ids("12.3 kwh"), (std::vector<std::string>{"home"}));
    EXPECT_EQ(ids("nowhere"), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace qv::app::test
