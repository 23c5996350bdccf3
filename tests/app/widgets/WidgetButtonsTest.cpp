#include <gtest/gtest.h>

#include "app/services/widgets/CommandFeedback.h"
#include "app/services/widgets/WidgetButtons.h"
#include "core/net/APIError.h"

namespace widget_buttons_test {

using namespace qv::app::widgets;

TEST(WidgetButtons, CustomButtonIds) {
    CarConfig config;
    EXPECT_FALSE(config.customButtonIds());  // follows the application
    config.buttons = ButtonsMode::custom;
    EXPECT_EQ(config.customButtonIds(), (std::vector<std::string>{"lock", "climate", "charge", "sentry", "port"}));
    config.button = {"horn", "none", "horn", "lock", "none"};
    EXPECT_EQ(config.customButtonIds(), (std::vector<std::string>{"horn", "lock"}));
    config.button = {"none", "none", "none", "none", "bogus"};
    EXPECT_EQ(config.customButtonIds(), std::vector<std::string>{});
}

TEST(WidgetButtons, SpecTable) {
    struct Case {
        const char* id;
        ControlState state;
        const char* label;
        const char* command;
        std::optional<std::string> argument;
        bool on;
        bool warn;
        bool enabled;
        std::optional<std::string> detail;
    };
    const ControlState none;
    const Case cases[] = {
        {"lock", {.locked = false}, "Lock", "door_lock", {}, true, false, true, {}},
        {"lock", none, "Unlock", "door_unlock", {}, false, true, true, {}},
        {"lock", {.locked = true}, "Unlock", "door_unlock", {}, false, true, true, {}},
        {"climate",
         {.climateOn = true, .cabin = "21°"},
         "Climate off",
         "auto_conditioning_stop",
         {},
         true,
         false,
         true,
         "21°"},
        {"climate", {.cabin = "18°"}, "Climate", "auto_conditioning_start", {}, false, false, true, "18°"},
        {"charge",
         {.charging = true, .pluggedIn = true, .chargeKw = 7.2},
         "Stop charge",
         "charge_stop",
         {},
         true,
         false,
         true,
         "7.2 kW"},
        {"charge", {.charging = true, .chargeKw = 11}, "Stop charge", "charge_stop", {}, true, false, false, "11 kW"},
        {"charge", {.charging = true, .pluggedIn = true}, "Stop charge", "charge_stop", {}, true, false, true, {}},
        {"charge", none, "Start charge", "charge_start", {}, false, false, false, {}},
        {"sentry", {.sentry = true}, "Sentry off", "set_sentry_mode", "off", true, false, true, {}},
        {"sentry", none, "Sentry", "set_sentry_mode", "on", false, false, true, {}},
        {"port", {.portOpen = true}, "Close port", "charge_port_door_close", {}, true, false, true, {}},
        {"port", none, "Charge port", "charge_port_door_open", {}, false, false, true, {}},
        {"flash", none, "Flash", "flash_lights", {}, false, false, true, {}},
        {"horn", none, "Honk", "honk_horn", {}, false, true, true, {}},
        {"defrost", {.defrost = true}, "Defrost off", "set_preconditioning_max", "off", true, false, true, {}},
        {"wheelheat", none, "Wheel heat", "remote_steering_wheel_heater_request", "on", false, false, true, {}},
        {"start", none, "Remote start", "remote_start_drive", {}, false, true, true, {}},
        {"windows", {.windowsOpen = true}, "Close windows", "window_control", "close", true, false, true, {}},
        {"windows", none, "Vent windows", "window_control", "vent", false, true, true, {}},
        {"frunk", {.frunkOpen = true}, "Frunk open", "actuate_trunk", "front", true, true, true, {}},
        {"frunk", none, "Frunk", "actuate_trunk", "front", false, true, true, {}},
        {"trunk", none, "Trunk", "actuate_trunk", "rear", false, true, true, {}},
    };
    for (const Case& c : cases) {
        const auto tile = buttonCommandSpec(c.id, c.state);
        ASSERT_TRUE(tile) << c.id;
        EXPECT_EQ(tile->label, c.label) << c.id;
        EXPECT_EQ(tile->command, c.command) << c.id;
        EXPECT_EQ(tile->argument, c.argument) << c.id;
        EXPECT_EQ(tile->on, c.on) << c.id;
        EXPECT_EQ(tile->warn, c.warn) << c.id;
        EXPECT_EQ(tile->enabled, c.enabled) << c.id;
        EXPECT_EQ(tile->detail, c.detail) << c.id;
    }
    EXPECT_FALSE(buttonCommandSpec("none", none));
    EXPECT_FALSE(buttonCommandSpec("Lock", none));
    const ControlState reported{.reported = {"lock", "climate"}};
    EXPECT_FALSE(buttonCommandSpec("horn", reported));
    EXPECT_EQ(controlTiles({"horn", "lock", "nope", "climate"}, reported).size(), 2u);
}

TEST(WidgetButtons, CommandTable) {
    struct Case {
        const char* command;
        std::optional<std::string> argument;
        std::optional<std::string> tile;
        std::optional<std::map<std::string, bool>> expected;
        const char* progress;
        const char* done;
    };
    using M = std::map<std::string, bool>;
    const Case cases[] = {
        {"door_lock", {}, "lock", M{{"locked", true}}, "Locking…", "Locked"},
        {"door_unlock", "x", "lock", M{{"locked", false}}, "Unlocking…", "Unlocked"},
        {"charge_stop", {}, "charge", M{{"charging", false}}, "Stopping charge…", "Charge stopped"},
        {"set_sentry_mode", "on", "sentry", M{{"sentry", true}}, "Arming sentry…", "Sentry on"},
        {"set_sentry_mode", "ON", "sentry", M{{"sentry", false}}, "Disarming sentry…", "Sentry off"},
        {"flash_lights", {}, "flash", {}, "Flashing…", "Lights flashed"},
        {"remote_steering_wheel_heater_request",
         {},
         "wheelheat",
         M{{"wheelHeat", false}},
         "Wheel heat off…",
         "Wheel heat off"},
        {"window_control", "close", "windows", M{{"windowsOpen", false}}, "Closing windows…", "Windows closed"},
        {"window_control", "other", "windows", M{{"windowsOpen", false}}, "Venting windows…", "Windows vented"},
        {"actuate_trunk", "rear", "trunk", {}, "Opening trunk…", "Trunk opened"},
        {"actuate_trunk", {}, "frunk", {}, "Opening frunk…", "Frunk opened"},
        {"set_charge_limit", "80", {}, {}, "Sending…", "Sent"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tileIdForCommand(c.command, c.argument), c.tile) << c.command;
        EXPECT_EQ(expectedStates(c.command, c.argument), c.expected) << c.command;
        EXPECT_EQ(commandProgressTexts(c.command, c.argument),
                  std::make_pair(std::string(c.progress), std::string(c.done)))
            << c.command;
    }
    using qv::JSONValue;
    EXPECT_TRUE(commandBody("set_sentry_mode", std::nullopt).empty());
    EXPECT_EQ(commandBody("set_sentry_mode", "ON").at("on"), JSONValue::boolean(false));
    EXPECT_EQ(commandBody("set_preconditioning_max", "on").at("on"), JSONValue::boolean(true));
    EXPECT_EQ(commandBody("window_control", "vent").at("command"), JSONValue::string("vent"));
    EXPECT_EQ(commandBody("actuate_trunk", "rear").at("which_trunk"), JSONValue::string("rear"));
    EXPECT_TRUE(commandBody("honk_horn", "loud").empty());
}

TEST(WidgetButtons, FailureTexts) {
    using qv::APIError;
    const auto text = [](auto error) { return commandFailureText(std::make_exception_ptr(error)); };
    EXPECT_EQ(text(APIError::unauthorized()), "Signed out — open the app");
    EXPECT_EQ(text(APIError::http(400, "UNSUPPORTED by this car")), "This car can't do that");
    EXPECT_EQ(text(APIError::http(400, "vcp_unsupported")), "This car can't do that");
    EXPECT_EQ(text(APIError::http(401, "Tesla token expired")), "Reconnect Tesla in Settings");
    EXPECT_EQ(text(APIError::http(400, "Virtual KEY not PAIRed")), "Pair the virtual key");
    EXPECT_EQ(text(APIError::http(400, "Key missing")), "Key missing");
    EXPECT_EQ(text(APIError::http(408, "vehicle is Offline")), "Car asleep — try again");
    EXPECT_EQ(text(APIError::http(500)), "Couldn't reach the car");
    EXPECT_EQ(text(APIError::demo()), "Couldn't reach the car");
    EXPECT_EQ(text(std::runtime_error("timed out")), "Couldn't reach the car");
}

}  // namespace widget_buttons_test
