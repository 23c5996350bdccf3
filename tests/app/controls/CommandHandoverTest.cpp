// The hand-over of a command from a link or the search palette: completed,
// sent on to the sheet, or refused with its reason.

#include <gtest/gtest.h>

#include "app/controls/CommandHandover.h"
#include "core/model/OnDemandReader.h"

namespace qv::app::pages {
namespace command_handover_test {

Summary summaryWith(const std::string& tesla) { return fromJson<Summary>(Json::parse(R"({"tesla":)" + tesla + "}")); }

CommandSpec spec(const std::string& json) { return fromJson<CommandSpec>(Json::parse(json)); }

TEST(CommandHandoverTest, CompletesNamesOrRefuses) {
    const Summary connected = summaryWith(R"({"connected": true})");
    const commands::CommandAccess allowed{&connected, nullptr, false, false};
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

}  // namespace command_handover_test
}  // namespace qv::app::pages
