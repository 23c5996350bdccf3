// Push devices, test push and mail, re-pricing of charging sessions and the
// dashboard layout.

#include "core/net/PushCalls.h"

#include "core/model/Dashboard.h"
#include "core/model/PushDevices.h"
#include "core/net/API.h"
#include "core/net/EndpointRecords.h"

namespace qv {

PushRegisterResponse registerPush(const API& api, const std::string& token, const std::string& env,
                                  const std::string& name) {
    Json body{{"token", token}, {"platform", "macos"}, {"env", env}, {"name", name}};
    return api.postReturning<PushRegisterResponse>("/api/app/push/apns", body);
}

void unregisterPush(const API& api, const std::string& token) {
    api.postAction("/api/app/push/apns/unregister", Json{{"token", token}});
}

PushDevicesResponse fetchPushDevices(const API& api) {
    return api.send<PushDevicesResponse>(API::makeRequest("/api/app/push/devices", "GET"));
}

PushDevicesResponse removePushDevice(const API& api, const std::string& kind, const std::string& id) {
    return api.postConfirmed<PushDevicesResponse>("/api/app/push/devices/remove", Json{{"kind", kind}, {"id", id}});
}

PushTestResponse sendTestPush(const API& api) {
    return api.postConfirmed<PushTestResponse>("/api/app/push/test", EmptyObject{});  // "ok": false is a refusal
}

void sendTestMail(const API& api, const std::string& to) { api.postAction("/api/admin/mail/test", Json{{"to", to}}); }

RatesApplyResult applyRates(const API& api) {
    return api.postReturning<RatesApplyResult>("/api/app/rates/apply", EmptyObject{});
}

DashboardLayout saveDashboardLayout(const API& api, const std::vector<std::string>& order,
                                    const std::vector<std::string>& hidden) {
    return api.postReturning<DashboardLayout>("/api/app/layout", Json{{"order", order}, {"hidden", hidden}});
}

}  // namespace qv
