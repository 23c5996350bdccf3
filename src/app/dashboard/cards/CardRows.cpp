#include "app/dashboard/cards/CardRows.h"

#include <cmath>

#include "core/model/Derived.h"
#include "core/text/Format.h"

namespace qv::app::pages {

CardRow rowWithHelp(CardRow row, const std::optional<std::string>& help) {
    if (help && !help->empty()) row.help = help;
    return row;
}

std::string cardDistance(const fields::UnitPreferences& units, std::optional<double> miles) {
    if (!miles) return std::string(kMissing);
    const fields::UserValue shown = fields::serverUnitToUserUnits("mi", units, *miles);
    return formatNumber(shown.value) + " " + shown.unit;
}

std::string cardTemperature(const fields::UnitPreferences& units, double celsius) {
    const bool fahrenheit = units.temperature == "F";
    return formatNumber(fahrenheit ? celsius * 9 / 5 + 32 : celsius) + (fahrenheit ? " °F" : " °C");
}

std::string cardPressure(const fields::UnitPreferences& units, std::optional<double> bar) {
    if (!bar) return std::string(kMissing);
    if (units.pressure == "psi") return formatNumber(*bar * 14.5038);
    if (units.pressure == "kPa") return formatNumber(*bar * 100);
    return formatFixed(*bar, 1);
}

std::string fixedText(double value, int decimals) {
    return std::isfinite(value) ? formatFixed(value, decimals) : std::string(kMissing);
}

}  // namespace qv::app::pages
