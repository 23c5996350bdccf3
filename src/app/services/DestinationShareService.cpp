#include "app/services/DestinationShareService.h"

#include "app/model/CarCopies.h"
#include "app/services/DestinationShareModel.h"
#include "core/model/Account.h"
#include "core/model/Car.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/ApiPath.h"
#include "core/net/SessionCalls.h"
#include "core/store/SharedDestination.h"
#include "core/store/Store.h"
#include "core/task/Cancellation.h"

namespace qv::app::share {

namespace {

std::string describe(const std::exception& error) {
    if (const auto* api = dynamic_cast<const APIError*>(&error)) return api->errorDescription();
    return error.what();
}

}  // namespace

ListResult listCars() {
    if (!Store::sessionCookie()) return NoSignIn{};
    const auto scope = Store::sessionKey();
    const API api = API::quick();
    try {
        const AuthState auth = fetchAuthState(api);
        if (auth.user && auth.user->demo == true) return DemoMember{};
        if (auth.authed != true) return NoSignIn{};
        const Summary summary = fetchAndKeepSummary(api);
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

}  // namespace qv::app::share

namespace qv::app {

void DestinationShareService::listCars(std::function<void(share::ListResult)> done) {
    list_.start([] { return share::listCars(); }, std::move(done));
}

void DestinationShareService::sendDestination(const std::string& vin, const std::string& destination,
                                              std::function<void(share::SendResult)> done) {
    sends_.start([vin, destination] { return share::sendDestination(vin, destination); }, std::move(done));
}

}  // namespace qv::app
