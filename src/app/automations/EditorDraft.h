#pragma once
// The automation editor's states as one value, the record they save, the
// snapshot that tells whether anything changed, and when "Save" is on.

#include <optional>
#include <string>
#include <vector>

#include "app/automations/RuleForms.h"
#include "core/model/Automation.h"

namespace qv::app::pages {

struct EditorState {
    std::string name;
    std::string vin;
    TriggerState trigger;
    std::string matchMode = "all";
    std::vector<RuleObject> conditions;
    std::vector<RuleObject> actions;
    double cooldown = 15;
};

// The editor's states read from a record; `selectedVin` stands in for a record without a car.
EditorState readEditorState(const Automation& automation, const std::string& selectedVin, const RuleContext& context);

// The record "Save" sends. Conditions and actions go back as held; the
// trigger as stored unless a trigger state moved from `opened`; the cooldown
// and the match mode always, as the editor showed them.
Automation builtRecord(const Automation& original, const EditorState& state, const EditorState& opened,
                       const std::string& selectedVin, const RuleContext& context);

// The comparable part of a built record.
struct Draft {
    std::optional<std::string> vin;
    std::optional<std::string> name;
    RuleObject trigger;
    std::vector<RuleObject> conditions;
    std::vector<RuleObject> actions;
    std::optional<double> cooldown;
    std::optional<std::string> matchMode;
    bool operator==(const Draft&) const = default;
};
Draft draftOf(const Automation& record);

// Why "Save" does nothing yet, as one sentence ("To save, give it a name and
// add an action."); empty when it can save. It needs a name, at least one
// action, a watched value the field can take, and a location trigger's
// place among the saved ones.
std::string saveBlocker(const EditorState& state, const RuleContext& context);
bool canSaveAutomation(const EditorState& state, const RuleContext& context);

// The badge number of the action at `index` (0-based): 1 … 50.
int actionBadgeNumber(std::size_t index);

// The replace-or-append of a confirmed sheet: the row at `index` when it lies
// inside the list, else a new row at the end.
void commitRow(std::vector<RuleObject>& rows, std::optional<std::size_t> index, RuleObject row);
// Moves the row at `from` so that it lands at `to` (both 0-based).
void moveRow(std::vector<RuleObject>& rows, std::size_t from, std::size_t to);

}  // namespace qv::app::pages
