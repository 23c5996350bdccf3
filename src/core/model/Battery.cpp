#include "core/model/Battery.h"

#include "core/model/Derived.h"
#include "core/text/DateText.h"

namespace qv {

std::string BatteryHealth::chargerEfficiencyCaption(std::string_view locale, std::string_view timeZone) const {
    if (charger_efficiency_source != "measured") return "needs paired AC and battery energy readings";
    std::string caption = "AC input → battery";
    if (charger_efficiency_where && !charger_efficiency_where->empty()) caption += " · " + *charger_efficiency_where;
    if (charger_efficiency_at) {
        caption +=
            " · " + formatMonthDay(*charger_efficiency_at, {std::string(locale), std::string(timeZone), std::nullopt});
    }
    return caption;
}

std::string BatteryHealth::chargerEfficiencyExplanation() const {
    std::string text =
        "Reported battery energy ÷ AC input energy over a matched interval. Excludes losses before the car's AC input.";
    if (charger_input_kwh && charger_battery_kwh) {
        text += " " + formatFixed(*charger_input_kwh, 2) + " kWh input → " + formatFixed(*charger_battery_kwh, 2) +
                " kWh battery.";
    }
    return text;
}

}  // namespace qv
