// Notification plan, per-car snoozes and rules. Each call mirrors the
// server's answer into the shared suite, where the background alert check and
// the local notifications read it without asking the server.

#include <algorithm>

#include "core/model/ServerSettings.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/store/Preferences.h"

namespace qv {

std::vector<std::string> API::rulesOff(const std::map<std::string, JSONValue>& rules) {
    std::vector<std::string> off;
    for (const auto& [id, value] : rules) {
        const bool on = (value.asBool() && *value.asBool()) || (value.asNumber() && *value.asNumber() > 0);
        if (!on) off.push_back(id);
    }
    std::sort(off.begin(), off.end());
    return off;
}

NotifyPlanResult API::setNotifyPlan(const std::string& plan) const {
    auto answer = postConfirmed<NotifyPlanAnswer>("/api/app/notify/plan", Json{{"plan", plan}});
    NotifyPlanResult result{answer.notify_rules.value_or(std::map<std::string, JSONValue>{}),
                            answer.plan.value_or(plan)};
    prefs::set(prefs::notifyDisabledRules, rulesOff(result.rules));
    return result;
}

std::map<std::string, double> API::setNotifySnooze(std::string_view vin, double until) const {
    if (!isValidVin(vin)) throw APIError::http(0, "Not a valid car identifier.");
    auto answer = postConfirmed<NotifySnoozeAnswer>("/api/app/notify/snooze",
                                                    Json{{"vin", vin}, {"until", JSONValue::number(until).toJson()}});
    auto snooze = answer.notify_snooze.value_or(std::map<std::string, double>{});
    Json mirror = Json::object();
    for (const auto& [car, end] : snooze) mirror[car] = end;
    prefs::set(prefs::notifySnooze, mirror);
    return snooze;
}

void API::saveNotifyRules(const std::map<std::string, JSONValue>& rules) const {
    Json values = Json::object();
    for (const auto& [id, value] : rules) values[id] = value.toJson();
    auto settings = postConfirmed<ServerSettings>("/api/app/settings", Json{{"notify_rules", std::move(values)}});
    prefs::set(prefs::notifyDisabledRules, settings.disabledRules());
}

}  // namespace qv
