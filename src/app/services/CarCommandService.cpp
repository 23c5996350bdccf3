#include "app/services/CarCommandService.h"

#include "core/net/API.h"
#include "core/net/CommandCalls.h"
#include "core/url/Url.h"

namespace qv::app {

std::vector<CommandSpec> CarCommandService::fetchCatalogue() { return fetchCommands(API::main()); }

bool CarCommandService::isCommandName(const std::string& name) { return isValidCommandName(name); }

bool CarCommandService::isVin(const std::string& vin) { return isValidVin(vin); }

const CommandSpec* CarCommandService::catalogueEntry(const std::vector<CommandSpec>& catalogue,
                                                     const CommandSpec& command) {
    for (const CommandSpec& known : catalogue)
        if (known.name == command.name) return isValidCommandName(known.name) ? &known : nullptr;
    return nullptr;
}

}  // namespace qv::app
