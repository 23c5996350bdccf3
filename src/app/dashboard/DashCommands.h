#pragma once
// Whether the dashboard may command the selected car, and what the member
// reads after a command: one toast, its tone and how long it stays.

#include <optional>
#include <string>

#include "core/model/Account.h"
#include "core/model/Car.h"

namespace qv::app::pages {

// The account's Tesla link allows commands and the member controls the car
// (an administrator always does; an absent flag counts as control).
bool canSendCommands(const Summary* summary, const Vehicle* car, bool isAdmin);
// Whether the page offers "Share": an administrator, no car, or control.
bool canControlSelectedCar(const Vehicle* car, bool isAdmin);

struct ToastChoice {
    std::string text;
    bool isError = false;
    double seconds = 3;

    bool operator==(const ToastChoice&) const = default;
};

// After a command went through: "Already at that value" when the car had
// it, else the label and " — sent", else nothing.
std::optional<ToastChoice> sentToast(bool already, const std::optional<std::string>& label);
// After a command failed: its error, for longer.
ToastChoice failedToast(const std::string& errorText);

}  // namespace qv::app::pages
