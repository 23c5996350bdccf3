#include "core/net/RealtimeCalls.h"

#include "core/model/OnDemandReader.h"
#include "core/net/API.h"

namespace qv {

QV_RECORD_CODEC(RealtimeStatus)

RealtimeStatus fetchRealtimeStatus(const API& api) {
    return api.send<RealtimeStatus>(API::makeRequest(kRealtimePath, "GET"));
}

RealtimeStatus sendRealtime(const API& api, const std::string& action, const std::string& token,
                            const std::optional<std::string>& vin) {
    Json body = Json::object();
    body["action"] = action;
    body["token"] = token;
    if (vin) body["vin"] = *vin;
    return api.send<RealtimeStatus>(API::makeRequest(kRealtimePath, "POST", std::optional<Json>(body)));
}

}  // namespace qv
