#include "app/dashboard/cards/CardRows.h"

#include <cmath>

#include "core/model/Derived.h"
#include "core/text/Format.h"
#include "core/text/LocaleNumbers.h"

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

std::string localeFixedText(double value, int decimals) {
    std::string text = formatNumber(value, decimals);
    if (!std::isfinite(value) || decimals <= 0) return text;
    // The number text drops trailing zeros: they are written back.
    const char separator = localeDecimalSeparator();
    auto at = text.rfind(separator);
    if (at == std::string::npos) {
        text += separator;
        at = text.size() - 1;
    }
    const auto shown = static_cast<int>(text.size() - at - 1);
    if (shown < decimals) text.append(static_cast<std::size_t>(decimals - shown), '0');
    return text;
}

std::string signedFixedText(double value, int decimals) {
    if (!std::isfinite(value)) return std::string(kMissing);
    // Rounded as the figure is (half to even), so the sign goes with the digits.
    if (std::nearbyint(std::fabs(value) * std::pow(10.0, decimals)) == 0) return localeFixedText(0, decimals);
    return (value < 0 ? "\u2212" : "") + localeFixedText(std::fabs(value), decimals);
}

}  // namespace qv::app::pages
