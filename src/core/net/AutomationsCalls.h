#pragma once
// The automations page's calls: a car's automations with what the editor
// offers, saving, deleting and running one, and each car's Anti Mold runs.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/AutomationsAnswer.h"
#include "core/model/RecordDeclarations.h"

namespace qv {

class API;

// "/api/app/automations?vin=…"; no car sends an empty value.
std::string automationsPath(std::string_view vin);

// GET the automations answer of a car.
AutomationsAnswer fetchAutomations(const API& api, std::string_view vin);

// POST a new or changed automation (the same path) with the keys of it this
// client does not read.
void saveAutomation(const API& api, const Automation& automation, const Automation::Object& otherKeys = {});
void deleteAutomation(const API& api, std::int64_t id);
void runAutomation(const API& api, std::int64_t id);

// The Anti Mold (cabin drying) runs of each car.
std::vector<AntiMoldStatus> fetchAntiMold(const API& api);
AntiMoldStatus updateAntiMold(const API& api, std::string_view vin, const std::map<std::string, JSONValue>& settings);
void startAntiMold(const API& api, std::string_view vin);
void stopAntiMold(const API& api, std::string_view vin);

}  // namespace qv
