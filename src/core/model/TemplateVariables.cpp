#include "core/model/TemplateVariables.h"

#include <regex>

namespace qv {

const std::map<std::string, std::string, std::less<>>& templateVariableFields() {
    static const std::map<std::string, std::string, std::less<>> fields{
        {"name", "VehicleName"},
        {"car", "VehicleName"},
        {"battery", "BatteryLevel"},
        {"soc", "BatteryLevel"},
        {"range", "RatedRange"},
        {"speed", "VehicleSpeed"},
        {"inside", "InsideTemp"},
        {"outside", "OutsideTemp"},
        {"temp", "InsideTemp"},
        {"odometer", "Odometer"},
        {"charge", "DetailedChargeState"},
        {"limit", "ChargeLimitSoc"},
        {"plugged", "ChargePortLatch"},
        {"packtemp", "ModuleTempMax"},
        {"weather", "Weather"},
        {"sun", "SunPercent"},
        {"sunny", "Sunny"},
        {"solar", "SolarRadiation"},
        {"sunshine", "SunshineToday"},
        {"rain", "RainInMinutes"},
        {"rainat", "RainStartsAt"},
        {"raintoday", "RainToday"},
        {"rainchance", "RainChance"},
        {"sunrise", "Sunrise"},
        {"sunset", "Sunset"},
        {"cloud", "CloudCover"},
        {"humidity", "Humidity"},
        {"drain", "DrainToday"},
        {"idledrain", "IdleDrainW"},
    };
    return fields;
}

std::vector<TemplatePlaceholder> findTemplatePlaceholders(std::string_view text) {
    static const std::regex pattern{std::string(kTemplatePlaceholderPattern)};
    std::vector<TemplatePlaceholder> found;
    const std::string subject(text);
    for (auto it = std::sregex_iterator(subject.begin(), subject.end(), pattern); it != std::sregex_iterator(); ++it)
        found.push_back({std::size_t(it->position(0)), std::size_t(it->length(0)), (*it)[1].str()});
    return found;
}

std::optional<std::string> templateFieldFor(std::string_view name) {
    std::string lower(name);
    for (auto& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    const auto& fields = templateVariableFields();
    const auto it = fields.find(lower);
    if (it == fields.end()) return std::nullopt;
    return it->second;
}

}  // namespace qv
