#include "app/shell/DestinationShareModel.h"

#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/ApiPath.h"
#include "core/task/Cancellation.h"
#include "core/store/SharedDestination.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"

namespace qv::app::shell::share {

namespace {

constexpr std::size_t kVinTail = 6;

std::string describe(const std::exception& error) {
    if (const auto* api = dynamic_cast<const APIError*>(&error)) return api->errorDescription();
    return error.what();
}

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
    const std::string tail = vehicle.vin.size() > kVinTail ? vehicle.vin.substr(vehicle.vin.size() - kVinTail) : vehicle.vin;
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

ListResult listCars() {
    if (!Store::sessionCookie()) return NoSignIn{};
    const auto scope = Store::sessionKey();
    const API api = API::quick();
    try {
        const AuthState auth = api.fetchAuthState();
        if (auth.user && auth.user->demo == true) return DemoMember{};
        if (auth.authed != true) return NoSignIn{};
        const Summary summary = api.fetchSummary();
        if (Store::sessionKey() != scope) return ListFailed{kAccountChanged};
        CarsListed listed;
        listed.sessionScope = scope;
        for (const Vehicle& vehicle : summary.vehicles.value_or(std::vector<Vehicle>{}))
            if (vehicle.can_control == true) listed.vehicles.push_back(vehicle);
        return listed;
    } catch (const Cancelled&) {
        // The panel closing ends here too; its runner then drops the answer.
        return ListFailed{kAccountChanged};
    } catch (const std::exception& error) {
        return ListFailed{describe(error)};
    }
}

SendResult sendDestination(const std::string& vin, const std::string& destination) {
    try {
        ApiPath path("/api/app/command");
        path.vin(vin).command("navigation_request");
        const Json body{{"value", destination}};
        const OkResponse answer =
            API::main().send<OkResponse>(API::makeRequest(path, "POST", std::optional<Json>(body)));
        if (answer.ok == true) return Sent{};
        // A 2xx answer that does not say "ok" is the car refusing.
        return SendFailed{APIError::http(409, API::errorMessage(answer).value_or(kNotAccepted)).errorDescription()};
    } catch (const Cancelled&) {
        return SendFailed{kAccountChangedWhileSending};
    } catch (const std::exception& error) {
        return SendFailed{describe(error)};
    }
}

}  // namespace qv::app::shell::share
