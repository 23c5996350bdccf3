#include "app/settings/LiveActivityChoices.h"

namespace qv::app::pages::settings {

LiveActivityChoices liveActivityChoices(const std::optional<ServerSettings>& settings) {
    LiveActivityChoices choices;
    if (!settings) return choices;
    choices.driving = settings->live_activity_driving.value_or(true);
    choices.charging = settings->live_activity_charging.value_or(true);
    choices.cars = settings->live_activity_cars.value_or(CarSwitchMap{});
    return choices;
}

LiveActivityChoices withPatch(LiveActivityChoices choices, const std::map<std::string, JSONValue>& patch) {
    for (const auto& [key, value] : patch) {
        if (key == kLiveDrivingKey && value.asBool()) choices.driving = *value.asBool();
        if (key == kLiveChargingKey && value.asBool()) choices.charging = *value.asBool();
        if (key == kLiveCarsKey && value.asObject())
            for (const auto& [vin, on] : *value.asObject())
                if (on.asBool()) choices.cars[vin] = *on.asBool();
    }
    return choices;
}

}  // namespace qv::app::pages::settings
