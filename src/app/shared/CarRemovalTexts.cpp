#include "app/shared/CarRemovalTexts.h"

#include "app/shared/WebAddress.h"
#include "core/text/CountText.h"

namespace qv::app {

std::string removeCarTitle(const std::string& name) { return "Remove " + name + "?"; }

std::string removeCarMessage(const std::string& vin) {
    return "VIN: " + vin +
           ". Removes this car for everyone, shared access and live data, and stops automations. The Tesla account and "
           "its other cars stay connected. Reconnect the account to add the car again.";
}

std::string removalResultTitle(const CarRemovalResult& result) {
    return result.revocation_required.value_or(false) ? "Connection removed from Quorvel" : "Car removed";
}

std::string removalSummary(const CarRemovalResult& result) {
    const std::size_t count = result.removed ? result.removed->size() : 0;
    return formatCount(double(count), "car", "cars") + " removed. " +
           (result.history_deleted.value_or(false) ? "Saved history deleted." : "Saved history kept on the server.");
}

std::optional<std::string> removalRevocationLink(const CarRemovalResult& result) {
    if (!result.revocation_required.value_or(false) || !result.revocation_url) return std::nullopt;
    if (!isWebAddress(*result.revocation_url)) return std::nullopt;
    return result.revocation_url;
}

}  // namespace qv::app
