#pragma once
// The Live Activities card's three kinds of switch (drives, charging, each
// car) as one value: filled from the settings, changed by a patch at once,
// and replaced by what the server saved.

#include <map>
#include <optional>
#include <string>

#include "app/settings/CarSwitches.h"
#include "core/model/Lenient.h"
#include "core/model/ServerSettings.h"

namespace qv::app::pages::settings {

struct LiveActivityChoices {
    bool driving = true;
    bool charging = true;
    CarSwitchMap cars;

    bool operator==(const LiveActivityChoices&) const = default;
};

// Absent keys are on; an absent car map is empty.
LiveActivityChoices liveActivityChoices(const std::optional<ServerSettings>& settings);
// The choices with a patch applied: booleans of the three keys only; other
// values and other cars stay as they are.
LiveActivityChoices withPatch(LiveActivityChoices choices, const std::map<std::string, JSONValue>& patch);

inline constexpr const char* kLiveDrivingKey = "live_activity_driving";
inline constexpr const char* kLiveChargingKey = "live_activity_charging";
inline constexpr const char* kLiveCarsKey = "live_activity_cars";
inline constexpr const char* kLiveSavedText = "Live Activity preferences saved";
inline constexpr double kLiveSavedSeconds = 2;

}  // namespace qv::app::pages::settings
