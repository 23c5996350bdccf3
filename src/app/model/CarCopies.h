#pragma once
// The car list, a car's latest values and its battery report, fetched and
// kept in the shared suite for the widgets, the command line and the next
// start. The copy is written only while the session that asked is still the
// signed-in one, and a failed fetch leaves the last good copy alone.

#include <string_view>

#include "core/model/RecordDeclarations.h"

namespace qv {
class API;
}

namespace qv::app {

// Copied under "cache.summary".
Summary fetchAndKeepSummary(const API& api);
// Kept as the car's widget reading.
Latest fetchAndKeepLatest(const API& api, std::string_view vin);
// Copied under "cache.battery.<vin>", then stamped "batteryFetchedAt.<vin>".
BatteryHealth fetchAndKeepBattery(const API& api, std::string_view vin);

}  // namespace qv::app
