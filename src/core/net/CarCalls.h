#pragma once
// The car list, a car's latest values, battery report, driving state and
// extras.

#include <optional>
#include <string_view>

#include "core/model/RecordDeclarations.h"

namespace qv {

class API;

// GET "/api/app/summary"; caches the answer under "cache.summary".
Summary fetchSummary(const API& api);
// GET "/api/app/latest/<vin>"; keeps the widget reading of the car.
Latest fetchLatest(const API& api, std::string_view vin);
// GET "/api/app/battery/<vin>"; caches it and stamps "batteryFetchedAt.<vin>".
BatteryHealth fetchBattery(const API& api, std::string_view vin);
// POST "/api/app/battery/<vin>" {"original_kwh", "original_range_mi"}; absent is 0.
void setBatteryBaseline(const API& api, std::string_view vin, std::optional<double> originalKwh,
                        std::optional<double> originalRangeMi);
DrivingInfo fetchDriving(const API& api, std::string_view vin);  // GET "/api/app/driving/<vin>"
Extras fetchExtras(const API& api, std::string_view vin);        // GET "/api/app/extras/<vin>"

}  // namespace qv
