#include "app/dashboard/DashCommands.h"

#include "app/services/CarCommandService.h"

namespace qv::app::pages {

namespace {
constexpr double kSentSeconds = 3;
constexpr double kFailedSeconds = 6;
}  // namespace

bool canSendCommands(const Summary* summary, const Vehicle* car, bool isAdmin) {
    return CarCommandService::mayCommand(summary, car, isAdmin);
}

bool canControlSelectedCar(const Vehicle* car, bool isAdmin) { return isAdmin || !car || car->can_control != false; }

std::optional<ToastChoice> sentToast(bool already, const std::optional<std::string>& label) {
    if (already) return ToastChoice{"Already at that value", false, kSentSeconds};
    if (label) return ToastChoice{*label + " — sent", false, kSentSeconds};
    return std::nullopt;
}

ToastChoice failedToast(const std::string& errorText) { return {errorText, true, kFailedSeconds}; }

}  // namespace qv::app::pages
