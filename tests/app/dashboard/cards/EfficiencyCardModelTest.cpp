// The efficiency card's figures, the estimate against the rated range and
// the energy behind the consumption.

#include "CardTestSupport.h"
#include "app/dashboard/cards/EfficiencyCardModel.h"

namespace qv::app::pages {
namespace {

class EfficiencyCardModel : public EnglishCardTest {};

TEST_F(EfficiencyCardModel, ConsumptionInTheMembersUnit) {
    const auto battery = recordOf<BatteryHealth>(R"({"efficiency": {"whPerMile": 250}})");
    const auto km = efficiencyCardView(&battery, nullptr, {true, false});
    ASSERT_EQ(km.stats.size(), 1u);
    EXPECT_EQ(km.stats[0], (EfficiencyStat{"155", "Wh per km"}));
    EXPECT_EQ(efficiencyCardView(&battery, nullptr, {}).stats[0], (EfficiencyStat{"250", "Wh per mi"}));
    // No drives: none of the group rows, the readout stays.
    EXPECT_TRUE(km.rows.empty());
}

TEST_F(EfficiencyCardModel, EstimateAgainstTheRatedRange) {
    struct Case {
        const char* why;
        std::string rated;
        std::string suffix;
    };
    const Case cases[] = {
        {"6 % above", R"({"RatedRange": {"v": 200}})", " \u00B7 +6% vs rated"},
        {"under 1 %", R"({"RatedRange": {"v": 211}})", ""},
        {"below", R"({"RatedRange": {"v": 240}})", " \u00B7 -12% vs rated"},
        {"a rated range of 0", R"({"RatedRange": {"v": 0}})", ""},
        {"no rated range", "{}", ""},
    };
    for (const Case& c : cases) {
        const Latest latest = latestWith(c.rated);
        EXPECT_EQ(vsRatedSuffix(212, &latest), c.suffix) << c.why;
    }
    EXPECT_EQ(vsRatedSuffix(212, nullptr), "");
}

TEST_F(EfficiencyCardModel, EnergyTextSwitchesToMegawattHoursOnTheUnroundedValue) {
    struct Case {
        double kwh;
        int decimals;
        const char* text;
    };
    const Case cases[] = {{300, 1, "300 kWh"},    {1000, 1, "1 MWh"},      {999.96, 1, "1000 kWh"},
                          {999.6, 0, "1000 kWh"}, {1234.5, 0, "1.23 MWh"}, {1500, 0, "1.5 MWh"},
                          {12.0, 1, "12 kWh"},    {12.34, 1, "12.3 kWh"}};
    for (const Case& c : cases) EXPECT_EQ(energyText(c.kwh, c.decimals), c.text) << c.kwh;
}

TEST_F(EfficiencyCardModel, RowsInOrderWithTheGroupTogether) {
    const auto battery = recordOf<BatteryHealth>(R"({"est_range": 212, "fullRange": 487, "measuredKwh": 73.5,
        "efficiency": {"whPerMile": 250, "miles": 4000, "drives": 1}})");
    const Latest latest = latestWith(R"({"RatedRange": {"v": 200}})");
    const auto view = efficiencyCardView(&battery, &latest, {});
    const std::vector<std::pair<std::string, std::string>> rows{{"Quorvel estimate", "212 mi \u00B7 +6% vs rated"},
                                                                {"Measured over", "1 drives \u00B7 4,000 mi"},
                                                                {"Last 30 days", "4,000 mi"},
                                                                {"Energy used", "1 MWh"},
                                                                {"Range at 100%", "487 mi"},
                                                                {"Pack now", "73.5 kWh"}};
    EXPECT_EQ(view.rows, rows);
    EXPECT_EQ(view.stats.size(), 2u);
    // The table's figure for a new pack is not what the pack holds now.
    const auto tableOnly = recordOf<BatteryHealth>(R"({"est_range": 212, "originalKwh": 82})");
    EXPECT_EQ(efficiencyCardView(&tableOnly, nullptr, {}).rows.size(), 1u);
    // Only an estimate: its row alone.
    const auto onlyEstimate = recordOf<BatteryHealth>(R"({"est_range": 212})");
    EXPECT_EQ(efficiencyCardView(&onlyEstimate, nullptr, {}).rows.size(), 1u);
    EXPECT_TRUE(efficiencyCardView(&onlyEstimate, nullptr, {}).stats.empty());
}

}  // namespace
}  // namespace qv::app::pages
