#include <gtest/gtest.h>

#include "app/settings/CarSwitches.h"
#include "app/settings/LiveActivityChoices.h"

namespace qv::app::pages::settings {
namespace {

TEST(CarSwitches, OffStoresFalseOnRemovesTheEntry) {
    CarSwitchMap switches{{"VIN2", true}};
    EXPECT_TRUE(carSwitchOn(switches, "VIN2"));
    EXPECT_TRUE(carSwitchOn(switches, "VIN9"));  // no entry: on
    switches = withCarAlerts(switches, "VIN3", false);
    switches = withCarAlerts(switches, "VIN1", false);
    EXPECT_FALSE(carSwitchOn(switches, "VIN3"));
    EXPECT_EQ(switchedOffVins(switches), (std::vector<std::string>{"VIN1", "VIN3"}));
    switches = withCarAlerts(switches, "VIN3", true);
    EXPECT_EQ(switches.count("VIN3"), 0U);
    EXPECT_EQ(switchedOffVins(switches), (std::vector<std::string>{"VIN1"}));
}

TEST(CarSwitches, PatchCarriesTheOneCarAndTrueForOn) {
    const auto patch = carSwitchPatch("notify_cars", "VIN1", true);
    ASSERT_EQ(patch.size(), 1U);
    EXPECT_EQ(patch.at("notify_cars").toJson(), Json::parse(R"({"VIN1": true})"));
    EXPECT_EQ(carAlertsSavedText("Blue", false), "Blue: alerts off");
    EXPECT_EQ(carAlertsSavedText("5YJ3E7EB2NF000001", true), "5YJ3E7EB2NF000001: alerts on");
}

TEST(LiveActivityChoices, AbsentKeysAreOnAndAPatchTouchesOnlyItsOwn) {
    EXPECT_EQ(liveActivityChoices(ServerSettings{}), LiveActivityChoices{});
    LiveActivityChoices choices{true, false, {{"VIN1", false}, {"VIN2", true}}};
    choices = withPatch(choices, carSwitchPatch(kLiveCarsKey, "VIN2", false));
    EXPECT_EQ(choices, (LiveActivityChoices{true, false, {{"VIN1", false}, {"VIN2", false}}}));
    choices = withPatch(choices, {{kLiveDrivingKey, JSONValue::boolean(false)},
                                  {kLiveChargingKey, JSONValue::string("yes")}});  // not a boolean: ignored
    EXPECT_FALSE(choices.driving);
    EXPECT_FALSE(choices.charging);
}

}  // namespace
}  // namespace qv::app::pages::settings
