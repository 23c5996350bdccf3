#pragma once
// The automations page's calls: a car's automations with what the editor
// offers, and the saving of an automation with the keys it came with.

#include <string>
#include <string_view>

#include "core/model/AutomationsAnswer.h"

namespace qv {

class API;

// "/api/app/automations?vin=…"; no car sends an empty value.
std::string automationsPath(std::string_view vin);

// GET the automations answer of a car.
AutomationsAnswer fetchAutomations(const API& api, std::string_view vin);

// POST a new or changed automation with the keys of it this client does not read.
void saveAutomation(const API& api, const Automation& automation, const Automation::Object& otherKeys);

}  // namespace qv
