#include "app/dashboard/cards/CardRows.h"

#include <cmath>

#include "core/model/Derived.h"
#include "core/text/Format.h"
#include "core/text/LocaleNumbers.h"
#include "core/text/NumberText.h"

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
    return withTrueMinus(formatNumber(fahrenheit ? celsius * 9 / 5 + 32 : celsius)) + (fahrenheit ? " °F" : " °C");
}

std::string cardPressure(const fields::UnitPreferences& units, std::optional<double> bar) {
    if (!bar) return std::string(kMissing);
    if (units.pressure == "psi") return formatNumber(*bar * 14.5038);
    if (units.pressure == "kPa") return formatNumber(*bar * 100);
    return signedFixedText(*bar, 1);
}

std::string fixedText(double value, int decimals) {
    return std::isfinite(value) ? formatFixed(value, decimals) : std::string(kMissing);
}

std::string localeFixedText(double value, int decimals) {
    if (!std::isfinite(value)) return std::string(kMissing);
    // Rounded as "%.1f" rounds the double itself (2.45 bar is 2.4500000000000002
    // and reads 2.5), so the locale's formatter has no digit left to round.
    const double rounded = readNumberText(fixedNumberText(value, decimals)).value_or(value);
    std::string text = formatNumber(rounded, decimals);
    if (decimals <= 0) return text;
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

std::string signedFixedText(double value, int decimals) { return withTrueMinus(localeFixedText(value, decimals)); }

}  // namespace qv::app::pages
