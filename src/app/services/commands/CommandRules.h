#pragma once
// The rules every car command follows, whoever sends it (a page, the search
// palette, a link, later the intents, the widgets and the assistant): whether
// the member may command the car at all and why not, and whether a command
// asks first. Pure: no model, no widget, no server; callers hand in what
// they read.
//
//   const CommandAccess access{summary, &car, isAdmin, isDemo};
//   if (const auto why = commandRefusal(access, spec.scope)) say(refusalReason(*why));

#include <optional>
#include <string>
#include <string_view>

#include "core/model/Account.h"
#include "core/model/Car.h"
#include "core/model/Command.h"

namespace qv::app::commands {

// What the access rules read of the account and the car commanded.
struct CommandAccess {
    const Summary* summary = nullptr;
    const Vehicle* car = nullptr;  // the car commanded; null: none chosen yet
    bool isAdmin = false;
    bool isDemo = false;  // the program's demo flag; the summary's user record counts too
};

// Why a command may not go, in the order the rules are checked.
enum class Refusal {
    demo,                // the demo's cars are shown, never commanded
    viewOnly,            // the car is shared view-only and the member is no administrator
    notConnected,        // no Tesla account linked
    noCommandScope,      // the Tesla sign-in granted no command scope at all
    commandScopeMissing  // it granted others, not the one this command needs
};

bool teslaConnected(const Summary* summary);
// The car is shared view-only (`can_control` false, not merely absent) and
// the member is no administrator.
bool viewOnlyCar(const CommandAccess& access);
// The scopes are listed and "vehicle_cmds" is not among them (the page warns).
bool missingCommandScope(const Summary* summary);
// The sign-in granted `scope` (or lists no scopes, or the command needs none).
bool scopeAllows(const Summary* summary, const std::optional<std::string>& scope);

// The first rule the command breaks; absent when it may go. `scope`: the
// catalogue entry's scope, when the caller knows it.
std::optional<Refusal> commandRefusal(const CommandAccess& access, const std::optional<std::string>& scope = {});
// Whether the member may command the car at all.
inline bool mayCommand(const CommandAccess& access) { return !commandRefusal(access); }

// Where a command came from: the Controls page's own controls, or handed over
// by a link or the search palette, which always ask first and say which.
enum class CommandOrigin { page, link, search };

// Steps where each press counts (the next track, a notch of volume): two
// quick presses are two sends, never one press sent twice by a double click.
bool eachPressCounts(std::string_view name);

// Commands that ask before sending whatever the server's entry says.
bool alwaysConfirms(std::string_view name);
// A catalogue command asks first when its entry says so, when it always
// asks, or when it was handed over; an entry's `confirm: false` lifts none.
bool needsConfirmation(const CommandSpec& spec, CommandOrigin origin);
// A quick tile asks first as its catalogue entry says (else its own
// warning), and always for the commands that always ask.
bool tileNeedsConfirmation(std::string_view command, const CommandSpec* entry, bool warn);

}  // namespace qv::app::commands
