#include "core/net/AutomationsCalls.h"

#include "core/net/API.h"
#include "core/net/ApiPath.h"

namespace qv {

std::string automationsPath(std::string_view vin) { return ApiPath("/api/app/automations").query("vin", vin).text(); }

AutomationsResponse fetchAutomations(const API& api, std::string_view vin) {
    return api.send<AutomationsResponse>(API::makeRequest(automationsPath(vin), "GET"));
}

FieldsCatalog fetchAutomationFieldCatalog(const API& api, std::string_view vin) {
    return api.send<FieldsCatalog>(API::makeRequest(ApiPath("/api/app/fields").query("vin", vin).text(), "GET"));
}

}  // namespace qv
