#include "app/dashboard/DashCommands.h"

#include <algorithm>

namespace qv::app::pages {

namespace {
constexpr double kSentSeconds = 3;
constexpr double kFailedSeconds = 6;
}  // namespace

bool canSendCommands(const Summary* summary, const Vehicle* car, bool isAdmin) {
    if (!summary || !summary->tesla) return false;
    const TeslaState& tesla = *summary->tesla;
    if (!tesla.connected.value_or(false)) return false;
    if (car && car->can_control == false && !isAdmin) return false;
    if (!tesla.scopes || tesla.scopes->empty()) return true;
    return std::any_of(tesla.scopes->begin(), tesla.scopes->end(),
                       [](const std::string& scope) { return scope.ends_with("_cmds"); });
}

bool canControlSelectedCar(const Vehicle* car, bool isAdmin) { return isAdmin || !car || car->can_control != false; }

std::optional<ToastChoice> sentToast(bool already, const std::optional<std::string>& label) {
    if (already) return ToastChoice{"Already at that value", false, kSentSeconds};
    if (label) return ToastChoice{*label + " — sent", false, kSentSeconds};
    return std::nullopt;
}

ToastChoice failedToast(const std::string& errorText) { return {errorText, true, kFailedSeconds}; }

}  // namespace qv::app::pages
