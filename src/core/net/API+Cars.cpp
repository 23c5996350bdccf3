// The car list, a car's latest values, battery report, driving state and
// extras; the first three leave a copy in the shared suite for the widgets,
// the command line and the next start.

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

void API::writeCacheBytes(std::string_view key, std::string bytes) { cachefiles::write(key, bytes); }

void API::writeSummaryCache(const Summary& summary, std::string_view key) { writeCache(summary, key); }

void API::writeLatestCache(const Latest& latest, std::string_view key) { writeCache(latest, key); }

Summary API::fetchSummary() const {
    return send<Summary>(makeRequest("/api/app/summary", "GET"),
                         [](const Summary& summary) { writeSummaryCache(summary); });
}

Latest API::fetchLatest(std::string_view vin) const {
    const std::string car(vin);
    return send<Latest>(makeRequest(ApiPath("/api/app/latest").vin(vin), "GET"),
                        [&car](const Latest& latest) { store::saveWidgetReading(latest, car, nowSince1970()); });
}

BatteryHealth API::fetchBattery(std::string_view vin) const {
    const std::string car(vin);
    return send<BatteryHealth>(makeRequest(ApiPath("/api/app/battery").vin(vin), "GET"),
                               [&car](const BatteryHealth& battery) {
                                   writeCache(battery, "battery." + car);
                                   // The stamp last: a reader that sees it finds the copy it dates.
                                   Store::setBatteryFetchedAt(car, nowSince1970());
                               });
}

void API::setBatteryBaseline(std::string_view vin, std::optional<double> originalKwh,
                             std::optional<double> originalRangeMi) const {
    const ApiPath path = ApiPath("/api/app/battery").vin(vin);
    Json body = Json::object();
    body["original_kwh"] = JSONValue::number(originalKwh.value_or(0)).toJson();
    body["original_range_mi"] = JSONValue::number(originalRangeMi.value_or(0)).toJson();
    requireConfirmed(postReturning<OkResponse>(path, body));
}

DrivingInfo API::fetchDriving(std::string_view vin) const {
    return send<DrivingInfo>(makeRequest(ApiPath("/api/app/driving").vin(vin), "GET"));
}

Extras API::fetchExtras(std::string_view vin) const {
    return send<Extras>(makeRequest(ApiPath("/api/app/extras").vin(vin), "GET"));
}

}  // namespace qv
