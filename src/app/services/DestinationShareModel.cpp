#include "app/services/DestinationShareModel.h"

#include "core/store/SharedDestination.h"
#include "core/store/WidgetBookkeeping.h"

namespace qv::app::share {

namespace {

constexpr std::size_t kVinTail = 6;

}  // namespace

std::optional<std::string> acceptedDestination(const std::string& value) {
    auto destination = SharedDestination::initFromShared({value}, {});
    if (!destination) return std::nullopt;
    return destination->value;
}

std::string displayName(const Vehicle& vehicle) {
    const auto& name = vehicle.name.wrappedValue;
    return name && !name->empty() ? *name : vehicle.vin;
}

std::string carDetail(const Vehicle& vehicle) {
    const auto& model = vehicle.model.wrappedValue;
    const std::string tail =
        vehicle.vin.size() > kVinTail ? vehicle.vin.substr(vehicle.vin.size() - kVinTail) : vehicle.vin;
    return (model ? *model : std::string("Tesla")) + " \u00b7 VIN \u2026" + tail;
}

std::string offeredOutcome(std::size_t count) {
    return std::to_string(count) + " car" + (count == 1 ? "" : "s") + " offered, waiting for a choice";
}

std::string sendTitle(bool sending, const std::optional<Vehicle>& chosen) {
    if (sending) return "Sending\u2026";
    if (!chosen) return "Choose a car";
    return "Send to " + displayName(*chosen);
}

void recordOutcome(bool hostedInShareSheet, const std::string& outcome) {
    if (hostedInShareSheet) {
        store::recordShare(std::nullopt, std::nullopt, outcome);
    } else {
        store::recordShare(std::vector<std::string>{}, std::string("the app"), outcome);
    }
}

}  // namespace qv::app::share
