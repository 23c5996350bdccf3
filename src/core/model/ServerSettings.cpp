#include "core/model/ServerSettings.h"

namespace qv {

std::vector<std::string> ServerSettings::disabledRules() const {
    auto rules = notify_rules.value_or(std::map<std::string, JSONValue>{});
    rules.try_emplace("automationRan", JSONValue::boolean(false));
    std::vector<std::string> out;
    for (const auto& [key, value] : rules) {  // the map keeps its keys sorted
        const double* number = value.asNumber();
        const bool* flag = value.asBool();
        if ((number && *number <= 0) || (flag && !*flag)) out.push_back(key);
    }
    return out;
}

std::vector<std::string> ServerSettings::mutedVins() const {
    std::vector<std::string> out;
    if (!notify_cars) return out;
    for (const auto& [vin, on] : *notify_cars) {
        if (!on) out.push_back(vin);
    }
    return out;
}

}  // namespace qv
