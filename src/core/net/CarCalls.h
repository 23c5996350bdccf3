#pragma once
// The car list, a car's latest values, battery report, driving state and
// extras. None keeps a copy of its answer: app/model/CarCopies does.

#include <optional>
#include <string_view>

#include "core/model/RecordDeclarations.h"

namespace qv {

class API;

Summary fetchSummary(const API& api);                              // GET "/api/app/summary"
Latest fetchLatest(const API& api, std::string_view vin);          // GET "/api/app/latest/<vin>"
BatteryHealth fetchBattery(const API& api, std::string_view vin);  // GET "/api/app/battery/<vin>"
// POST "/api/app/battery/<vin>" {"original_kwh", "original_range_mi"}; absent is 0.
void setBatteryBaseline(const API& api, std::string_view vin, std::optional<double> originalKwh,
                        std::optional<double> originalRangeMi);
DrivingInfo fetchDriving(const API& api, std::string_view vin);  // GET "/api/app/driving/<vin>"
Extras fetchExtras(const API& api, std::string_view vin);        // GET "/api/app/extras/<vin>"
// POST "/api/app/extras/refresh" {"kinds":["fleet_status"]}: the server asks
// the maker again whether each car carries the virtual key.
void refreshFleetStatus(const API& api);

}  // namespace qv
