// The car list, a car's latest values, battery report, driving state and
// extras. None keeps a copy: whoever asked does (app/model/CarCopies).

#include "core/net/CarCalls.h"

#include "core/model/Account.h"
#include "core/model/Battery.h"
#include "core/model/Driving.h"
#include "core/model/Extras.h"
#include "core/model/Latest.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"

namespace qv {

Summary fetchSummary(const API& api) { return api.send<Summary>(API::makeRequest("/api/app/summary", "GET")); }

Latest fetchLatest(const API& api, std::string_view vin) {
    return api.send<Latest>(API::makeRequest(ApiPath("/api/app/latest").vin(vin), "GET"));
}

BatteryHealth fetchBattery(const API& api, std::string_view vin) {
    return api.send<BatteryHealth>(API::makeRequest(ApiPath("/api/app/battery").vin(vin), "GET"));
}

void setBatteryBaseline(const API& api, std::string_view vin, std::optional<double> originalKwh,
                        std::optional<double> originalRangeMi) {
    const ApiPath path = ApiPath("/api/app/battery").vin(vin);
    Json body = Json::object();
    body["original_kwh"] = JSONValue::number(originalKwh.value_or(0)).toJson();
    body["original_range_mi"] = JSONValue::number(originalRangeMi.value_or(0)).toJson();
    API::requireConfirmed(api.postReturning<OkResponse>(path, body));
}

DrivingInfo fetchDriving(const API& api, std::string_view vin) {
    return api.send<DrivingInfo>(API::makeRequest(ApiPath("/api/app/driving").vin(vin), "GET"));
}

Extras fetchExtras(const API& api, std::string_view vin) {
    return api.send<Extras>(API::makeRequest(ApiPath("/api/app/extras").vin(vin), "GET"));
}

void refreshFleetStatus(const API& api) {
    api.postAction("/api/app/extras/refresh", Json{{"kinds", Json::array({"fleet_status"})}});
}

}  // namespace qv
