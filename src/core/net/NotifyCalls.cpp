// Notification plan, per-car snoozes and rules. The answers are returned as
// read: the caller that asked keeps them (the app's account settings mirror
// them for the alert gate).

#include "core/net/NotifyCalls.h"

#include <algorithm>

#include "core/model/ServerSettings.h"
#include "core/net/API.h"
#include "core/net/APIError.h"

namespace qv {

std::vector<std::string> rulesOff(const std::map<std::string, JSONValue>& rules) {
    std::vector<std::string> off;
    for (const auto& [id, value] : rules) {
        const bool on = (value.asBool() && *value.asBool()) || (value.asNumber() && *value.asNumber() > 0);
        if (!on) off.push_back(id);
    }
    std::sort(off.begin(), off.end());
    return off;
}

NotifyPlanResult setNotifyPlan(const API& api, const std::string& plan) {
    auto answer = api.postConfirmed<NotifyPlanAnswer>("/api/app/notify/plan", Json{{"plan", plan}});
    NotifyPlanResult result{answer.notify_rules.value_or(std::map<std::string, JSONValue>{}),
                            answer.plan.value_or(plan)};
    return result;
}

std::map<std::string, double> setNotifySnooze(const API& api, std::string_view vin, double until) {
    if (!isValidVin(vin)) throw APIError::http(0, "Not a valid car identifier.");
    auto answer = api.postConfirmed<NotifySnoozeAnswer>(
        "/api/app/notify/snooze", Json{{"vin", vin}, {"until", JSONValue::number(until).toJson()}});
    return answer.notify_snooze.value_or(std::map<std::string, double>{});
}

ServerSettings saveNotifyRules(const API& api, const std::map<std::string, JSONValue>& rules) {
    Json values = Json::object();
    for (const auto& [id, value] : rules) values[id] = value.toJson();
    return api.postConfirmed<ServerSettings>("/api/app/settings", Json{{"notify_rules", std::move(values)}});
}

}  // namespace qv
