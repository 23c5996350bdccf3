#include <gtest/gtest.h>

#include "KitSignals.h"
#include "app/kit/AuxPower.h"

namespace qv::design {
namespace {
using testing::latestWith;

TEST(AuxPower, PackPowerMinusTheMotorsNeverBelowZero) {
    // −100 A at 400 V is 40 kW out of the pack; the motors take 35 kW.
    auto driving = latestWith({{"PackCurrent", -100},
                               {"PackVoltage", 400},
                               {"DiMotorCurrentF", 50},
                               {"DiMotorCurrentREL", 20},
                               {"DiMotorCurrentRER", 17.5},
                               {"ClimateOn", true}});
    auto aux = auxPowerFromSignals(&driving);
    ASSERT_TRUE(aux);
    EXPECT_DOUBLE_EQ(*aux->kw, 5);
    EXPECT_TRUE(aux->climate);
    EXPECT_FALSE(aux->heater);

    auto greedy = latestWith({{"PackCurrent", -100}, {"PackVoltage", 400}, {"DiMotorCurrentR", 120}});
    EXPECT_EQ(auxPowerFromSignals(&greedy)->kw, 0.0);

    auto noPackCurrent = latestWith({{"PackVoltage", 400}, {"DiMotorCurrentR", 50}});
    EXPECT_EQ(auxPowerFromSignals(&noPackCurrent), std::nullopt);
    auto noMotors = latestWith({{"PackCurrent", -100}, {"PackVoltage", 400}});
    EXPECT_EQ(auxPowerFromSignals(&noMotors), std::nullopt);
    EXPECT_EQ(auxPowerFromSignals(nullptr), std::nullopt);
}

TEST(AuxPower, LanesUseEachMotorsOwnVoltageElseThePack) {
    auto latest = latestWith({{"PackVoltage", 400},
                              {"DiMotorCurrentF", 10},
                              {"DiVBatF", 350},
                              {"DiMotorCurrentR", 10},
                              {"DiMotorCurrentREL", "broken"}});
    auto lanes = frontRearLanesFromSignals(&latest);
    ASSERT_EQ(lanes.size(), 2u);
    EXPECT_EQ(lanes[0], (MotorLane{"F", 3.5}));
    EXPECT_EQ(lanes[1], (MotorLane{"R", 4.0}));

    auto noVoltage = latestWith({{"DiMotorCurrentF", 10}});
    EXPECT_TRUE(frontRearLanesFromSignals(&noVoltage).empty());
}

TEST(AuxPower, BreakdownIsActiveOnlyWithSomethingToShow) {
    struct Case {
        std::optional<Aux> aux;
        bool lanes;
        bool active;
    } cases[] = {
        {Aux{0.06, false, false}, false, true},        {Aux{0.05, false, false}, false, false},
        {Aux{0.05, true, false}, false, true},         {Aux{0.0, false, true}, false, true},
        {Aux{std::nullopt, false, false}, true, true}, {std::nullopt, true, false},  // lanes alone never open it
    };
    for (const auto& c : cases) EXPECT_EQ(auxBreakdownActive(c.aux, c.lanes), c.active);
}

TEST(AuxPower, HoverOpensAndClickPins) {
    AuxPopoverState state;
    state.enter();
    EXPECT_TRUE(state.open);
    state.leave();
    EXPECT_FALSE(state.open);

    state.enter();
    state.click();  // was open from hovering: the click closes it
    EXPECT_FALSE(state.open);
    state.click();
    EXPECT_TRUE(state.open && state.pinned);
    state.leave();
    EXPECT_TRUE(state.open);
    state.dismiss();
    EXPECT_FALSE(state.open || state.pinned);
    state.enter();
    state.leave();
    EXPECT_FALSE(state.open);
}

TEST(AuxPower, BreakdownTexts) {
    testing::EnglishNumbers english;
    auto content = auxBreakdownContent(Aux{3.4, true, true}, {{"F", 12.0}, {"REL", std::nullopt}, {"X", 1.0}});
    std::vector<AuxBreakdownRow> motors{{"Front", "12 kW", true}, {"Rear left", "off", false}, {"Rear", "1 kW", true}};
    EXPECT_EQ(content.motors, motors);
    // Base 0.5 (15 %), the rest 2:1 between heater and climate.
    std::vector<AuxBreakdownRow> rows{
        {"Battery heater", "1.9 kW", true}, {"Climate", "1 kW", true}, {"Other", "0.5 kW", true}};
    EXPECT_EQ(content.rows, rows);
    EXPECT_EQ(content.footnote.rfind("3.4 kW \u2014 Tesla reports no per-system wattage", 0), 0u);

    auto unknown = auxBreakdownContent(Aux{std::nullopt, false, true}, {});
    std::vector<AuxBreakdownRow> unknownRows{
        {"Battery heater", "on", true}, {"Climate", "off", false}, {"Other", "on", true}};
    EXPECT_EQ(unknown.rows, unknownRows);
    EXPECT_EQ(unknown.footnote,
              "Tesla reports no per-system wattage, and this car isn't reporting pack current either.");
}

}  // namespace
}  // namespace qv::design
