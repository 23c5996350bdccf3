#include "app/automations/EditorDraft.h"

#include <algorithm>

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
    // Untouched, the cooldown and the match mode go back as they came, absent included.
    record.cooldown = state.cooldown == opened.cooldown ? original.cooldown : std::optional<double>(state.cooldown);
    record.match_mode =
        state.matchMode == opened.matchMode ? original.match_mode : std::optional<std::string>(state.matchMode);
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

bool canSaveAutomation(const EditorState& state, const std::vector<Place>& places) {
    if (state.actions.empty()) return false;
    if (state.trigger.type != "location") return true;
    return std::any_of(places.begin(), places.end(),
                       [&](const Place& place) { return place.id == state.trigger.placeId; });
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
