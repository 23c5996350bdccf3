#pragma once
// The editors' states of a trigger, a condition and an action, read from
// the stored objects and written back in the server's form. Values are
// typed in the member's units and stored in the server's; a value the
// member did not touch goes back as the JSON value that came.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/automations/EditorFieldGroups.h"
#include "app/automations/RuleValues.h"
#include "core/model/Automation.h"
#include "core/model/ServerSettings.h"

namespace qv::app::pages {

// What the forms read and write with.
struct RuleContext {
    FieldGroups groups;
    std::vector<Place> places;
    std::vector<RuleDef> rules;
    std::optional<ServerSettings> settings;
    NumberStyle style;
    ClockTime now;
};

// A stored comparison value as its edit field shows it, and back.
EditText comparisonText(const std::string& field, const JSONValue* value, const RuleContext& context);
JSONValue comparisonValue(const std::string& field, const EditText& text, const RuleContext& context);

struct TriggerState {
    std::string type = "field";
    std::string field = "InsideTemp";
    std::string op = ">";
    EditText value = EditText::typed("23");
    double forMinutes = 5;
    ClockTime at;
    std::set<int> days = everyDay();
    double everyMinutes = 60;
    std::string eventRule;
    std::int64_t placeId = 0;
    std::string locationOn = "enter";
    std::string sunEvent = "sunset";
    double sunOffset = -30;
    bool operator==(const TriggerState&) const = default;
};

TriggerState readTrigger(const std::optional<RuleObject>& trigger, const RuleContext& context);
RuleObject writeTrigger(const TriggerState& state, const RuleContext& context);
// The stored trigger itself while no trigger state moved from where it was
// opened (so keys this client does not know survive); else a written one.
RuleObject keptOrWrittenTrigger(const TriggerState& state, const TriggerState& opened,
                                const std::optional<RuleObject>& stored, const RuleContext& context);

struct ConditionState {
    std::string kind = "field";
    std::string field = "BatteryLevel";
    std::string op = ">";
    EditText value;
    std::int64_t placeId = 0;
    bool inside = true;
    ClockTime from;
    ClockTime to;
    std::set<int> days = everyDay();
    bool operator==(const ConditionState&) const = default;
};

ConditionState readCondition(const std::optional<RuleObject>& existing, const RuleContext& context);
RuleObject writeCondition(const ConditionState& state, const RuleContext& context);
bool conditionValid(const ConditionState& state, const std::vector<Place>& places);

// "notify" has "message", "wait" "seconds", "wake" none.
std::optional<std::vector<std::string>> builtinActionArgs(const std::string& command);
bool isHiddenPickerArg(const std::string& key);
bool isSwitchArg(const std::string& key);
bool isTemperatureArg(const std::string& key);

struct ActionState {
    std::optional<CommandSpec> selected;
    std::map<std::string, EditText> args;
};

ActionState readAction(const std::optional<RuleObject>& existing, const std::vector<CommandSpec>& commands,
                       const RuleContext& context);
// The arguments offered for input, in the command's order.
std::vector<std::string> shownArgs(const CommandSpec& command,
                                   const std::map<std::string, std::vector<std::string>>& commandArgs);
RuleObject writeAction(const ActionState& state, const std::map<std::string, std::vector<std::string>>& commandArgs,
                       const RuleContext& context);
// Another command drops what was typed; the same one keeps it.
void selectCommand(ActionState& state, const CommandSpec& command);

}  // namespace qv::app::pages
