#include "app/automations/EditorDraft.h"

#include <algorithm>

#include "app/automations/RuleLimits.h"

namespace qv::app::pages {

EditorState readEditorState(const Automation& automation, const std::string& selectedVin, const RuleContext& context) {
    EditorState state;
    state.name = automation.name.value_or("");
    state.vin = automation.vin.value_or(selectedVin);
    state.trigger = readTrigger(automation.trigger, context);
    state.cooldown = automation.cooldown.value_or(15);
    state.matchMode = automation.match_mode.value_or("all");
    state.conditions = automation.conditions.value_or(std::vector<RuleObject>{});
    state.actions = automation.actions.value_or(std::vector<RuleObject>{});
    return state;
}

Automation builtRecord(const Automation& original, const EditorState& state, const EditorState& opened,
                       const std::string& selectedVin, const RuleContext& context) {
    Automation record;
    record.id = original.id;
    record.enabled = original.enabled;
    record.last_run = original.last_run;
    record.run_count = original.run_count;
    if (!state.vin.empty())
        record.vin = state.vin;
    else if (original.vin)
        record.vin = original.vin;
    else if (!selectedVin.empty())
        record.vin = selectedVin;
    record.name = state.name.empty() ? std::string("Automation") : state.name;
    record.trigger = keptOrWrittenTrigger(state.trigger, opened.trigger, original.trigger, context);
    // Lists the record did not have stay absent while they are empty.
    if (original.conditions || !state.conditions.empty()) record.conditions = state.conditions;
    if (original.actions || !state.actions.empty()) record.actions = state.actions;
    // Always sent: a server that filled in its own for an absent one would
    // run the automation otherwise than the editor showed it.
    record.cooldown = state.cooldown;
    record.match_mode = state.matchMode;
    return record;
}

Draft draftOf(const Automation& record) {
    return {record.vin,
            record.name,
            record.trigger.value_or(RuleObject{}),
            record.conditions.value_or(std::vector<RuleObject>{}),
            record.actions.value_or(std::vector<RuleObject>{}),
            record.cooldown,
            record.match_mode};
}

std::string saveBlocker(const EditorState& state, const RuleContext& context) {
    std::vector<std::string> missing;
    if (state.name.find_first_not_of(" \t\n\r") == std::string::npos) missing.push_back("give it a name");
    const auto& trigger = state.trigger;
    if (trigger.type == "field" && !comparisonProblem(trigger.field, trigger.op, trigger.value, context).empty())
        missing.push_back("enter a value its field can take");
    if (trigger.type == "location" && std::none_of(context.places.begin(), context.places.end(),
                                                   [&](const Place& place) { return place.id == trigger.placeId; }))
        missing.push_back(context.places.empty() ? "save a place first" : "choose one of the saved places");
    if (state.actions.empty()) missing.push_back("add an action");
    if (missing.empty()) return {};
    std::string sentence = "To save, " + missing.front();
    for (std::size_t i = 1; i < missing.size(); ++i)
        sentence += (i + 1 == missing.size() ? " and " : ", ") + missing[i];
    return sentence + ".";
}

bool canSaveAutomation(const EditorState& state, const RuleContext& context) {
    return saveBlocker(state, context).empty();
}

int actionBadgeNumber(std::size_t index) { return int(std::min<std::size_t>(index + 1, 50)); }

void commitRow(std::vector<RuleObject>& rows, std::optional<std::size_t> index, RuleObject row) {
    if (index && *index < rows.size())
        rows[*index] = std::move(row);
    else
        rows.push_back(std::move(row));
}

void moveRow(std::vector<RuleObject>& rows, std::size_t from, std::size_t to) {
    if (from >= rows.size() || to >= rows.size() || from == to) return;
    auto row = std::move(rows[from]);
    rows.erase(rows.begin() + std::ptrdiff_t(from));
    rows.insert(rows.begin() + std::ptrdiff_t(to), std::move(row));
}

}  // namespace qv::app::pages
