#pragma once
// When a snooze from a notification's action ends, in milliseconds since 1970.

#include <QDateTime>
#include <string_view>

namespace qv::app::notify {

// "Snooze 3 h": three hours from now. "Mute until tomorrow" (any other
// action): 07:00 local time on the day after today's.
double snoozeUntil(std::string_view action, const QDateTime& now);

}  // namespace qv::app::notify
