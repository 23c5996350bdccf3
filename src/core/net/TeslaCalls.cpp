// Tesla accounts, the server's domain and partner registration, and removing
// accounts or cars.

#include "core/net/TeslaCalls.h"

#include "core/model/CarRemoval.h"
#include "core/model/TeslaAccounts.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"

namespace qv {

TeslaAccountsFull fetchTeslaAccounts(const API& api) {
    return api.send<TeslaAccountsFull>(API::makeRequest("/api/tesla/accounts", "GET"));
}

void addTeslaAccount(const API& api, const std::string& label) {
    api.postAction("/api/tesla/accounts", Json{{"label", label}});
}

void updateTeslaAccount(const API& api, std::int64_t id, const std::string& clientId,
                        const std::optional<std::string>& clientSecret, const std::string& region,
                        const std::string& label) {
    Json body{{"client_id", clientId}};
    if (clientSecret) body["client_secret"] = *clientSecret;
    body["region"] = region;
    body["label"] = label;
    api.postAction(ApiPath("/api/tesla/accounts").segment(id), body);
}

TeslaConnectResult connectTeslaAccount(const API& api) {
    return api.postReturning<TeslaConnectResult>("/api/tesla/connect", EmptyObject{});
}

void setTeslaDomain(const API& api, const std::optional<std::string>& domain,
                    const std::optional<std::string>& redirectMode) {
    // A key left out keeps that setting.
    Json body = Json::object();
    if (domain) body["domain"] = *domain;
    if (redirectMode) body["redirect_mode"] = *redirectMode;
    api.postAction("/api/tesla/domain", body);
}

TeslaRegisterResult registerTeslaPartner(const API& api) {
    return api.send<TeslaRegisterResult>(API::makeRequest("/api/tesla/register", "POST"));
}

TeslaCheckResult checkTeslaSetup(const API& api) {
    return api.send<TeslaCheckResult>(API::makeRequest("/api/tesla/check", "POST"));
}

CarRemovalResult removeTeslaAccount(const API& api, std::int64_t id, bool deleteHistory) {
    return api.send<CarRemovalResult>(API::makeRequest(ApiPath("/api/tesla/accounts").segment(id), "DELETE",
                                                       std::optional<Json>(Json{{"delete_history", deleteHistory}})));
}

CarRemovalResult removeVehicle(const API& api, const std::string& vin, bool deleteHistory) {
    return api.send<CarRemovalResult>(API::makeRequest(ApiPath("/api/app/vehicles").vin(vin), "DELETE",
                                                       std::optional<Json>(Json{{"delete_history", deleteHistory}})));
}

void refreshCarFleetStatus(const API& api, const std::string& vin) {
    api.send<OkResponse>(
        API::makeRequest("/api/app/extras/refresh", "POST",
                         std::optional<Json>(Json{{"vin", vin}, {"kinds", Json::array({"fleet_status"})}})));
}

}  // namespace qv
