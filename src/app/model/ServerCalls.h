#pragma once
// The server calls of the model in one place: the car loads forward to the
// client's operations (with their caches); the events are read as the model
// needs them. Blocking: workers only.

#include <map>
#include <optional>
#include <string>

#include "core/model/Battery.h"
#include "core/model/Driving.h"
#include "core/model/Event.h"
#include "core/model/Extras.h"
#include "core/model/Latest.h"
#include "core/model/Lenient.h"
#include "core/model/Record.h"

namespace qv::app::server {

Latest fetchLatest(const std::string& vin);          // also the car's widget reading
BatteryHealth fetchBattery(const std::string& vin);  // also "cache.battery.<vin>"
DrivingInfo fetchDriving(const std::string& vin);
Extras fetchExtras(const std::string& vin);
EventsResponse fetchEvents(int limit);

}  // namespace qv::app::server
