#pragma once
// Which unit the server reports each telemetry field in, the member's unit
// choices, and readings converted between the two. Readings stay in the
// server's units everywhere else (records, caches); they change units only
// here, when a text or a chart point is made.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/model/ServerSettings.h"

namespace qv::fields {

// Field name (case-sensitive) to the unit the server reports it in; built
// once, thread-safe. A field missing here has no known unit.
const std::unordered_map<std::string_view, std::string_view>& fieldUnitTable();
std::optional<std::string_view> serverUnitOf(std::string_view field);

// Switches whose true and false read "On" and "Off" instead of "Yes" and "No".
bool isOnOffField(std::string_view field);

// Readings that name a module or a cell by its number (the warmest module,
// the weakest cell): a category, never a quantity to average or to draw a
// line between.
bool isNumberingField(std::string_view field);

// The member's three unit choices, each read by exact comparison: "km" else
// "mi"; "C" else "F"; "bar" or "kPa" else "psi". Absent settings choose the
// fallbacks.
struct UnitPreferences {
    std::string distance = "mi";
    std::string temperature = "F";
    std::string pressure = "psi";
    bool operator==(const UnitPreferences&) const = default;
};
UnitPreferences unitPreferences(const std::optional<ServerSettings>& settings);

// A value with the unit text to show beside it (empty: none).
struct UserValue {
    std::string unit;
    double value = 0;
    bool operator==(const UserValue&) const = default;
};

// By the server's unit itself, for callers that know it without a field name
// (the model's distance and temperature texts). Units without a member choice
// keep the value.
UserValue serverUnitToUserUnits(std::string_view serverUnit, const UnitPreferences& preferences, double value);
double userUnitsToServerUnit(std::string_view serverUnit, const UnitPreferences& preferences, double value);

// By field name. An unknown field keeps its value and has no unit; callers
// that want only the unit pass 0.
UserValue serverValueToUserUnits(std::string_view field, const std::optional<ServerSettings>& settings, double value);
// The inverse, for values the member types in the units shown (thresholds).
double userUnitsToServerValue(std::string_view field, const std::optional<ServerSettings>& settings, double value);

}  // namespace qv::fields
