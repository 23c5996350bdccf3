#pragma once
// The automations page's reads: a car's automations with what the editor
// offers, and the car's field catalogue.

#include <string>
#include <string_view>

#include "core/model/Automation.h"
#include "core/model/FieldHistory.h"

namespace qv {

class API;

// "/api/app/automations?vin=…"; no car sends an empty value.
std::string automationsPath(std::string_view vin);

// GET the automations answer of a car.
AutomationsResponse fetchAutomations(const API& api, std::string_view vin);

// GET "/api/app/fields?vin=…".
FieldsCatalog fetchAutomationFieldCatalog(const API& api, std::string_view vin);

}  // namespace qv
