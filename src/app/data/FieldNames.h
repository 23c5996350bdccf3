#pragma once
// Telemetry field names as the member reads them, and a field's value in the
// member's units.

#include <optional>
#include <string>
#include <string_view>

#include "core/model/ServerSettings.h"

namespace qv::app::pages {

// "BatteryLevel" -> "Battery Level", "DCChargingPower" -> "DC Charging Power":
// a space between a lower-case letter or digit and a capital, then between
// an acronym and the capitalised word after it.
std::string humanizeFieldName(std::string_view field);

struct UserValue {
    std::string unit;  // empty: the field has no known unit
    double value = 0;
    bool operator==(const UserValue&) const = default;
};

// A value the server sends in its own units (miles, mph, °C, bar, …) in the
// member's units: distance and speed in km or miles, temperature in °C or
// °F, tyre pressure in psi, bar or kPa, as the member's settings choose
// (miles, °F and psi when nothing is set). A field without a known unit
// keeps its value and has no unit text.
UserValue serverValueToUserUnits(std::string_view field, const std::optional<ServerSettings>& settings, double value);

}  // namespace qv::app::pages
