#pragma once
// The dashboard's small value texts: numbers with a suffix, distances and
// temperatures in the member's units, and whole numbers taken safely from
// doubles (a reading can be NaN, infinite or far out of range).

#include <cstdint>
#include <optional>
#include <string>

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

// The value truncated toward zero; absent for NaN, infinities and values
// beyond the 64-bit range.
std::optional<std::int64_t> wholeNumber(double value);
// Rounded half away from zero, with the same guard.
std::optional<std::int64_t> roundedWhole(double value);
// The whole-number text of a value, "—" where `wholeNumber` gives nothing.
std::string wholeText(double value);

// formatNumber with its default digits, directly followed by the suffix.
std::string formatNumberWithSuffix(double value, const std::string& suffix);

struct UnitChoice {
    bool metric = false;      // distances in km, speeds in km/h
    bool fahrenheit = false;  // temperatures in °F
    bool operator==(const UnitChoice&) const = default;
};

// The member's choice as the account's settings give it (DashUnits.cpp).
UnitChoice unitChoiceOf(const AppModel& model);

// "12 km", "8.4 mi"; "—" when absent.
std::string distanceText(std::optional<double> miles, UnitChoice units);
// "21.5 °C"; "—" when absent.
std::string temperatureText(std::optional<double> celsius, UnitChoice units);
// "72°": the value in the member's unit, no unit letter.
std::string shortTemperature(double celsius, UnitChoice units);
// "48 mph", "77.2 km/h"; "—" when absent.
std::string speedText(std::optional<double> mph, UnitChoice units);

}  // namespace qv::app::pages
