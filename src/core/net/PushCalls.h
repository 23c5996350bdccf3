#pragma once
// Push devices, test push and mail, re-pricing of charging sessions and the
// dashboard layout.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/RecordDeclarations.h"
#include "core/net/EndpointRecords.h"

namespace qv {

class API;

PushRegisterResponse registerPush(const API& api, const std::string& token, const std::string& env,
                                  const std::string& name);
void unregisterPush(const API& api, const std::string& token);
PushDevicesResponse fetchPushDevices(const API& api);
// The two actions throw an answer that says "ok": false as a refusal.
PushDevicesResponse removePushDevice(const API& api, const std::string& kind, const std::string& id);
PushTestResponse sendTestPush(const API& api);
void sendTestMail(const API& api, const std::string& to);
RatesApplyResult applyRates(const API& api);
DashboardLayout saveDashboardLayout(const API& api, const std::vector<std::string>& order,
                                    const std::vector<std::string>& hidden);

}  // namespace qv
