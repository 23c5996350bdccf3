#include "core/net/AutomationsCalls.h"

#include "core/model/Automation.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"

namespace qv {

std::string automationsPath(std::string_view vin) { return ApiPath("/api/app/automations").query("vin", vin).text(); }

AutomationsAnswer fetchAutomations(const API& api, std::string_view vin) {
    return api.send<AutomationsAnswer>(API::makeRequest(automationsPath(vin), "GET"));
}

void saveAutomation(const API& api, const Automation& automation, const Automation::Object& otherKeys) {
    API::requireConfirmed(api.postReturning<OkResponse>("/api/app/automations", automationBody(automation, otherKeys)));
}

}  // namespace qv
