#pragma once
// Turns one alert into a desktop notification: the sound, the urgency, the
// car actions, the picture; and the memory of what was shown, which keeps
// the application, the background service and the live stream from telling
// the same event twice.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/services/notify/Notifier.h"
#include "app/services/notify/NotifyGate.h"

namespace qv::app::notify {

struct AlertPost {
    std::string title;
    std::string body;
    std::string identifier;  // "event-<id>" for an event
    std::optional<std::string> severity;
    std::optional<std::string> vin;
    std::optional<std::string> rule;
    std::optional<std::string> carName;
    std::optional<double> ts;
    std::vector<Metric> metrics;
};

// The event id in "event-<id>" (negative ids included); none otherwise.
std::optional<std::int64_t> eventIdOf(const std::string& identifier);

// What the notifier is asked to show, picture aside.
NotificationRequest alertRequest(const AlertPost& alert, const std::string& soundMode, const std::string& volume);

// Builds and posts; an event counts as told only once the service took it.
// Any thread.
PostResult postAlertNotification(const AlertPost& alert);
// The sample from the rules page, without the gate.
PostResult postTestNotification();

bool wasEventPostedRecently(std::int64_t id);
bool wasTitlePostedRecently(const std::string& title);
void rememberAlertTitle(const std::string& title);

}  // namespace qv::app::notify
