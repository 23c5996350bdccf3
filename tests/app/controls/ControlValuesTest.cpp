// The figures the controls hold: a car's live values fill them once, then the
// member moves them; only the current the car asks for follows each reading,
// and not while the member's own change waits to be sent.

#include <gtest/gtest.h>

#include "app/controls/ControlValues.h"
#include "app/support/LatestText.h"

namespace qv::app::pages {
namespace {

using qv::test::latest;

const char* const kNova = R"({"ChargeLimitSoc": {"v": 90}, "ChargeCurrentRequest": {"v": 24},
    "HvacLeftTemperatureRequest": {"v": 22.5}, "MediaAudioVolume": {"v": 7}})";
const char* const kLater = R"({"ChargeLimitSoc": {"v": 60}, "ChargeCurrentRequest": {"v": 32},
    "HvacLeftTemperatureRequest": {"v": 18}, "MediaAudioVolume": {"v": 2}})";

TEST(ControlValues, ACarFillsThemOnceAndTheCurrentFollowsItsReadings) {
    const Latest first = latest(kNova), later = latest(kLater);
    ControlValues values;
    values.forCar(std::string("NOVA"));
    values.read(&first, false);
    EXPECT_EQ(values.chargeLimit, 90);
    EXPECT_EQ(values.amps, 24);
    EXPECT_EQ(values.temp, 22.5);
    EXPECT_EQ(values.volume, 7);

    // The member moved the limit; a later reading keeps it, and the current follows the car.
    values.chargeLimit = 70;
    values.read(&later, false);
    EXPECT_EQ(values.chargeLimit, 70);
    EXPECT_EQ(values.temp, 22.5);
    EXPECT_EQ(values.amps, 32);
    // A current the member set and that is not sent yet stays.
    values.amps = 10;
    values.read(&first, true);
    EXPECT_EQ(values.amps, 10);

    // The same car again changes nothing; another one is filled from its own reading.
    values.forCar(std::string("NOVA"));
    values.read(&first, false);
    EXPECT_EQ(values.chargeLimit, 70);
    values.forCar(std::string("VEGA"));
    values.read(&later, false);
    EXPECT_EQ(values.chargeLimit, 60);
    EXPECT_EQ(values.volume, 2);
    // No reading fills nothing: the next one still does.
    values.forCar(std::nullopt);
    values.read(nullptr, false);
    EXPECT_EQ(values.chargeLimit, 60);
    values.read(&first, false);
    EXPECT_EQ(values.chargeLimit, 90);
}

TEST(ControlValues, StepsStayInRange) {
    struct Case {
        double amps;
        double delta;
        double after;
    };
    const Case cases[] = {{16, 1, 17}, {5, -1, 5}, {48, 1, 48}, {47.5, 1, 48}};
    for (const Case& c : cases) {
        ControlValues values;
        values.amps = c.amps;
        values.stepAmps(c.delta);
        EXPECT_EQ(values.amps, c.after) << c.amps << " " << c.delta;
    }
    // The cabin steps in the unit the card showed and is kept in half degrees Celsius.
    struct CabinCase {
        double temp;
        double delta;
        bool fahrenheit;
        double after;
    };
    const CabinCase cabins[] = {
        {21, 0.5, false, 21.5}, {28, 0.5, false, 28},
        {15, -0.5, false, 15},  {20, 1, true, 20.5},  // 68 °F and a step: 69 °F, 20.56 °C
        {28, 1, true, 28},                            // 82 °F is the top
    };
    for (const CabinCase& c : cabins) {
        ControlValues values;
        values.temp = c.temp;
        values.stepCabin(c.delta, c.fahrenheit);
        EXPECT_EQ(values.temp, c.after) << c.temp << " " << c.delta << " " << c.fahrenheit;
    }
}

}  // namespace
}  // namespace qv::app::pages
