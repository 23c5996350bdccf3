// The climate card's rules: details, chips, set point, seats, the Anti Mold
// row and the dial's angle and value.

#include <gtest/gtest.h>

#include "app/dashboard/cards/ClimateCardModel.h"
#include "app/dashboard/cards/ClimateDialModel.h"
#include "app/support/LatestText.h"
#include "core/model/OnDemandReader.h"

namespace qv::app::pages {
namespace climate_card_model_test {

using qv::test::latest;

TEST(ClimateCardModelTest, Details) {
    struct Case {
        const char* name;
        const char* data;
        bool canControl;
        std::vector<ClimateDetail> details;
    };
    const Case cases[] = {
        {"climate on",
         R"({"ClimateOn": {"v": true}, "HvacLeftTemperatureRequest": {"v": 21}, "CabinTempEta": {"v": 12.7},
            "HvacFanStatus": {"v": 3}, "PreconditioningEnabled": {"v": false}, "RearDefrostEnabled": {"v": true}})",
         true,
         {{"to 21 \u00b0C", "\u2248 12 min"}, {"fan", "3"}, {"precond.", "Off"}, {"defrost", "On"}}},
        {"climate off shows only what is on",
         R"({"PreconditioningEnabled": {"v": false}, "RearDefrostEnabled": {"v": true}})",
         true,
         {{"defrost", "On"}}},
        {"no ETA when it is 0",
         R"({"ClimateOn": {"v": true}, "HvacLeftTemperatureRequest": {"v": 21}, "CabinTempEta": {"v": 0}})",
         true,
         {}},
        {"no control: the set point as a detail",
         R"({"HvacLeftTemperatureRequest": {"v": 21.5}})",
         false,
         {{"set to", "21.5 \u00b0C"}}},
        {"ClimateOn as a number is off", R"({"ClimateOn": {"v": 1}, "HvacFanStatus": {"v": 3}})", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Latest values = latest(c.data);
        EXPECT_EQ(climateDetails(&values, c.canControl, false), c.details);
    }
    EXPECT_TRUE(climateDetails(nullptr, false, false).empty());
}

TEST(ClimateCardModelTest, ChipsAskForTheOppositeOfWhatTheyShow) {
    const auto off = climateChips(nullptr);
    ASSERT_EQ(off.size(), 6u);
    const std::vector<std::string> titles{"Climate off",  "Max defrost",   "Wheel heat",
                                          "Keep climate", "Cabin protect", "Bioweapon"};
    for (std::size_t i = 0; i < off.size(); ++i) {
        EXPECT_EQ(off[i].title, titles[i]);
        EXPECT_FALSE(off[i].on);
    }
    EXPECT_EQ(off[0].command, "auto_conditioning_start");
    EXPECT_EQ(off[3].args.at("climate_keeper_mode"), JSONValue::number(1));
    EXPECT_EQ(off[4].args.at("fan_only"), JSONValue::boolean(false));

    struct Case {
        const char* data;
        std::size_t chip;
        bool on;
        std::string argument;
        JSONValue value;
    };
    const Case cases[] = {
        {R"({"ClimateKeeperMode": {"v": "off"}})", 3, false, "climate_keeper_mode", JSONValue::number(1)},
        {R"({"ClimateKeeperMode": {"v": "Off"}})", 3, true, "climate_keeper_mode", JSONValue::number(0)},
        {R"({"CabinOverheatProtectionMode": {"v": "On"}})", 4, true, "on", JSONValue::boolean(false)},
        {R"({"CabinOverheatProtectionMode": {"v": "on"}})", 4, false, "on", JSONValue::boolean(true)},
        {R"({"DefrostMode": {"v": 2}})", 1, false, "on", JSONValue::boolean(true)},
        {R"({"HvacSteeringWheelHeatAuto": {"v": true}})", 2, true, "on", JSONValue::boolean(false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const Latest values = latest(c.data);
        const auto chip = climateChips(&values)[c.chip];
        EXPECT_EQ(chip.on, c.on);
        EXPECT_EQ(chip.args.at(c.argument), c.value);
    }
    const Latest running = latest(R"({"ClimateOn": {"v": true}})");
    EXPECT_EQ(climateChips(&running)[0].title, "Climate on");
    EXPECT_EQ(climateChips(&running)[0].command, "auto_conditioning_stop");
}

TEST(ClimateCardModelTest, SetPointInTheMembersUnit) {
    EXPECT_EQ(setPointShown(21.5, true), 71);
    EXPECT_EQ(committedCelsius(*steppedSetPoint(21.5, 1, true)), 22.0);
    EXPECT_EQ(committedCelsius(setPointCelsius(71, true)), 21.5);
    EXPECT_EQ(steppedSetPoint(28, 1, false), std::nullopt);
    EXPECT_EQ(steppedSetPoint(21, -1, false), 20.5);
}

TEST(ClimateCardModelTest, Seats) {
    const Latest heat =
        latest(R"({"SeatHeaterLeft": {"v": 2}, "SeatHeaterRight": {"v": 0}, "SeatHeaterRearLeft": {"v": 1}})");
    auto seats = climateSeats(&heat, std::nullopt);
    EXPECT_FALSE(seats.picker);
    EXPECT_EQ(seats.front.size(), 2u);
    EXPECT_EQ(seats.rear.size(), 1u);
    EXPECT_EQ(seats.hint, "click a bar to set that level, click it again for off \u2014 amber heats");
    EXPECT_EQ(climateSeatCommand(seats.front[0], 2),
              (ClimateSeatCommand{"remote_seat_heater_request",
                                  {{"seat_position", JSONValue::number(0)}, {"level", JSONValue::number(0)}},
                                  "Driver heating off"}));
    EXPECT_EQ(climateSeatCommand(seats.front[0], 3).title, "Driver heating level 3");

    const Latest vent =
        latest(R"({"SeatHeaterLeft": {"v": 2}, "SeatHeaterRight": {"v": 0}, "SeatHeaterRearLeft": {"v": 1},
                                   "SeatFanFrontRight": {"v": 1}})");
    seats = climateSeats(&vent, std::nullopt);
    EXPECT_TRUE(seats.showsVentilation);
    EXPECT_TRUE(seats.rear.empty());
    EXPECT_EQ(
        climateSeatCommand(seats.front[1], 3),
        (ClimateSeatCommand{"remote_seat_cooler_request",
                            {{"seat_position", JSONValue::number(2)}, {"seat_cooler_level", JSONValue::number(3)}},
                            "Pass ventilation level 3"}));
    EXPECT_EQ(climateSeats(&vent, SeatMode::heat).rear.size(), 1u);
    const Latest nulls = latest(R"({"SeatHeaterLeft": {"v": null}})");
    EXPECT_FALSE(climateSeats(&nulls, std::nullopt).shown());
}

TEST(ClimateCardModelTest, AntiMoldRow) {
    AntiMoldSummary summary;
    EXPECT_EQ(antiMoldRowSubtitle(3, summary), "3 min left");
    EXPECT_EQ(antiMoldRowSubtitle(std::nullopt, summary), "Dries the A/C after a drive");
    summary.enabled = true;
    EXPECT_EQ(antiMoldRowSubtitle(std::nullopt, summary), "After every drive \u00b7 5 min");
    {
        AntiMoldSummary brief = summary;
        brief.minutes = 0.75;
        EXPECT_EQ(antiMoldRowSubtitle(std::nullopt, brief), "After every drive \u00b7 under 1 min");
    }
    summary.minutes = 12.9;
    EXPECT_EQ(antiMoldRowSubtitle(std::nullopt, summary), "After every drive \u00b7 12 min");
}

TEST(ClimateDialModelTest, AngleAndValue) {
    const DialRange celsius{15, 28, 0.5};
    EXPECT_NEAR(dialFraction(21, celsius), 6.0 / 13, 1e-9);
    EXPECT_NEAR(knobAngle(21, celsius), 259.6, 0.05);
    EXPECT_EQ(knobAngle(20, DialRange{20, 20, 1}), 135);
    const auto g = dialGeometry(116, 116);
    EXPECT_NEAR(g.lineWidth, 12.76, 1e-9);
    EXPECT_NEAR(g.knobRadius, 51.62, 1e-9);

    struct Case {
        const char* name;
        double degrees;
        double value;
    };
    const Case cases[] = {
        {"straight up", -90, 21.5}, {"straight right", 0, 26.0},   {"straight down", 90, 28},
        {"down and left", 120, 15}, {"past the split", 115.5, 15}, {"just below the split", 114.9, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double radians = c.degrees * M_PI / 180;
        EXPECT_EQ(valueAtOffset(40 * std::cos(radians), 40 * std::sin(radians), celsius), c.value);
    }
    EXPECT_EQ(adjustedValue(28, 1, celsius), 28);
    EXPECT_EQ(adjustedValue(15.3, -1, celsius), 15);
    EXPECT_NEAR(adjustedValue(21.3, -1, celsius), 20.8, 1e-9);
    EXPECT_EQ(shownWhole(21.5), 22);
    EXPECT_EQ(shownWhole(21.25), 21);
    EXPECT_EQ(shownWhole(-0.5), -1);
}

}  // namespace climate_card_model_test
}  // namespace qv::app::pages
