#include "app/settings/CarSwitches.h"

namespace qv::app::pages::settings {

bool carSwitchOn(const CarSwitchMap& switches, const std::string& vin) {
    const auto found = switches.find(vin);
    return found == switches.end() || found->second;
}

CarSwitchMap withCarAlerts(CarSwitchMap switches, const std::string& vin, bool on) {
    if (on)
        switches.erase(vin);
    else
        switches[vin] = false;
    return switches;
}

std::vector<std::string> switchedOffVins(const CarSwitchMap& switches) {
    std::vector<std::string> off;  // the map's order is ascending already
    for (const auto& [vin, on] : switches)
        if (!on) off.push_back(vin);
    return off;
}

std::map<std::string, JSONValue> carSwitchPatch(const std::string& key, const std::string& vin, bool on) {
    return {{key, JSONValue::object({{vin, JSONValue::boolean(on)}})}};
}

std::string carAlertsSavedText(const std::string& name, bool on) {
    return name + (on ? ": alerts on" : ": alerts off");
}

}  // namespace qv::app::pages::settings
