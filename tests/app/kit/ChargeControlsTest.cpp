#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "KitSignals.h"
#include "app/kit/ChargeCurrentModel.h"
#include "app/kit/ChargeLimitModel.h"

namespace qv::design {
namespace {
using testing::latestWith;

std::vector<double> presetAmps(double ceiling) {
    std::vector<double> amps;
    for (const auto& preset : ampsPresets(ceiling)) amps.push_back(preset.amps);
    return amps;
}

TEST(ChargeCurrent, PresetsAreQuartersRaisedToTheFloorWithoutRepeats) {
    struct Case {
        double ceiling;
        std::vector<double> amps;
    } cases[] = {
        {32, {8, 16, 24, 32}},
        {16, {5, 8, 12, 16}},
        {10, {5, 8, 10}},      // 2.5 and 5 both become 5
        {13, {5, 7, 10, 13}},  // 6.5 rounds up
        {3, {3}},
    };
    for (const auto& c : cases) EXPECT_EQ(presetAmps(c.ceiling), c.amps) << c.ceiling;
    EXPECT_EQ(ampsPresets(32).back().label, "Max \u00b7 32 A");
    EXPECT_EQ(ampsPresets(32).front().label, "8 A");
}

TEST(ChargeCurrent, AcceptedCurrentIsRoundedAndHeldToTheRange) {
    struct Case {
        double requested;
        double current;
        double ceiling;
        std::optional<double> accepted;
    } cases[] = {
        {33, 32, 32, std::nullopt},  // plus at the ceiling changes nothing
        {32, 32, 32, std::nullopt},  // the maximum chip while at it
        {39, 40, 32, 32.0},          // minus from above the ceiling lands on it
        {4, 5, 32, std::nullopt},   {15.5, 10, 32, 16.0},    {-15.5, 10, 32, 5.0}, {std::nan(""), 10, 32, std::nullopt},
        {1e300, 10, 32, 32.0},      {2, 3, 3, std::nullopt},  // a ceiling below 5 is its own floor
    };
    for (const auto& c : cases)
        EXPECT_EQ(acceptAmps(c.requested, c.current, c.ceiling), c.accepted) << c.requested << " from " << c.current;
    EXPECT_FALSE(canStepUp(32, 32));
    EXPECT_FALSE(canStepUp(40, 32));
    EXPECT_TRUE(canStepDown(40, 32));
    EXPECT_FALSE(canStepDown(5, 32));
}

TEST(ChargeCurrent, SubtitleAndEstimate) {
    testing::EnglishNumbers english;
    EXPECT_EQ(ampsSubtitle(20, 16.0, 32), "was 16 A");
    EXPECT_EQ(ampsSubtitle(20, 20.0, 32), "up to 32 A on this charger");
    EXPECT_EQ(ampsSubtitle(20, std::nullopt, 32.9), "up to 32 A on this charger");
    EXPECT_EQ(ampsPowerEstimate(16, 0.69), " \u00b7 about 11 kW");
    EXPECT_EQ(ampsPowerEstimate(16, std::nullopt), "");
}

TEST(ChargeCurrent, WholeNumbersAreHeldInsteadOfOverflowing) {
    EXPECT_EQ(wholeText(1e300), std::to_string(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(wholeText(-1e300), std::to_string(std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ(wholeText(std::nan("")), "0");
    EXPECT_EQ(wholeText(31.9), "31");
    EXPECT_EQ(roundedWhole(-2.5), -3);
}

TEST(ChargeCurrent, Readers) {
    auto fromAmps = latestWith({{"ChargeCurrentRequest", 0}, {"ChargeAmps", 15.6}});
    EXPECT_EQ(requestedChargeAmps(&fromAmps), 16.0);
    auto none = latestWith({{"ChargeCurrentRequest", -1}, {"ChargeAmps", "x"}});
    EXPECT_EQ(requestedChargeAmps(&none), std::nullopt);
    EXPECT_EQ(requestedChargeAmps(nullptr), std::nullopt);

    auto ac = latestWith({{"ChargeCurrentRequest", 16}});
    EXPECT_TRUE(canAdjustChargeAmps(&ac, true));
    EXPECT_FALSE(canAdjustChargeAmps(&ac, false));
    auto dc = latestWith({{"ChargeCurrentRequest", 16}, {"DCChargingPower", 40}});
    EXPECT_FALSE(canAdjustChargeAmps(&dc, true));
    auto fast = latestWith({{"ChargeCurrentRequest", 16}, {"FastChargerPresent", true}, {"DCChargingPower", 0}});
    EXPECT_FALSE(canAdjustChargeAmps(&fast, true));

    auto running = latestWith({{"ChargerActualCurrent", 16}, {"ChargePowerCalc", 11}});
    EXPECT_DOUBLE_EQ(*kwPerAmp(&running), 11.0 / 16);
    auto trickle = latestWith({{"ChargerActualCurrent", 0.5}, {"ChargePowerCalc", 11}});
    EXPECT_EQ(kwPerAmp(&trickle), std::nullopt);
    auto weak = latestWith({{"ChargerActualCurrent", 16}, {"ChargePowerCalc", 0.2}});
    EXPECT_EQ(kwPerAmp(&weak), std::nullopt);
    // Charge power from volts × amps × phases is in kW, not W.
    auto phases = latestWith({{"ChargerActualCurrent", 16}, {"ChargerVoltage", 230}, {"ChargerPhases", 3}});
    EXPECT_NEAR(*kwPerAmp(&phases), 0.69, 1e-9);
}

TEST(ChargeLimit, DragGivesStepsOfFiveFromFifty) {
    struct Case {
        double x;
        double limit;
    } cases[] = {{43, 50}, {72, 70}, {73, 75}, {97.5, 100}, {140, 100}, {-20, 50}, {100, 100}};
    for (const auto& c : cases) EXPECT_EQ(limitFromDrag(c.x, 100), c.limit) << c.x;
    EXPECT_EQ(limitFromDrag(10, 0), 100);  // a collapsed bar counts as 1 pt wide
    // The Controls page's finer slider.
    EXPECT_EQ(limitFromDrag(72.4, 100, 1), 72);
    EXPECT_EQ(limitFromDrag(99.6, 100, 1), 100);
    EXPECT_EQ(limitFromDrag(30, 100, 1), 50);
}

TEST(ChargeLimit, AdjustmentStaysWithinRange) {
    EXPECT_EQ(limitIncrement(80), 85);
    EXPECT_EQ(limitIncrement(100), 100);
    EXPECT_EQ(limitDecrement(50), 50);
    EXPECT_EQ(limitDecrement(52), 50);
    EXPECT_EQ(limitIncrement(80, 1), 81);
    EXPECT_EQ(limitDecrement(50.5, 1), 50);
}

TEST(ChargeLimit, LevelFillColourAndWidth) {
    struct Case {
        double level;
        bool charging;
        LevelFill fill;
    } cases[] = {{9.9, false, LevelFill::Low},
                 {10, false, LevelFill::Warning},
                 {19.99, false, LevelFill::Warning},
                 {20, false, LevelFill::Good},
                 {5, true, LevelFill::Charging}};
    for (const auto& c : cases) EXPECT_EQ(levelFill(c.level, c.charging), c.fill) << c.level;
    EXPECT_EQ(barFraction(130), 1);
    EXPECT_EQ(barFraction(-5), 0);
    EXPECT_EQ(limitAccessibleName(80), "Charge limit 80 percent");
}

}  // namespace
}  // namespace qv::design
