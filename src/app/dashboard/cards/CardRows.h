#pragma once
// What the dashboard cards' builders hand their widgets: label/value rows,
// readouts and texts in the member's units. Plain values, no widgets.

#include <optional>
#include <string>

#include "core/fields/FieldUnits.h"

namespace qv::app::pages {

struct CardRow {
    std::string label;
    std::string value;
    std::optional<std::string> note;
    std::optional<std::string> help;  // shown on hover
    bool operator==(const CardRow&) const = default;
};

struct CardStat {
    std::string value;
    std::string label;
    bool small = false;
    bool operator==(const CardStat&) const = default;
};

struct ValueNote {
    std::string value;
    std::optional<std::string> note;
    bool operator==(const ValueNote&) const = default;
};

// The row with its hover help when the help is a non-empty text.
CardRow rowWithHelp(CardRow row, const std::optional<std::string>& help);

// Texts in the member's units; values come in miles, °C and bar.
std::string cardDistance(const fields::UnitPreferences& units, std::optional<double> miles);
// "21.5 °C", "77 °F", "\u22123 °C" (a true minus).
std::string cardTemperature(const fields::UnitPreferences& units, double celsius);
// The number alone in the member's form: "42.1" psi, "290" kPa, "2.9" bar
// ("2,9" in German); "—" when absent.
std::string cardPressure(const fields::UnitPreferences& units, std::optional<double> bar);
// Exactly `decimals` decimals with a point ("%.1f"), for coordinates and
// other figures that are no member's number; "—" when not finite.
std::string fixedText(double value, int decimals);
// Exactly `decimals` decimals in the member's form ("12.5", "12,5" in
// German); "—" when not finite.
std::string localeFixedText(double value, int decimals);
// As localeFixedText, with a true minus ("−12.3") and no sign on a value
// that shows as zero ("0.0", never "-0.0").
std::string signedFixedText(double value, int decimals);

}  // namespace qv::app::pages
