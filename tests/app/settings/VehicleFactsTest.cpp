#include <gtest/gtest.h>

#include "app/settings/VehicleFacts.h"

namespace qv::app::pages {
namespace {

TEST(VehicleFacts, LinesOfOneCar) {
    struct Case {
        std::optional<std::string> name, state, firmware;
        std::string shownName, shownState;
        design::QVTone tone;
        std::string shownFirmware;
    } cases[] = {
        {"Nova", "online", "2024.14.9 a1b2c3", "Nova", "online", design::QVTone::Good, "2024.14.9"},
        {std::nullopt, "asleep", "", "VIN1", "asleep", design::QVTone::Neutral, ""},  // an empty firmware stays empty
        {"", "offline", std::nullopt, "VIN1", "offline", design::QVTone::Warning, "\u2014"},
        {"Nova", std::nullopt, "2024.2", "Nova", "unknown", design::QVTone::Warning, "2024.2"},
        {"Nova", "Online", "2024.2", "Nova", "Online", design::QVTone::Warning, "2024.2"},  // exact comparison
    };
    for (const auto& c : cases) {
        Vehicle car;
        car.vin = "VIN1";
        car.name.wrappedValue = c.name;
        car.state = c.state;
        car.firmware.wrappedValue = c.firmware;
        const auto facts = vehicleFacts(car);
        EXPECT_EQ(facts.name, c.shownName);
        EXPECT_EQ(facts.state, c.shownState);
        EXPECT_EQ(facts.stateTone, c.tone) << c.shownState;
        EXPECT_EQ(facts.firmware, c.shownFirmware);
        EXPECT_EQ(facts.model, "\u2014");
        EXPECT_EQ(facts.lastRead, "\u2014");
        EXPECT_FALSE(facts.removable);
    }
}

TEST(VehicleFacts, ModelAndRemoval) {
    Vehicle car;
    car.vin = "VIN1";
    car.model.wrappedValue = "model3";
    car.can_manage = true;
    const auto facts = vehicleFacts(car);
    EXPECT_EQ(facts.model, "Model 3");
    EXPECT_TRUE(facts.removable);
}

}  // namespace
}  // namespace qv::app::pages
