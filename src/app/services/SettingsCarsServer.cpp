#include "app/services/SettingsCarsServer.h"

#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/AutomationsCalls.h"
#include "core/net/EndpointRecords.h"
#include "core/net/PushCalls.h"

namespace qv::app::settingsserver {

AntiMoldStatus updateAntiMold(const std::string& vin, const std::map<std::string, JSONValue>& patch) {
    return qv::updateAntiMold(API::main(), vin, patch);
}

RepriceCounts applyRates() {
    const RatesApplyResult answer = qv::applyRates(API::main());
    // The server's own refusal reads like any other failure of the server.
    if (answer.ok == false) throw APIError::http(500, std::string("Could not update rates"));
    return {answer.updated.value_or(0), answer.cleared.value_or(0)};
}

}  // namespace qv::app::settingsserver
