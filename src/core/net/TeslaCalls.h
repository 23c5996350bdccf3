#pragma once
// Tesla accounts, the server's domain and partner registration, and removing
// accounts or cars.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/RecordDeclarations.h"

namespace qv {

class API;

TeslaAccountsFull fetchTeslaAccounts(const API& api);
void addTeslaAccount(const API& api, const std::string& label);
// POST "/api/tesla/accounts/<id>": the developer application. An absent
// secret keeps the stored one (the key is left out).
void updateTeslaAccount(const API& api, std::int64_t id, const std::string& clientId,
                        const std::optional<std::string>& clientSecret, const std::string& region,
                        const std::string& label);
TeslaConnectResult connectTeslaAccount(const API& api);
void setTeslaDomain(const API& api, const std::optional<std::string>& domain,
                    const std::optional<std::string>& redirectMode);
TeslaRegisterResult registerTeslaPartner(const API& api);
TeslaCheckResult checkTeslaSetup(const API& api);
CarRemovalResult removeTeslaAccount(const API& api, std::int64_t id, bool deleteHistory);
CarRemovalResult removeVehicle(const API& api, const std::string& vin, bool deleteHistory);
// POST "/api/app/extras/refresh" {"vin", "kinds":["fleet_status"]}: the server
// asks the maker again for one car's key state; the answer is not read.
void refreshCarFleetStatus(const API& api, const std::string& vin);

}  // namespace qv
