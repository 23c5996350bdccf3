#pragma once
// The unit choices of the Display section: the preset that three units make,
// the units a preset stands for, the units that settings carry, and the keys
// a choice changes. Plain values: the card only shows and sends them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/RecordDeclarations.h"

namespace qv::app::pages {

inline constexpr const char* kUnitsDistanceKey = "units_distance";
inline constexpr const char* kUnitsTemperatureKey = "units_temp";
inline constexpr const char* kUnitsPressureKey = "units_pressure";

inline constexpr const char* kPresetMetric = "metric";
inline constexpr const char* kPresetImperial = "imperial";
inline constexpr const char* kPresetCustom = "custom";

// The server's values: "km" or "mi", "C" or "F", "bar", "psi" or "kPa".
struct UnitSelection {
    std::string distance = "mi";
    std::string temperature = "F";
    std::string pressure = "psi";
    bool operator==(const UnitSelection&) const = default;
};

// "metric" for km, C and bar; "imperial" for mi, F and psi; otherwise
// "custom". Exact, case and all.
std::string unitPreset(const UnitSelection& units);

// The three units of "metric" or "imperial"; none for any other preset
// (choosing "custom" keeps the units as they are).
std::optional<UnitSelection> presetUnits(std::string_view preset);

// The units the settings carry, as the section shows them: anything but
// "km" is miles, anything but "C" Fahrenheit, anything but "bar" or "kPa" psi.
UnitSelection unitsOf(const ServerSettings& settings);

// The settings keys whose value differs between two selections, with the new
// value, in the order distance, temperature, pressure.
struct UnitChange {
    std::string key;
    std::string value;
    bool operator==(const UnitChange&) const = default;
};
std::vector<UnitChange> unitChanges(const UnitSelection& before, const UnitSelection& after);

}  // namespace qv::app::pages
