// The road every command takes: access tests, confirmation, outcome texts
// and the hand-over of a command from a link or the search palette.

#include <gtest/gtest.h>

#include "app/controls/CommandHandover.h"
#include "app/controls/CommandRoad.h"
#include "core/model/OnDemandReader.h"

namespace qv::app::pages {
namespace command_road_test {

Summary summaryWith(const std::string& tesla) { return fromJson<Summary>(Json::parse(R"({"tesla":)" + tesla + "}")); }

CommandSpec spec(const std::string& json) { return fromJson<CommandSpec>(Json::parse(json)); }

TEST(CommandRoadTest, AccessFollowsTheTeslaLinkTheCarAndTheScopes) {
    Vehicle viewOnly;
    viewOnly.can_control = false;
    struct Case {
        const char* name;
        const char* tesla;
        const Vehicle* car;
        bool admin;
        bool connected, control, missingScope;
    };
    const Case cases[] = {
        {"not connected", R"({"connected": false})", nullptr, false, false, false, false},
        {"no scopes listed", R"({"connected": true})", nullptr, false, true, true, false},
        {"empty scopes", R"({"connected": true, "scopes": []})", nullptr, false, true, true, false},
        {"vehicle commands", R"({"connected": true, "scopes": ["vehicle_cmds"]})", nullptr, false, true, true, false},
        {"another command scope: usable, still warned", R"({"connected": true, "scopes": ["vehicle_charging_cmds"]})",
         nullptr, false, true, true, true},
        {"no command scope", R"({"connected": true, "scopes": ["vehicle_device_data"]})", nullptr, false, true, false,
         true},
        {"view-only car", R"({"connected": true})", &viewOnly, false, true, false, false},
        {"view-only car, administrator", R"({"connected": true})", &viewOnly, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Summary summary = summaryWith(c.tesla);
        EXPECT_EQ(teslaConnected(&summary), c.connected);
        EXPECT_EQ(canControl({&summary, c.car, c.admin, false}), c.control);
        EXPECT_EQ(missingCommandScope(&summary), c.missingScope);
    }
    EXPECT_FALSE(canControl({}));
    const Summary scoped = summaryWith(R"({"connected": true, "scopes": ["vehicle_cmds"]})");
    EXPECT_TRUE(scopeAllows(&scoped, spec(R"({"name": "a", "scope": "vehicle_cmds"})")));
    EXPECT_FALSE(scopeAllows(&scoped, spec(R"({"name": "a", "scope": "vehicle_charging_cmds"})")));
    EXPECT_TRUE(scopeAllows(&scoped, spec(R"({"name": "a"})")));
}

TEST(CommandRoadTest, RefusalsComeInOrder) {
    Vehicle viewOnly;
    viewOnly.can_control = false;
    const Summary connected = summaryWith(R"({"connected": true, "scopes": ["vehicle_cmds"]})");
    const Summary off = summaryWith(R"({"connected": false})");
    const Summary noCommands = summaryWith(R"({"connected": true, "scopes": ["vehicle_device_data"]})");
    const CommandSpec charging = spec(R"({"name": "charge_start", "scope": "vehicle_charging_cmds"})");
    const CommandSpec plain = spec(R"({"name": "honk_horn"})");
    struct Case {
        const char* name;
        CommandAccess access;
        const CommandSpec* command;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"demo first", {&off, &viewOnly, false, true}, &plain, "commands are turned off in the demo"},
        {"view-only", {&off, &viewOnly, false, false}, &plain, "this car is shared with you as view-only"},
        {"not connected", {&off, nullptr, false, false}, &plain, "connect your Tesla account to use controls"},
        {"no command scope",
         {&noCommands, nullptr, false, false},
         &plain,
         "your Tesla sign-in didn\u2019t allow car controls"},
        {"scope of the command",
         {&connected, nullptr, false, false},
         &charging,
         "your Tesla sign-in didn\u2019t allow this command"},
        {"may run", {&connected, nullptr, false, false}, &plain, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal(c.access, *c.command), c.refusal);
    }
}

TEST(CommandRoadTest, ConfirmationRule) {
    struct Case {
        const char* json;
        CommandOrigin origin;
        bool asks;
    };
    const Case cases[] = {
        {R"({"name": "guest_mode"})", CommandOrigin::page, true},
        {R"({"name": "guest_mode", "confirm": false})", CommandOrigin::page, true},
        // Driving away is never one click from anywhere.
        {R"({"name": "remote_start_drive", "confirm": false})", CommandOrigin::page, true},
        {R"({"name": "honk_horn", "confirm": true})", CommandOrigin::page, true},
        {R"({"name": "honk_horn", "confirm": false})", CommandOrigin::page, false},
        {R"({"name": "honk_horn"})", CommandOrigin::page, false},
        // A link or the search always asks, whatever the catalogue says.
        {R"({"name": "honk_horn", "confirm": false})", CommandOrigin::link, true},
        {R"({"name": "honk_horn", "confirm": false})", CommandOrigin::search, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(needsConfirmation(spec(c.json), c.origin), c.asks);
    }
    const CommandSpec quiet = spec(R"({"name": "door_unlock", "confirm": false})");
    const CommandSpec guest = spec(R"({"name": "guest_mode", "confirm": false})");
    EXPECT_FALSE(tileNeedsConfirmation("door_unlock", &quiet, true));
    EXPECT_TRUE(tileNeedsConfirmation("door_unlock", nullptr, true));
    EXPECT_TRUE(tileNeedsConfirmation("guest_mode", &guest, false));
    EXPECT_TRUE(tileNeedsConfirmation("remote_start_drive", nullptr, false));

    // A handed-over command names the car, the command and where it came from.
    EXPECT_EQ(confirmationText("Unlock", CommandOrigin::link, "Nova"),
              (ConfirmationText{"Unlock", "Send \u201cUnlock\u201d to Nova now? A link asked for it.", "Unlock"}));
    EXPECT_EQ(
        confirmationText("Unlock", CommandOrigin::search, "Nova"),
        (ConfirmationText{"Unlock", "Send \u201cUnlock\u201d to Nova now? You chose it in the search.", "Unlock"}));
    EXPECT_EQ(confirmationText("", CommandOrigin::page, "Nova"),
              (ConfirmationText{"Send command", "Send this to the car now?", "Send"}));
}

TEST(CommandRoadTest, OutcomeTexts) {
    EXPECT_EQ(sentText("Flash lights", false), "Flash lights \u2014 sent");
    EXPECT_EQ(sentText("Lock", true), "Lock \u2014 already at that value");
    EXPECT_EQ(failedText("Lock", "Car is asleep"), "Lock \u2014 Car is asleep");
}

TEST(CommandRoadTest, HandOverCompletesNamesOrRefuses) {
    const Summary connected = summaryWith(R"({"connected": true})");
    const CommandAccess allowed{&connected, nullptr, false, false};
    const std::vector<CommandSpec> catalogue{
        spec(R"({"name": "set_charge_limit", "args": ["percent"]})"),
        spec(R"({"name": "set_sentry_mode", "args": ["on"]})"),
        spec(R"({"name": "set_temps", "args": ["driver_temp", "passenger_temp"]})"),
        spec(R"({"name": "set_pin_to_drive", "args": ["password"]})"),
        spec(R"({"name": "set_vehicle_name", "args": ["vehicle_name"]})"),
        spec(R"({"name": "navigation_gps_request", "label": "Go there", "args": ["lat", "lon", "order"]})"),
        spec(R"({"name": "door_unlock", "label": "Open doors"})"),
    };
    const Latest locked = fromJson<Latest>(Json::parse(R"({"data": {"Locked": {"v": true}}})"));
    const auto tiles = quickActions({&locked, nullptr, std::nullopt, false});
    using Step = HandoverPlan::Step;
    struct Case {
        const char* name;
        const char* command;
        std::optional<std::string> text;
        Step step;
        std::map<std::string, JSONValue> args;
        std::string label;
    };
    const Case cases[] = {
        {"a number", "set_charge_limit", "80", Step::confirm, {{"percent", JSONValue::number(80)}}, "set_charge_limit"},
        {"not a plain number",
         "set_charge_limit",
         "80%",
         Step::confirm,
         {{"percent", JSONValue::string("80%")}},
         "set_charge_limit"},
        {"a switch is on only for \"on\"",
         "set_sentry_mode",
         "On",
         Step::confirm,
         {{"on", JSONValue::boolean(false)}},
         "set_sentry_mode"},
        {"on", "set_sentry_mode", "on", Step::confirm, {{"on", JSONValue::boolean(true)}}, "set_sentry_mode"},
        {"two arguments need the sheet", "set_temps", "21", Step::openSheet, {}, "set_temps"},
        {"a secret never comes from a link", "set_pin_to_drive", "1234", Step::openSheet, {}, "set_pin_to_drive"},
        {"a text stays a text",
         "set_vehicle_name",
         "2024",
         Step::confirm,
         {{"vehicle_name", JSONValue::string("2024")}},
         "set_vehicle_name"},
        {"named after the matching tile", "door_unlock", std::nullopt, Step::confirm, {}, "Unlock"},
        {"no location, no send", "navigation_gps_request", std::nullopt, Step::refuse, {}, "Go there"},
        {"unknown commands are dropped", "teleport", "1", Step::drop, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HandoverPlan plan = planHandover(catalogue, c.command, c.text, allowed, &locked, tiles);
        EXPECT_EQ(plan.step, c.step);
        EXPECT_EQ(plan.args, c.args);
        EXPECT_EQ(plan.label, c.label);
    }
    const auto refused = planHandover(catalogue, "navigation_gps_request", std::nullopt, allowed, &locked, tiles);
    EXPECT_EQ(refused.toast, "Go there \u2014 Car location unknown");
    const auto demo =
        planHandover(catalogue, "door_unlock", std::nullopt, {&connected, nullptr, false, true}, &locked, tiles);
    EXPECT_EQ(demo.step, Step::refuse);
    EXPECT_EQ(demo.toast, "Open doors \u2014 commands are turned off in the demo");
}

}  // namespace command_road_test
}  // namespace qv::app::pages
