#pragma once
// A command handed over by a link or the search palette: refused with its
// reason, completed from the handed text or the car's live values, or sent
// on to the argument sheet; named after the quick tile it matches. Such a
// command always asks the member before it is sent, naming car and command.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/controls/QuickTiles.h"
#include "app/services/commands/CommandRules.h"
#include "core/model/Command.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

struct HandoverPlan {
    enum class Step {
        drop,       // unknown command: nothing to say
        refuse,     // a toast says why
        openSheet,  // the argument sheet asks for the arguments
        confirm,    // the confirmation asks, then the command goes
    };
    Step step = Step::drop;
    CommandSpec spec;
    std::string label;
    std::string toast;  // refuse: the whole toast text
    std::map<std::string, JSONValue> args;

    bool operator==(const HandoverPlan&) const = default;
};

HandoverPlan planHandover(const std::vector<CommandSpec>& catalogue, const std::string& name,
                          const std::optional<std::string>& argumentText, const commands::CommandAccess& access,
                          const Latest* latest, const std::vector<QuickAction>& tiles);

}  // namespace qv::app::pages
