#pragma once
// Car commands as the pages and the shell reach them: the server's command
// catalogue, its own entry for a command, the checks of names that outside
// input hands in, and the road every command takes (`runner()`: the rules,
// one run per car and command, busy state, outcome notices; see
// `commands/CommandRunner.h`).

#include <string>
#include <vector>

#include "app/services/commands/CommandRunner.h"
#include "core/model/Command.h"

namespace qv::app {

class AppModel;

class CarCommandService {
public:
    explicit CarCommandService(AppModel& model) : model_(model) {}

    // GET "/api/app/commands", blocking: workers only. Empty when the answer holds none.
    static std::vector<CommandSpec> fetchCatalogue();

    // Outside input (a link) names commands and cars: only well-formed ones go on.
    static bool isCommandName(const std::string& name);
    static bool isVin(const std::string& vin);

    // The server's own entry for a command, by name: what it says (arguments,
    // confirmation) wins over a copy. Null when the catalogue has none, or
    // its name is no valid command name.
    static const CommandSpec* catalogueEntry(const std::vector<CommandSpec>& catalogue, const CommandSpec& command);

    // The model's command runner.
    commands::CommandRunner& runner() { return commands::CommandRunner::of(model_); }

private:
    AppModel& model_;
};

}  // namespace qv::app
