#pragma once
// Readings for the card builders' tests, written as plain signal values.

#include <string>

#include "core/fields/FieldUnits.h"
#include "core/json/Json.h"
#include "core/model/Battery.h"
#include "core/model/Latest.h"

namespace qv::app::pages::testing {

// {"BatteryLevel": 78} becomes a Latest whose "BatteryLevel" signal is 78.
inline Latest readings(const std::string& input) {
    Json data = Json::object();
    const Json values = Json::parse(input);
    for (const auto& [name, value] : values.items()) data[name] = Json{{"v", value}};
    return fromJson<Latest>(Json{{"data", data}});
}

inline BatteryHealth report(const std::string& json) { return fromJson<BatteryHealth>(Json::parse(json)); }

inline const fields::UnitPreferences kMetric{"km", "C", "bar"};
inline const fields::UnitPreferences kImperial{"mi", "F", "psi"};

}  // namespace qv::app::pages::testing
