#include "app/model/ServerCalls.h"

#include <algorithm>

#include "core/model/Battery.h"
#include "core/model/Driving.h"
#include "core/model/Event.h"
#include "core/model/Extras.h"
#include "core/model/Latest.h"
#include "core/model/OnDemandReader.h"
#include "core/model/ServerSettings.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"
#include "core/store/Preferences.h"
#include "core/store/WidgetBookkeeping.h"

namespace qv::app::server {

namespace {

template <class T>
T get(const std::string& path, const std::function<void(const T&)>& onSuccess = {}) {
    return API::main().send<T>(API::makeRequest(path, "GET"), onSuccess);
}

bool ruleIsOff(const JSONValue& value) {
    if (const bool* flag = value.asBool()) return !*flag;
    if (const double* number = value.asNumber()) return !(*number > 0);
    return false;
}

}  // namespace

// The client's own operations keep their caches (widget reading, battery).
Latest fetchLatest(const std::string& vin) { return API::main().fetchLatest(vin); }
BatteryHealth fetchBattery(const std::string& vin) { return API::main().fetchBattery(vin); }
DrivingInfo fetchDriving(const std::string& vin) { return API::main().fetchDriving(vin); }
Extras fetchExtras(const std::string& vin) { return API::main().fetchExtras(vin); }

EventsResponse fetchEvents(int limit) {
    return get<EventsResponse>(ApiPath("/api/app/events").query("limit", limit).text());
}

NotifyPlanAnswer setNotifyPlan(const std::string& plan) {
    auto request = API::makeRequest("/api/app/notify/plan", "POST", std::optional<Json>(Json{{"plan", plan}}));
    return API::main().send<NotifyPlanAnswer>(request, [](const NotifyPlanAnswer& answer) {
        std::vector<std::string> off;
        if (answer.notify_rules) {
            for (const auto& [name, value] : *answer.notify_rules)
                if (ruleIsOff(value)) off.push_back(name);
        }
        prefs::set(prefs::notifyDisabledRules, off);
    });
}

ServerSettings saveSettings(const Json& patch) {
    return API::main().send<ServerSettings>(API::makeRequest("/api/app/settings", "POST", std::optional<Json>(patch)));
}

}  // namespace qv::app::server
