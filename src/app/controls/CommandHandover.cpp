#include "app/controls/CommandHandover.h"

#include "app/controls/CommandCatalogue.h"
#include "app/services/commands/CommandTexts.h"

namespace qv::app::pages {

HandoverPlan planHandover(const std::vector<CommandSpec>& catalogue, const std::string& name,
                          const std::optional<std::string>& argumentText, const commands::CommandAccess& access,
                          const Latest* latest, const std::vector<QuickAction>& tiles) {
    HandoverPlan plan;
    const CommandSpec* spec = findCommand(catalogue, name);
    if (!spec) return plan;
    plan.spec = *spec;
    plan.label = commandLabel(*spec);
    if (const auto refusal = commands::commandRefusal(access, spec->scope)) {
        plan.step = HandoverPlan::Step::refuse;
        plan.toast = commands::failedText(plan.label, commands::refusalReason(*refusal));
        return plan;
    }
    std::vector<std::string> visible;
    for (const std::string& argument : spec->args.value_or(std::vector<std::string>{})) {
        const ArgMeta* meta = argumentMeta(argument);
        if (meta && meta->kind == ArgKind::hidden) {
            auto value = hiddenArgumentValue(argument, latest);
            if (!value) {
                plan.step = HandoverPlan::Step::refuse;
                plan.toast = commands::failedText(plan.label, std::string(kLocationUnknown));
                return plan;
            }
            plan.args[argument] = std::move(*value);
        } else {
            visible.push_back(argument);
        }
    }
    const ArgKind onlyKind = visible.size() == 1 ? argumentMetaOrText(visible.front()).kind : ArgKind::text;
    // A secret is typed by the member, never carried in a link.
    const bool takesText = argumentText && visible.size() == 1 && onlyKind != ArgKind::password;
    if (takesText) {
        plan.args[visible.front()] = onlyKind == ArgKind::boolean ? JSONValue::boolean(*argumentText == "on")
                                     : onlyKind == ArgKind::text  ? JSONValue::string(*argumentText)
                                                                  : jsonValueFromText(*argumentText);
    } else if (!visible.empty()) {
        plan.step = HandoverPlan::Step::openSheet;
        plan.args.clear();
        return plan;
    }
    if (const auto tileLabel = tileLabelFor(tiles, spec->name, plan.args)) plan.label = *tileLabel;
    plan.step = HandoverPlan::Step::confirm;
    return plan;
}

}  // namespace qv::app::pages
