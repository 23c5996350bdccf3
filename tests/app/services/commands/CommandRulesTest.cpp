// The rules every car command follows, whoever sends it: who may command a
// car and why not (in order, in each caller's words), and what asks first.

#include <gtest/gtest.h>

#include "app/services/commands/CommandRules.h"
#include "app/services/commands/CommandTexts.h"
#include "core/model/OnDemandReader.h"

namespace qv::app::commands {
namespace command_rules_test {

Summary summaryWith(const std::string& json) { return fromJson<Summary>(Json::parse(json)); }
Summary teslaWith(const std::string& tesla) { return summaryWith(R"({"tesla":)" + tesla + "}"); }
CommandSpec spec(const std::string& json) { return fromJson<CommandSpec>(Json::parse(json)); }

TEST(CommandRulesTest, AccessFollowsTheDemoTheCarTheTeslaLinkAndTheScopes) {
    Vehicle viewOnly;
    viewOnly.can_control = false;
    Vehicle controlled;
    controlled.can_control = true;
    const Summary demoUser = summaryWith(R"({"tesla": {"connected": true}, "settings": {"user": {"demo": true}}})");
    struct Case {
        const char* name;
        std::optional<Summary> summary;
        const Vehicle* car;
        bool admin, demo;
        std::optional<std::string> scope;
        std::optional<Refusal> refusal;
    };
    const Case cases[] = {
        {"no summary", std::nullopt, nullptr, false, false, {}, Refusal::notConnected},
        {"no Tesla record", summaryWith("{}"), nullptr, false, false, {}, Refusal::notConnected},
        {"connected flag absent", teslaWith("{}"), nullptr, false, false, {}, Refusal::notConnected},
        {"no scopes listed", teslaWith(R"({"connected": true})"), nullptr, false, false, {}, std::nullopt},
        {"empty scopes", teslaWith(R"({"connected": true, "scopes": []})"), nullptr, false, false, {}, std::nullopt},
        {"a command scope anywhere in the list",
         teslaWith(R"({"connected": true, "scopes": ["vehicle_device_data", "vehicle_charging_cmds"]})"),
         nullptr,
         false,
         false,
         {},
         std::nullopt},
        {"no command scope",
         teslaWith(R"({"connected": true, "scopes": ["vehicle_device_data"]})"),
         nullptr,
         false,
         false,
         {},
         Refusal::noCommandScope},
        {"the suffix test is case-sensitive",
         teslaWith(R"({"connected": true, "scopes": ["vehicle_CMDS"]})"),
         nullptr,
         false,
         false,
         {},
         Refusal::noCommandScope},
        {"the command's own scope granted", teslaWith(R"({"connected": true, "scopes": ["vehicle_cmds"]})"), nullptr,
         false, false, "vehicle_cmds", std::nullopt},
        {"the command's own scope missing", teslaWith(R"({"connected": true, "scopes": ["vehicle_cmds"]})"), nullptr,
         false, false, "vehicle_charging_cmds", Refusal::commandScopeMissing},
        {"view-only car", teslaWith(R"({"connected": true})"), &viewOnly, false, false, {}, Refusal::viewOnly},
        {"view-only car, administrator", teslaWith(R"({"connected": true})"), &viewOnly, true, false, {}, std::nullopt},
        {"controlled car", teslaWith(R"({"connected": true})"), &controlled, false, false, {}, std::nullopt},
        // The order: the demo first, then the car, then the link.
        {"the demo flag before all", teslaWith(R"({"connected": false})"), &viewOnly, false, true, {}, Refusal::demo},
        {"the demo user record", demoUser, nullptr, false, false, {}, Refusal::demo},
        {"view-only before the link",
         teslaWith(R"({"connected": false})"),
         &viewOnly,
         false,
         false,
         {},
         Refusal::viewOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandAccess access{c.summary ? &*c.summary : nullptr, c.car, c.admin, c.demo};
        EXPECT_EQ(commandRefusal(access, c.scope), c.refusal);
        if (!c.scope) {
            EXPECT_EQ(mayCommand(access), !c.refusal.has_value());
        }
    }
    // The page's warning: scopes listed, "vehicle_cmds" not among them.
    const Summary charging = teslaWith(R"({"connected": true, "scopes": ["vehicle_charging_cmds"]})");
    EXPECT_TRUE(missingCommandScope(&charging));
    const Summary none = teslaWith(R"({"connected": true})");
    EXPECT_FALSE(missingCommandScope(&none));
}

TEST(CommandRulesTest, EachRefusalReadsAsItsCallerSaysIt) {
    struct Case {
        Refusal refusal;
        const char* reason;
        const char* sentence;
        const char* spoken;
    };
    const Case cases[] = {
        {Refusal::demo, "commands are turned off in the demo", "Commands are turned off in the demo.",
         "The demo car can't be controlled."},
        {Refusal::viewOnly, "this car is shared with you as view-only", "This car is shared with you as view-only.",
         "This car is shared with you as view-only."},
        {Refusal::notConnected, "connect your Tesla account to use controls",
         "Connect your Tesla account to use controls.", "Connect your Tesla account in Quorvel first."},
        {Refusal::noCommandScope, "your Tesla sign-in didn\u2019t allow car controls",
         "Your Tesla sign-in didn\u2019t allow car controls.",
         "Your Tesla sign-in didn't allow car controls. Reconnect Tesla in Quorvel's settings."},
        {Refusal::commandScopeMissing, "your Tesla sign-in didn\u2019t allow this command",
         "Your Tesla sign-in didn\u2019t allow this command.",
         "Your Tesla sign-in didn't allow car controls. Reconnect Tesla in Quorvel's settings."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(refusalReason(c.refusal), c.reason);
        EXPECT_EQ(refusalSentence(c.refusal), c.sentence);
        EXPECT_EQ(spokenRefusal(c.refusal), c.spoken);
    }
}

TEST(CommandRulesTest, WhatAsksFirst) {
    struct Case {
        const char* json;
        CommandOrigin origin;
        bool asks;
    };
    const Case cases[] = {
        {R"({"name": "guest_mode"})", CommandOrigin::page, true},
        {R"({"name": "guest_mode", "confirm": false})", CommandOrigin::page, true},
        {R"({"name": "speed_limit_set_limit", "confirm": false})", CommandOrigin::page, true},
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
    EXPECT_FALSE(tileNeedsConfirmation("door_unlock", &quiet, true)) << "the entry wins over the tile's warning";
    EXPECT_TRUE(tileNeedsConfirmation("door_unlock", nullptr, true));
    EXPECT_TRUE(tileNeedsConfirmation("guest_mode", &guest, false));
    EXPECT_TRUE(tileNeedsConfirmation("remote_start_drive", nullptr, false));

    // A command from the search names the car, the command and where it came from.
    EXPECT_EQ(
        confirmationText("Unlock", CommandOrigin::search, "Nova"),
        (ConfirmationText{"Unlock", "Send \u201cUnlock\u201d to Nova now? You chose it in the search.", "Unlock"}));
    EXPECT_EQ(confirmationText("", CommandOrigin::page, "Nova"),
              (ConfirmationText{"Send command", "Send this to the car now?", "Send"}));
    Vehicle unnamed;
    unnamed.vin = "5YJ3E7EB2NF000001";
    EXPECT_EQ(carTitle(unnamed), unnamed.vin);
    unnamed.name.wrappedValue = "";
    EXPECT_EQ(carTitle(unnamed), unnamed.vin) << "an empty name is no name";
}

}  // namespace command_rules_test
}  // namespace qv::app::commands
