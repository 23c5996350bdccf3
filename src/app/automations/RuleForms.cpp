#include "app/automations/RuleForms.h"

#include <algorithm>
#include <cmath>

#include "core/fields/FieldUnits.h"

namespace qv::app::pages {
namespace {

std::string defaultField(const RuleContext& context) { return firstField(context.groups).value_or("BatteryLevel"); }

std::int64_t chosenPlace(const JSONValue* geofence, const std::vector<Place>& places) {
    const auto id = jsonInt(geofence);
    for (const auto& place : places)
        if (id && place.id == *id) return place.id;
    return places.empty() ? 0 : places.front().id;
}

double roundedToHalf(double value) { return std::round(value * 2) / 2; }

std::string shownUserNumber(const std::string& field, double value, const RuleContext& context) {
    return plainNumberText(fields::serverValueToUserUnits(field, context.settings, value).value, context.style);
}

}  // namespace

EditText comparisonText(const std::string& field, const JSONValue* value, const RuleContext& context) {
    if (!value) return {};
    if (const auto* text = value->asString()) return EditText::loaded(*text, *value);
    if (const auto* number = value->asNumber())
        return EditText::loaded(shownUserNumber(field, *number, context), *value);
    return {};
}

JSONValue comparisonValue(const std::string& field, const EditText& text, const RuleContext& context) {
    if (text.untouched()) return *text.stored;
    if (const auto number = parseNumberText(text.text, context.style))
        return JSONValue::number(fields::userUnitsToServerValue(field, context.settings, *number));
    return JSONValue::string(text.text);
}

TriggerState readTrigger(const std::optional<RuleObject>& trigger, const RuleContext& context) {
    TriggerState state;
    state.eventRule = context.rules.empty() ? std::string() : context.rules.front().key;
    state.placeId = context.places.empty() ? 0 : context.places.front().id;
    state.at = {7, 30};
    if (!trigger || trigger->empty()) {
        if (groupsHold(context.groups, "InsideTemp")) {
            state.value = EditText::typed(shownUserNumber("InsideTemp", 23, context));
        } else {
            state.field = defaultField(context);
        }
        return state;
    }
    const auto& stored = *trigger;
    const auto* type = textOf(stored, "type");
    state.type = type ? *type : "field";
    const auto* field = textOf(stored, "field");
    state.field = field ? *field : defaultField(context);
    const auto* op = textOf(stored, "op");
    state.op = op ? *op : ">";
    state.value = comparisonText(state.field, memberOf(stored, "value"), context);
    const auto* forMinutes = numberOf(stored, "forMinutes");
    state.forMinutes = forMinutes ? *forMinutes : 0;
    if (textOf(stored, "at")) state.at = clockOr(memberOf(stored, "at"), "07:30", context.now);
    const auto days = jsonDays(memberOf(stored, "days"));
    state.days = std::set<int>(days.begin(), days.end());
    const auto* every = numberOf(stored, "everyMinutes");
    state.everyMinutes = every ? *every : 60;
    if (const auto* name = textOf(stored, "name"); name && !name->empty()) state.eventRule = *name;
    state.placeId = chosenPlace(memberOf(stored, "geofence"), context.places);
    const auto* on = textOf(stored, "on");
    state.locationOn = on ? *on : "enter";
    const auto* event = textOf(stored, "event");
    state.sunEvent = event ? *event : "sunset";
    const auto* offset = numberOf(stored, "offsetMinutes");
    state.sunOffset = offset ? *offset : (state.type == "sun" ? 0 : -30);
    return state;
}

RuleObject writeTrigger(const TriggerState& state, const RuleContext& context) {
    RuleObject trigger{{"type", JSONValue::string(state.type)}};
    if (state.type == "field") {
        trigger["field"] = JSONValue::string(state.field);
        trigger["op"] = JSONValue::string(state.op);
        trigger["value"] = comparisonValue(state.field, state.value, context);
        trigger["forMinutes"] = JSONValue::number(state.forMinutes);
    } else if (state.type == "time") {
        trigger["at"] = JSONValue::string(clockText(state.at));
        trigger["days"] = daysValue(state.days);
    } else if (state.type == "interval") {
        trigger["everyMinutes"] = JSONValue::number(state.everyMinutes);
    } else if (state.type == "event") {
        trigger["name"] = JSONValue::string(state.eventRule);
    } else if (state.type == "location") {
        trigger["geofence"] = JSONValue::wholeNumber(state.placeId);
        trigger["on"] = JSONValue::string(state.locationOn);
    } else {
        trigger["event"] = JSONValue::string(state.sunEvent);
        trigger["offsetMinutes"] = JSONValue::number(state.sunOffset);
    }
    return trigger;
}

RuleObject keptOrWrittenTrigger(const TriggerState& state, const TriggerState& opened,
                                const std::optional<RuleObject>& stored, const RuleContext& context) {
    if (stored && !stored->empty() && state == opened) return *stored;
    return writeTrigger(state, context);
}

ConditionState readCondition(const std::optional<RuleObject>& existing, const RuleContext& context) {
    ConditionState state;
    state.field = defaultField(context);
    state.placeId = context.places.empty() ? 0 : context.places.front().id;
    state.from = {22, 0};
    state.to = {6, 0};
    if (!existing) return state;
    const auto& stored = *existing;
    const auto* kind = textOf(stored, "kind");
    state.kind = kind ? *kind : "field";
    if (const auto* field = textOf(stored, "field")) state.field = *field;
    const auto* op = textOf(stored, "op");
    if (op && isKnownOp(*op) && state.kind != "location") state.op = *op;
    state.value = comparisonText(state.field, memberOf(stored, "value"), context);
    state.placeId = chosenPlace(memberOf(stored, "geofence"), context.places);
    state.inside = !(op && *op == "outside");
    state.from = clockOr(memberOf(stored, "from"), "22:00", context.now);
    state.to = clockOr(memberOf(stored, "to"), "06:00", context.now);
    if (state.kind == "day") {
        const auto days = jsonDays(memberOf(stored, "days"));
        state.days = days.empty() ? everyDay() : std::set<int>(days.begin(), days.end());
    }
    return state;
}

RuleObject writeCondition(const ConditionState& state, const RuleContext& context) {
    if (state.kind == "location")
        return {{"kind", JSONValue::string("location")},
                {"geofence", JSONValue::wholeNumber(state.placeId)},
                {"op", JSONValue::string(state.inside ? "inside" : "outside")}};
    if (state.kind == "time")
        return {{"kind", JSONValue::string("time")},
                {"from", JSONValue::string(clockText(state.from))},
                {"to", JSONValue::string(clockText(state.to))}};
    if (state.kind == "day")
        return {{"kind", JSONValue::string("day")}, {"days", daysValue(state.days.empty() ? everyDay() : state.days)}};
    return {{"kind", JSONValue::string("field")},
            {"field", JSONValue::string(state.field)},
            {"op", JSONValue::string(state.op)},
            {"value", comparisonValue(state.field, state.value, context)}};
}

bool conditionValid(const ConditionState& state, const std::vector<Place>& places) {
    if (state.kind != "location") return true;
    return std::any_of(places.begin(), places.end(), [&](const Place& place) { return place.id == state.placeId; });
}

std::optional<std::vector<std::string>> builtinActionArgs(const std::string& command) {
    if (command == "notify") return std::vector<std::string>{"message"};
    if (command == "wait") return std::vector<std::string>{"seconds"};
    if (command == "wake") return std::vector<std::string>{};
    return std::nullopt;
}

bool isHiddenPickerArg(const std::string& key) { return key == "lat" || key == "lon" || key == "order"; }
bool isSwitchArg(const std::string& key) {
    return key == "on" || key == "enable" || key == "fan_only" || key == "auto_climate_on";
}
bool isTemperatureArg(const std::string& key) { return key == "driver_temp" || key == "passenger_temp"; }

ActionState readAction(const std::optional<RuleObject>& existing, const std::vector<CommandSpec>& commands,
                       const RuleContext& context) {
    ActionState state;
    if (!existing) return state;
    const auto* command = textOf(*existing, "command");
    if (!command) return state;
    const auto known =
        std::find_if(commands.begin(), commands.end(), [&](const CommandSpec& spec) { return spec.name == *command; });
    if (known != commands.end()) {
        state.selected = *known;
    } else {
        state.selected = CommandSpec{};
        state.selected->name = *command;
    }
    const auto* args = memberOf(*existing, "args");
    if (!args || !args->asObject()) return state;
    for (const auto& [key, value] : *args->asObject()) {
        if (const auto* flag = value.asBool()) {
            state.args[key] = EditText::loaded(*flag ? "true" : "false", value);
        } else if (const auto* text = value.asString()) {
            state.args[key] = EditText::loaded(*text, value);
        } else if (const auto* number = value.asNumber()) {
            const double shown = isTemperatureArg(key)
                                     ? fields::serverValueToUserUnits("InsideTemp", context.settings, *number).value
                                     : *number;
            state.args[key] = EditText::loaded(plainNumberText(shown, context.style), value);
        }
    }
    return state;
}

std::vector<std::string> shownArgs(const CommandSpec& command,
                                   const std::map<std::string, std::vector<std::string>>& commandArgs) {
    std::vector<std::string> names;
    if (const auto listed = commandArgs.find(command.name); listed != commandArgs.end())
        names = listed->second;
    else if (const auto builtin = builtinActionArgs(command.name))
        names = *builtin;
    std::erase_if(names, [](const std::string& name) { return isHiddenPickerArg(name); });
    return names;
}

RuleObject writeAction(const ActionState& state, const std::map<std::string, std::vector<std::string>>& commandArgs,
                       const RuleContext& context) {
    if (!state.selected) return {};
    RuleObject args;
    for (const auto& [key, text] : state.args) {
        if (text.text.empty()) continue;
        if (text.untouched()) {
            args[key] = *text.stored;
            continue;
        }
        const auto number = parseNumberText(text.text, context.style);
        if (isTemperatureArg(key) && number) {
            args[key] = JSONValue::number(
                roundedToHalf(fields::userUnitsToServerValue("InsideTemp", context.settings, *number)));
        } else if (number) {
            args[key] = JSONValue::number(*number);
        } else if (text.text == "true" || text.text == "false") {
            args[key] = JSONValue::boolean(text.text == "true");
        } else {
            args[key] = JSONValue::string(text.text);
        }
    }
    for (const auto& name : shownArgs(*state.selected, commandArgs))
        if (isSwitchArg(name) && !args.contains(name)) args[name] = JSONValue::boolean(false);
    RuleObject action{{"command", JSONValue::string(state.selected->name)}};
    if (!args.empty()) action["args"] = JSONValue::object(std::move(args));
    return action;
}

void selectCommand(ActionState& state, const CommandSpec& command) {
    if (!state.selected || state.selected->name != command.name) state.args.clear();
    state.selected = command;
}

}  // namespace qv::app::pages
