#pragma once
// Per-car switches the server keeps as maps from VIN to on ("notify_cars",
// "live_activity_cars"): a car without an entry is on, and a change sends
// only the car that changed.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Lenient.h"

namespace qv::app::pages::settings {

using CarSwitchMap = std::map<std::string, bool>;

bool carSwitchOn(const CarSwitchMap& switches, const std::string& vin);
// The map after the member turned one car: on removes its entry, off stores
// false.
CarSwitchMap withCarAlerts(CarSwitchMap switches, const std::string& vin, bool on);
// The VINs switched off, in ascending order.
std::vector<std::string> switchedOffVins(const CarSwitchMap& switches);
// {key: {vin: on}}; turning a car on sends true, not a removal.
std::map<std::string, JSONValue> carSwitchPatch(const std::string& key, const std::string& vin, bool on);

// "<name>: alerts on" / "<name>: alerts off".
std::string carAlertsSavedText(const std::string& name, bool on);

}  // namespace qv::app::pages::settings
