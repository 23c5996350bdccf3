// The car list, a car's latest values, battery report, driving state and
// extras; the first three leave a copy in the shared suite for the widgets,
// the command line and the next start.

#include "core/net/CarCalls.h"

#include "core/model/Account.h"
#include "core/model/Battery.h"
#include "core/model/Driving.h"
#include "core/model/Extras.h"
#include "core/model/Latest.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"
#include "core/store/CacheFiles.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"

namespace qv {
namespace {

// Stores a record's JSON under "cache." + key; a record that cannot be
// written is skipped silently.
template <class T>
void writeCarCache(const T& value, std::string_view key) {
    std::string bytes;
    try {
        bytes = encode(value);
    } catch (const std::exception&) {
        return;  // e.g. text that is not UTF-8: the last good copy stays
    }
    cachefiles::write(key, bytes);
}

}  // namespace

Summary fetchSummary(const API& api) {
    return api.send<Summary>(API::makeRequest("/api/app/summary", "GET"),
                             [](const Summary& summary) { writeCarCache(summary, "summary"); });
}

Latest fetchLatest(const API& api, std::string_view vin) {
    const std::string car(vin);
    return api.send<Latest>(API::makeRequest(ApiPath("/api/app/latest").vin(vin), "GET"),
                            [&car](const Latest& latest) { store::saveWidgetReading(latest, car, nowSince1970()); });
}

BatteryHealth fetchBattery(const API& api, std::string_view vin) {
    const std::string car(vin);
    return api.send<BatteryHealth>(API::makeRequest(ApiPath("/api/app/battery").vin(vin), "GET"),
                                   [&car](const BatteryHealth& battery) {
                                       writeCarCache(battery, "battery." + car);
                                       // The stamp last: a reader that sees it finds the copy it dates.
                                       Store::setBatteryFetchedAt(car, nowSince1970());
                                   });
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

}  // namespace qv
