#include "core/model/NotifyRules.h"

#include "core/model/FieldHash.h"

namespace qv {
namespace {

// A rule is on when its value is a positive number or true; anything else,
// a missing entry included, is off.
bool isOn(const std::map<std::string, JSONValue>* values, const std::string& key) {
    if (!values) return false;
    auto it = values->find(key);
    if (it == values->end()) return false;
    if (const double* number = it->second.asNumber()) return *number > 0;
    if (const bool* flag = it->second.asBool()) return *flag;
    return false;
}

}  // namespace

std::string NotifyPlan::matchingPlanKey(const std::map<std::string, JSONValue>& values,
                                        const std::vector<RuleDef>& defs, const std::vector<NotifyPlan>& plans) {
    for (const auto& plan : plans) {
        const auto* planRules = plan.rules ? &*plan.rules : nullptr;
        bool agrees = true;
        for (const auto& def : defs) {
            if (isOn(&values, def.key) != isOn(planRules, def.key)) {
                agrees = false;
                break;
            }
        }
        if (agrees) return plan.key;
    }
    return "custom";
}

}  // namespace qv

std::size_t std::hash<qv::NotifyPlan>::operator()(const qv::NotifyPlan& plan) const {
    using namespace qv::fieldhash;
    std::size_t rules = 0;
    if (plan.rules) {
        rules = 1;
        for (const auto& [key, value] : *plan.rules) rules = combine(combine(rules, of(key)), value.hash());
    }
    return combine(fields(plan.key, plan.label, plan.summary), rules);
}
