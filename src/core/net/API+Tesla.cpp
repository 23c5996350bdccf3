// Tesla accounts, the server's domain and partner registration, and removing
// accounts or cars.

#include "core/model/CarRemoval.h"
#include "core/model/TeslaAccounts.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"

namespace qv {

TeslaAccountsFull API::fetchTeslaAccounts() const {
    return send<TeslaAccountsFull>(makeRequest("/api/tesla/accounts", "GET"));
}

void API::addTeslaAccount(const std::string& label) const { postAction("/api/tesla/accounts", Json{{"label", label}}); }

void API::updateTeslaAccount(std::int64_t id, const std::string& clientId, const std::string& clientSecret,
                             const std::string& region, const std::string& label) const {
    Json body{{"client_id", clientId}, {"client_secret", clientSecret}, {"region", region}, {"label", label}};
    postAction(ApiPath("/api/tesla/accounts").segment(id), body);
}

TeslaConnectResult API::connectTeslaAccount() const {
    return postReturning<TeslaConnectResult>("/api/tesla/connect", EmptyObject{});
}

void API::setTeslaDomain(const std::optional<std::string>& domain,
                         const std::optional<std::string>& redirectMode) const {
    // A key left out keeps that setting.
    Json body = Json::object();
    if (domain) body["domain"] = *domain;
    if (redirectMode) body["redirect_mode"] = *redirectMode;
    postAction("/api/tesla/domain", body);
}

TeslaRegisterResult API::registerTeslaPartner() const {
    return send<TeslaRegisterResult>(makeRequest("/api/tesla/register", "POST"));
}

TeslaCheckResult API::checkTeslaSetup() const {
    return send<TeslaCheckResult>(makeRequest("/api/tesla/check", "POST"));
}

CarRemovalResult API::removeTeslaAccount(std::int64_t id, bool deleteHistory) const {
    return send<CarRemovalResult>(makeRequest(ApiPath("/api/tesla/accounts").segment(id), "DELETE",
                                              std::optional<Json>(Json{{"delete_history", deleteHistory}})));
}

CarRemovalResult API::removeVehicle(const std::string& vin, bool deleteHistory) const {
    return send<CarRemovalResult>(makeRequest(ApiPath("/api/app/vehicles").vin(vin), "DELETE",
                                              std::optional<Json>(Json{{"delete_history", deleteHistory}})));
}

}  // namespace qv
