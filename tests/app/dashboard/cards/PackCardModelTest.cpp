// The live pack card's power, flow direction, gauge, cell balance and rows,
// and where its flow dots stand.

#include "CardTestSupport.h"
#include "app/dashboard/cards/PackCardModel.h"
#include "app/dashboard/cards/PackFlowDotsModel.h"
#include "core/text/NumberText.h"

namespace qv::app::pages {
namespace {

constexpr double kNow = 1797390000000;

class PackCardModel : public EnglishCardTest {};

PackCardView viewOf(const std::string& readings, const BatteryHealth* battery = nullptr,
                    std::optional<std::string> carState = std::nullopt, UnitChoice units = {}) {
    const Latest latest = latestWith(readings);
    return packCardView({&latest, battery, std::move(carState), units, kNow});
}

TEST_F(PackCardModel, PowerSignWordAndDirectionWithStrictBounds) {
    struct Case {
        const char* why;
        double current;
        double voltage;
        std::string power;
        std::string word;
        int direction;
        bool into;
    };
    const Case cases[] = {
        {"drawing", -10, 400, "\u22124 kW", "leaving the pack", 1, false},
        {"charging", 10, 400, "+4 kW", "into the pack", -1, true},
        {"exactly +0.05 kW", -0.125, 400, "0.05 kW", "at rest", 0, false},
        {"exactly -0.05 kW", 0.125, 400, "0.05 kW", "at rest", 0, false},
    };
    for (const Case& c : cases) {
        const std::string ts = fixedNumberText(kNow, 6);
        const auto view = viewOf(R"({"PackCurrent": {"v": )" + fixedNumberText(c.current, 6) + R"(, "ts": )" + ts +
                                 R"(}, "PackVoltage": {"v": )" + fixedNumberText(c.voltage, 6) + "}}");
        EXPECT_EQ(view.power, c.power) << c.why;
        EXPECT_EQ(view.powerWord, c.word) << c.why;
        EXPECT_EQ(view.direction, c.direction) << c.why;
        EXPECT_EQ(view.powerIntoPack, c.into) << c.why;
        EXPECT_FALSE(view.resting) << c.why;
    }
}

TEST_F(PackCardModel, OldPackReadingsRestWithTheCarsState) {
    const double old = kNow - 11 * 60000;
    const std::string readings =
        R"({"PackCurrent": {"v": -10, "ts": )" + fixedNumberText(old, 6) + R"(}, "PackVoltage": {"v": 400}})";
    const auto view = viewOf(readings, nullptr, "online");
    // The current has no sign: the direction tells it.
    EXPECT_EQ(view.current, "10");
    EXPECT_TRUE(view.resting);
    EXPECT_EQ(view.direction, 0);
    EXPECT_EQ(view.stateText, "online");
    EXPECT_EQ(view.voltage, "400");
    // A state entry that is not a text, and no car state: asleep.
    const Latest numeric = fromJson<Latest>(Json::parse(R"({"data": {}, "state": {"v": 3}})"));
    EXPECT_EQ(packCardView({&numeric, nullptr, std::nullopt, {}, kNow}).stateText, "asleep");
    const Latest empty = fromJson<Latest>(Json::parse(R"({"data": {}, "state": {"v": ""}})"));
    EXPECT_EQ(packCardView({&empty, nullptr, "", {}, kNow}).stateText, "asleep");
}

TEST_F(PackCardModel, GaugeToneFillAndMinimum) {
    struct Case {
        std::string readings;
        PackTempTone tone;
        double fraction;
        std::string temperature;
        std::optional<std::string> minimum;
    };
    const Case cases[] = {
        {R"({"ModuleTempMax": {"v": 24.9}})", PackTempTone::Cold, 24.9 / 60, "24.9 °C", std::nullopt},
        {R"({"ModuleTempMax": {"v": 25}, "ModuleTempMin": {"v": 25}})", PackTempTone::Good, 25.0 / 60, "25 °C",
         std::nullopt},
        {R"({"ModuleTempMax": {"v": 40}, "ModuleTempMin": {"v": 31}})", PackTempTone::Warm, 40.0 / 60, "40 °C",
         "min 31 °C"},
        {R"({"ModuleTempMax": {"v": 75}})", PackTempTone::Hot, 1, "75 °C", std::nullopt},
        {R"({"ModuleTempMin": {"v": 20}})", PackTempTone::Good, 0, "\u2014", "min 20 °C"},
    };
    for (const Case& c : cases) {
        const auto view = viewOf(c.readings);
        EXPECT_EQ(view.tempTone, c.tone) << c.readings;
        EXPECT_DOUBLE_EQ(view.gaugeFraction, c.fraction) << c.readings;
        EXPECT_EQ(view.temperature, c.temperature) << c.readings;
        EXPECT_EQ(view.minimum, c.minimum) << c.readings;
    }
    EXPECT_EQ(viewOf(R"({"ModuleTempMax": {"v": 30}})", nullptr, std::nullopt, {false, true}).temperature, "86 °F");
}

TEST_F(PackCardModel, CellBalanceVerdictsAndBar) {
    struct Case {
        double spreadMv;
        const char* verdict;
        BalanceTone tone;
    };
    const Case cases[] = {{29, "a very tight", BalanceTone::Good},   {29.5, "a healthy", BalanceTone::Good},
                          {79, "a healthy", BalanceTone::Good},      {80, "a widening", BalanceTone::Warning},
                          {149, "a widening", BalanceTone::Warning}, {150, "a wide", BalanceTone::Critical},
                          {-12, "a very tight", BalanceTone::Good}};
    for (const Case& c : cases) {
        const double min = 4 - c.spreadMv / 1000;
        const auto view =
            viewOf(R"({"BrickVoltageMax": {"v": 4}, "BrickVoltageMin": {"v": )" + fixedNumberText(min, 6) + "}}");
        ASSERT_TRUE(view.balance) << c.spreadMv;
        EXPECT_NE(view.balance->sentence.find(std::string(c.verdict) + " range"), std::string::npos) << c.spreadMv;
        EXPECT_EQ(view.balance->tone, c.tone) << c.spreadMv;
    }
    EXPECT_DOUBLE_EQ(viewOf(R"({"BrickVoltageMin": {"v": 3.7}, "BrickVoltageMax": {"v": 3.95}})").balance->fraction, 1);
    EXPECT_EQ(viewOf(R"({"BrickVoltageMin": {"v": 3.9}, "BrickVoltageMax": {"v": 3.8}})").balance->fraction, 0);
    // Readings whose spread does not fit 64 bits: no balance block.
    EXPECT_FALSE(viewOf(R"({"BrickVoltageMin": {"v": -1e300}, "BrickVoltageMax": {"v": 1e300}})").balance);
}

TEST_F(PackCardModel, EnergyRowsChooseOneSlot) {
    const auto report = recordOf<BatteryHealth>(R"({"energy_left_kwh": 57.3})");
    struct Case {
        const char* why;
        std::string readings;
        bool battery;
        std::vector<PackRow> rows;
    };
    const Case cases[] = {
        {"battery report only", "{}", true, {{"Energy in pack", "57.3 kWh", "usable \u00B7 BMS direct", true}}},
        {"BMS only",
         R"({"EnergyRemaining": {"v": 60.14}})",
         false,
         {{"Energy in pack", "60.1 kWh", "BMS nominal", true}}},
        {"both, with the reserve",
         R"({"EnergyRemaining": {"v": 60.1}})",
         true,
         {{"Energy in pack", "57.3 kWh", "usable \u00B7 BMS direct", true},
          {"Reserve below 0%", "2.8 kWh", "not drivable", false}}},
        {"facts",
         R"({"IsolationResistance": {"v": 4120}, "BMSState": {"v": ""}, "BatteryHeaterOn": {"v": true}})",
         false,
         {{"Isolation resistance", "4,120 k\u03A9", std::nullopt, false},
          {"Battery heater", "On", std::nullopt, false}}},
        {"heater off",
         R"({"BatteryHeaterOn": {"v": false}, "BMSState": {"v": "Drive"}})",
         false,
         {{"BMS state", "Drive", std::nullopt, false}}},
    };
    for (const Case& c : cases) EXPECT_EQ(viewOf(c.readings, c.battery ? &report : nullptr).rows, c.rows) << c.why;
}

TEST(PackFlowDots, StillAndMovingPositions) {
    const double width = 120;
    const auto still = flowDots(0, 123.4, width);
    EXPECT_EQ(still[0], (FlowDot{20, 1}));
    EXPECT_EQ(still[1], (FlowDot{60, 1}));
    EXPECT_EQ(still[2], (FlowDot{100, 1}));

    // A whole phase: dot 0 at the left edge, faint; the others a third apart.
    const auto out = flowDots(1, 2 * kDotCrossingSeconds, width);
    EXPECT_NEAR(out[0].centre, 0, 1e-9);
    EXPECT_NEAR(out[0].opacity, 0.2, 1e-9);
    EXPECT_NEAR(out[1].centre, 40, 1e-9);
    EXPECT_NEAR(out[1].opacity, 1, 1e-9);
    EXPECT_NEAR(out[2].centre, 80, 1e-9);
    const auto in = flowDots(-7, 2 * kDotCrossingSeconds, width);
    EXPECT_NEAR(in[0].centre, width, 1e-9);
    EXPECT_NEAR(in[1].centre, 80, 1e-9);
    // A quarter of the way in: full; an eighth: 0.6.
    EXPECT_NEAR(flowDots(2, 0.25 * kDotCrossingSeconds, width)[0].opacity, 1, 1e-9);
    EXPECT_NEAR(flowDots(1, 0.125 * kDotCrossingSeconds, width)[0].opacity, 0.6, 1e-9);
}

}  // namespace
}  // namespace qv::app::pages
