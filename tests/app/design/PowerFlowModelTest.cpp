#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/design/PowerFlowModel.h"
#include "core/text/DetailFormat.h"

namespace qv::design::powerflow {
namespace {

constexpr const char* kMinus = "\u2212";

class PowerFlowModel : public ::testing::Test {
protected:
    void SetUp() override { setDefaultFormatContextForTesting({"en_US", "UTC", {}}); }
    void TearDown() override { setDefaultFormatContextForTesting({}); }
};

TEST_F(PowerFlowModel, PowerFigureSignAndColourFollowTheThresholds) {
    struct Case {
        double power;
        std::string text;
        bool regen;
    };
    const Case cases[] = {
        {0, "0", false},
        {0.3, "0.3", false},
        {0.5, "0.5", false},  // the threshold itself is still idle
        {-0.5, "0.5", false},
        {-20, "+20", true},
        {250, std::string(kMinus) + "250", false},
        {12.34, std::string(kMinus) + "12.3", false},
        {std::numeric_limits<double>::quiet_NaN(), "\u2014", false},
    };
    for (const Case& c : cases) {
        const Figure f = powerFigure(c.power);
        EXPECT_EQ(f.text(), c.text) << c.power;
        EXPECT_EQ(f.regen, c.regen) << c.power;
    }
}

TEST_F(PowerFlowModel, LaneFigureNeverShowsAMinus) {
    EXPECT_FALSE(laneFigure({"R", std::nullopt}).has_value());
    EXPECT_EQ(laneFigure({"R", -3.0})->text(), "+3");
    EXPECT_TRUE(laneFigure({"R", -3.0})->regen);
    EXPECT_EQ(laneFigure({"R", 12.5})->text(), "12.5");
    EXPECT_EQ(laneFigure({"F", 120.0})->text(), "120");
    EXPECT_EQ(laneFigure({"F", -0.4})->text(), "0.4");  // small regeneration stays unsigned
}

TEST_F(PowerFlowModel, PartsShownByDetailLanesAndAux) {
    const std::vector<MotorLane> lanes{{"R", 10.0}};
    struct Case {
        const char* name;
        Input input;
        bool car, showLanes, aux, fan, heater;
        std::optional<std::string> auxText;
    };
    const Case cases[] = {
        {"empty lanes, full", {5, {}, Aux{2.0, true, false}, Detail::Full}, true, false, true, true, false, "2"},
        {"lanes, full", {5, lanes, Aux{std::nullopt, true, false}, Detail::Full}, false, true, true, true, false, {}},
        {"aux too small and flags off",
         {5, lanes, Aux{0.04, false, false}, Detail::Full},
         false,
         true,
         false,
         false,
         false,
         {}},
        {"heater only", {5, lanes, Aux{1.26, false, true}, Detail::Full}, false, true, true, false, true, "1.3"},
        {"lanes detail hides aux",
         {5, lanes, Aux{3.0, true, true}, Detail::Lanes},
         false,
         true,
         false,
         false,
         false,
         {}},
        {"core hides lanes and aux",
         {5, lanes, Aux{3.0, true, true}, Detail::Core},
         true,
         false,
         false,
         false,
         false,
         {}},
        {"no aux", {5, lanes, std::nullopt, Detail::Full}, false, true, false, false, false, {}},
    };
    for (const Case& c : cases) {
        const Parts p = parts(c.input);
        EXPECT_EQ(p.carGlyph, c.car) << c.name;
        EXPECT_EQ(p.lanes, c.showLanes) << c.name;
        EXPECT_EQ(p.auxGroup, c.aux) << c.name;
        EXPECT_EQ(p.fan, c.fan) << c.name;
        EXPECT_EQ(p.heater, c.heater) << c.name;
        EXPECT_EQ(p.auxText, c.auxText) << c.name;
    }
}

TEST_F(PowerFlowModel, PeriodSpeedsUpFromTwoToOneHundredKilowatts) {
    EXPECT_DOUBLE_EQ(period(0), 2.6);
    EXPECT_DOUBLE_EQ(period(2), 2.6);
    EXPECT_NEAR(period(-20), 2.6 - 2.25 * 18 / 98, 1e-12);  // ≈ 2.187
    EXPECT_NEAR(period(51), 2.6 - 2.25 * 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(period(100), 0.35);
    EXPECT_DOUBLE_EQ(period(250), 0.35);
    EXPECT_DOUBLE_EQ(period(std::numeric_limits<double>::quiet_NaN()), 2.6);
}

TEST_F(PowerFlowModel, DotsRunTowardsTheCarOrBackAndFadeAtTheEnds) {
    // 10 kW: period 2.6 − 2.25 × 8/98; at t = P/4 the dots sit at 0.25, 0.583, 0.917.
    const double p = period(10);
    const auto d = dots(10, p / 4);
    EXPECT_NEAR(d[0].phase, 0.25, 1e-9);
    EXPECT_NEAR(d[1].phase, 0.25 + 1.0 / 3, 1e-9);
    EXPECT_NEAR(d[2].phase, 0.25 + 2.0 / 3, 1e-9);
    EXPECT_NEAR(d[0].opacity, 1.0, 1e-9);
    EXPECT_NEAR(d[2].opacity, 4 * (1 - d[2].phase), 1e-9);

    const auto back = dots(-10, p / 4);  // regenerating: mirrored
    EXPECT_NEAR(back[0].phase, 0.75, 1e-9);
    EXPECT_NEAR(back[1].phase, 1 - (0.25 + 1.0 / 3), 1e-9);

    for (const Dot& dot : dots(0.3, 1234.5)) EXPECT_DOUBLE_EQ(dot.opacity, 0.35);  // idle
    // Positions come from the clock alone: the same time gives the same dots.
    EXPECT_EQ(dots(40, 7.77)[1].phase, dots(40, 7.77)[1].phase);
    const double large = 8.1e8;  // seconds since 2001: phases stay in [0, 1)
    for (const Dot& dot : dots(40, large)) {
        EXPECT_GE(dot.phase, 0.0);
        EXPECT_LT(dot.phase, 1.0);
    }
}

TEST_F(PowerFlowModel, DotsMoveOnlyWithPowerMotionAndAnActivePage) {
    EXPECT_TRUE(dotsMove(0.3, false, true, true));
    EXPECT_FALSE(dotsMove(0.05, false, true, true));
    EXPECT_FALSE(dotsMove(0, false, true, true));
    EXPECT_TRUE(dotsMove(-0.06, false, true, true));
    EXPECT_FALSE(dotsMove(std::numeric_limits<double>::quiet_NaN(), false, true, true));
    EXPECT_FALSE(dotsMove(40, true, true, true));
    EXPECT_FALSE(dotsMove(40, false, false, true));
    EXPECT_FALSE(dotsMove(40, false, true, false));
    EXPECT_TRUE(fanAnimates(false, true, true));
    EXPECT_FALSE(fanAnimates(true, true, true));
}

TEST_F(PowerFlowModel, AuxSplitEstimates) {
    struct Case {
        Aux aux;
        double heater, climate, base;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {{3.0, true, true}, 1.7, 0.85, 0.45},
        {{0.2, true, false}, 0, 0, 0.2},      // base never exceeds the total
        {{2.0, false, true}, 1.65, 0, 0.35},  // base at least 0.35
        {{10.0, true, false}, 0, 8.5, 1.5},
        {{0.2, false, false}, 0, 0, 0.2},  // no flags: all of it is base, even
                                           // below 0.35
        {{std::nullopt, true, true}, 0, 0, 0},
        {{-4.0, false, false}, 0, 0, 0},
        {{nan, true, false}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const AuxSplit s = estimateAuxSplit(c.aux);
        EXPECT_NEAR(s.heater, c.heater, 1e-9);
        EXPECT_NEAR(s.climate, c.climate, 1e-9);
        EXPECT_NEAR(s.base, c.base, 1e-9);
    }
}

TEST_F(PowerFlowModel, MotorSpokesPointUpAndDownToTheSides) {
    const auto s = motorSpokeDirections();
    EXPECT_NEAR(s[0][0], 0, 1e-12);
    EXPECT_NEAR(s[0][1], -1, 1e-12);  // straight up, y pointing down
    EXPECT_NEAR(s[1][0], std::sqrt(3) / 2, 1e-12);
    EXPECT_NEAR(s[1][1], 0.5, 1e-12);
    EXPECT_NEAR(s[2][0], -std::sqrt(3) / 2, 1e-12);
}

}  // namespace
}  // namespace qv::design::powerflow
