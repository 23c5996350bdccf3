#pragma once
// A car's data over a period: charging history, state changes, standby
// drain, and recent events by kind. Bounds are milliseconds since 1970.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/RecordDeclarations.h"

namespace qv {

class API;

// Every page of the period, in order, with the first page's totals.
ChargingFull fetchChargingFull(const API& api, double from, double to, const std::optional<std::string>& vin);
StateHistoryResponse fetchStateHistory(const API& api, const std::string& vin, double from, double to);
DrainReport fetchDrain(const API& api, const std::string& vin, double from, double to);
std::vector<AppEvent> fetchEventsFiltered(const API& api, std::int64_t limit, const std::optional<std::string>& vin,
                                          const std::vector<std::string>& kinds);

}  // namespace qv
