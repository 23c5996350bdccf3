#pragma once
// The title of an alert notification. The server names its alerts in prose
// ("Nova unlocked"), but some events carry only a key ("driveEnded") or no
// name at all; a notification never shows a key: it gets the alert's own
// title from its rule, else the key read as words.

#include <optional>
#include <string>

namespace qv::app::notify {

// The member-facing title of an alert rule ("driveEnd" reads "Drive ended");
// none for a rule this client does not know.
std::optional<std::string> ruleTitle(const std::string& rule);

// The notification title of an event: its name when that is prose; else the
// title of its rule, of its name taken as a rule, or its name as words
// ("tyre_pressure" reads "Tyre pressure"); "Quorvel" when there is nothing.
std::string alertTitle(const std::optional<std::string>& name, const std::optional<std::string>& rule);

}  // namespace qv::app::notify
