#include "app/controls/CommandRoad.h"

#include <algorithm>

#include "app/controls/CommandCatalogue.h"
#include "app/services/CarCommandService.h"

namespace qv::app::pages {

namespace {
const std::vector<std::string>* scopesOf(const Summary* summary) {
    if (!summary || !summary->tesla || !summary->tesla->scopes) return nullptr;
    return &*summary->tesla->scopes;
}
}  // namespace

bool teslaConnected(const Summary* summary) {
    return summary && summary->tesla && summary->tesla->connected.value_or(false);
}

bool viewOnlyCar(const CommandAccess& access) {
    return access.car && access.car->can_control == false && !access.isAdmin;
}

bool canControl(const CommandAccess& access) {
    return !access.isDemo && CarCommandService::mayCommand(access.summary, access.car, access.isAdmin);
}

bool scopeAllows(const Summary* summary, const CommandSpec& spec) {
    const auto* scopes = scopesOf(summary);
    if (!scopes || scopes->empty() || !spec.scope) return true;
    return std::find(scopes->begin(), scopes->end(), *spec.scope) != scopes->end();
}

bool missingCommandScope(const Summary* summary) {
    const auto* scopes = scopesOf(summary);
    return scopes && !scopes->empty() && std::find(scopes->begin(), scopes->end(), "vehicle_cmds") == scopes->end();
}

std::optional<std::string> refusal(const CommandAccess& access, const CommandSpec& spec) {
    if (access.isDemo) return "commands are turned off in the demo";
    if (viewOnlyCar(access)) return "this car is shared with you as view-only";
    if (!teslaConnected(access.summary)) return "connect your Tesla account to use controls";
    if (!canControl(access)) return "your Tesla sign-in didn\u2019t allow car controls";
    if (!scopeAllows(access.summary, spec)) return "your Tesla sign-in didn\u2019t allow this command";
    return std::nullopt;
}

bool needsConfirmation(const CommandSpec& spec, CommandOrigin origin) {
    return origin != CommandOrigin::page || spec.confirm.value_or(false) || alwaysConfirms(spec.name);
}

bool tileNeedsConfirmation(std::string_view command, const CommandSpec* entry, bool warn) {
    const bool asks = entry && entry->confirm ? *entry->confirm : warn;
    return asks || alwaysConfirms(command);
}

ConfirmationText confirmationText(const std::string& label, CommandOrigin origin, const std::string& carName) {
    const std::string title = label.empty() ? "Send command" : label;
    const std::string send = label.empty() ? "Send" : label;
    if (origin != CommandOrigin::page) {
        const char* why = origin == CommandOrigin::link ? " A link asked for it." : " You chose it in the search.";
        return {title, "Send \u201c" + title + "\u201d to " + carName + " now?" + why, send};
    }
    return {title, "Send this to the car now?", send};
}

std::string sentText(const std::string& label, bool already) {
    return label + (already ? " \u2014 already at that value" : " \u2014 sent");
}

std::string failedText(const std::string& label, const std::string& error) { return label + " \u2014 " + error; }

std::string carTitle(const Vehicle& car) {
    const auto& name = car.name.wrappedValue;
    return name && !name->empty() ? *name : car.vin;
}

}  // namespace qv::app::pages
