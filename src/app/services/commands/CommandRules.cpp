#include "app/services/commands/CommandRules.h"

#include <algorithm>
#include <array>

namespace qv::app::commands {

namespace {
const std::vector<std::string>* scopesOf(const Summary* summary) {
    if (!summary || !summary->tesla || !summary->tesla->scopes) return nullptr;
    return &*summary->tesla->scopes;
}

bool isDemoAccount(const CommandAccess& access) {
    const Summary* summary = access.summary;
    return access.isDemo ||
           (summary && summary->settings && summary->settings->user && summary->settings->user->demo.value_or(false));
}

// Any scope ending in "_cmds" (case-sensitive), or none listed.
bool grantsSomeCommandScope(const Summary* summary) {
    const auto* scopes = scopesOf(summary);
    if (!scopes || scopes->empty()) return true;
    return std::any_of(scopes->begin(), scopes->end(), [](const std::string& s) { return s.ends_with("_cmds"); });
}
}  // namespace

bool teslaConnected(const Summary* summary) {
    return summary && summary->tesla && summary->tesla->connected.value_or(false);
}

bool viewOnlyCar(const CommandAccess& access) {
    return access.car && access.car->can_control == false && !access.isAdmin;
}

bool missingCommandScope(const Summary* summary) {
    const auto* scopes = scopesOf(summary);
    return scopes && !scopes->empty() && std::find(scopes->begin(), scopes->end(), "vehicle_cmds") == scopes->end();
}

bool scopeAllows(const Summary* summary, const std::optional<std::string>& scope) {
    const auto* scopes = scopesOf(summary);
    if (!scopes || scopes->empty() || !scope) return true;
    return std::find(scopes->begin(), scopes->end(), *scope) != scopes->end();
}

std::optional<Refusal> commandRefusal(const CommandAccess& access, const std::optional<std::string>& scope) {
    if (isDemoAccount(access)) return Refusal::demo;
    if (viewOnlyCar(access)) return Refusal::viewOnly;
    if (!teslaConnected(access.summary)) return Refusal::notConnected;
    if (!grantsSomeCommandScope(access.summary)) return Refusal::noCommandScope;
    if (!scopeAllows(access.summary, scope)) return Refusal::commandScopeMissing;
    return std::nullopt;
}

bool eachPressCounts(std::string_view name) {
    static constexpr std::array<std::string_view, 6> kSteps = {"media_next_track", "media_prev_track",
                                                               "media_next_fav",   "media_prev_fav",
                                                               "media_volume_up",  "media_volume_down"};
    return std::find(kSteps.begin(), kSteps.end(), name) != kSteps.end();
}

bool alwaysConfirms(std::string_view name) {
    // Starting the car to be driven away moves it out of the member's hands:
    // it asks first like the security commands, whatever the server's entry says.
    static constexpr std::array<std::string_view, 10> kAlwaysAsk = {"set_valet_mode",
                                                                    "reset_valet_pin",
                                                                    "set_pin_to_drive",
                                                                    "reset_pin_to_drive_pin",
                                                                    "guest_mode",
                                                                    "speed_limit_activate",
                                                                    "speed_limit_deactivate",
                                                                    "speed_limit_clear_pin",
                                                                    "speed_limit_set_limit",
                                                                    "remote_start_drive"};
    return std::find(kAlwaysAsk.begin(), kAlwaysAsk.end(), name) != kAlwaysAsk.end();
}

bool needsConfirmation(const CommandSpec& spec, CommandOrigin origin) {
    return origin != CommandOrigin::page || spec.confirm.value_or(false) || alwaysConfirms(spec.name);
}

bool tileNeedsConfirmation(std::string_view command, const CommandSpec* entry, bool warn) {
    const bool asks = entry && entry->confirm ? *entry->confirm : warn;
    return asks || alwaysConfirms(command);
}

}  // namespace qv::app::commands
