#pragma once
// The rules of the one road every command of the page takes: whether the
// member may command the car at all, whether a command asks first, why a
// command handed over from outside cannot run, and the toast texts of the
// outcome.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/Account.h"
#include "core/model/Car.h"
#include "core/model/Command.h"

namespace qv::app::pages {

// What the access tests read of the model.
struct CommandAccess {
    const Summary* summary = nullptr;
    const Vehicle* car = nullptr;  // the selected car
    bool isAdmin = false;
    bool isDemo = false;
};

bool teslaConnected(const Summary* summary);
// Connected; not a view-only car (unless an administrator); a command scope
// granted, or no scopes listed.
bool canControl(const CommandAccess& access);
// The sign-in granted the command's scope (or lists none).
bool scopeAllows(const Summary* summary, const CommandSpec& spec);
// The scopes are listed and "vehicle_cmds" is not among them.
bool missingCommandScope(const Summary* summary);
bool viewOnlyCar(const CommandAccess& access);

// Why a command handed over from outside cannot run now (lower case: it
// follows the label and " — "); absent when it may run.
std::optional<std::string> refusal(const CommandAccess& access, const CommandSpec& spec);

// Where a command came from: the page's own controls, or handed over by a
// link or the search palette, which always ask first and say which it was.
enum class CommandOrigin { page, link, search };

// A catalogue command asks first when its entry says so or it is one of the
// commands that always ask; an entry's `confirm: false` lifts neither.
bool needsConfirmation(const CommandSpec& spec, CommandOrigin origin);
// A tile asks first as its catalogue entry says (else its own warning),
// and always for the commands that always ask.
bool tileNeedsConfirmation(std::string_view command, const CommandSpec* entry, bool warn);

// The confirmation's texts. A handed-over command names the car and where it
// came from, so that a link can never send to a car the member did not expect.
struct ConfirmationText {
    std::string title;
    std::string message;
    std::string sendTitle;
    bool operator==(const ConfirmationText&) const = default;
};
ConfirmationText confirmationText(const std::string& label, CommandOrigin origin, const std::string& carName);

// The toast after an answer: "<label> — sent" or "… — already at that value".
std::string sentText(const std::string& label, bool already);
// The toast after a failure: "<label> — <the error's words>".
std::string failedText(const std::string& label, const std::string& error);

inline constexpr std::string_view kLocationUnknown = "Car location unknown";

// The car's name as the member reads it: its name, else its VIN.
std::string carTitle(const Vehicle& car);

}  // namespace qv::app::pages
