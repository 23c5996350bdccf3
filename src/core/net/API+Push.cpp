// Push devices, test push and mail, re-pricing of charging sessions and the
// dashboard layout.

#include "core/model/Dashboard.h"
#include "core/model/PushDevices.h"
#include "core/net/API.h"
#include "core/net/EndpointRecords.h"

namespace qv {

PushRegisterResponse API::registerPush(const std::string& token, const std::string& env,
                                       const std::string& name) const {
    Json body{{"token", token}, {"platform", "macos"}, {"env", env}, {"name", name}};
    return postReturning<PushRegisterResponse>("/api/app/push/apns", body);
}

void API::unregisterPush(const std::string& token) const {
    postAction("/api/app/push/apns/unregister", Json{{"token", token}});
}

PushDevicesResponse API::fetchPushDevices() const {
    return send<PushDevicesResponse>(makeRequest("/api/app/push/devices", "GET"));
}

PushDevicesResponse API::removePushDevice(const std::string& kind, const std::string& id) const {
    return postReturning<PushDevicesResponse>("/api/app/push/devices/remove", Json{{"kind", kind}, {"id", id}});
}

PushTestResponse API::sendTestPush() const {
    return postReturning<PushTestResponse>("/api/app/push/test", EmptyObject{});
}

void API::sendTestMail(const std::string& to) const { postAction("/api/admin/mail/test", Json{{"to", to}}); }

API::RatesApplyResult API::applyRates() const {
    return postReturning<RatesApplyResult>("/api/app/rates/apply", EmptyObject{});
}

DashboardLayout API::saveDashboardLayout(const std::vector<std::string>& order,
                                         const std::vector<std::string>& hidden) const {
    return postReturning<DashboardLayout>("/api/app/layout", Json{{"order", order}, {"hidden", hidden}});
}

}  // namespace qv
