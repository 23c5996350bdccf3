#pragma once
// One run of the background alert check: the events since the newest one
// seen ("lastEventTs"), the gate, the late-alert decision, the notices, the
// stamp moved on and the outcome recorded. The application runs it every
// 300 s while it is open, the background service while it is not; one run at
// a time across both, so no event is told twice.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Event.h"

namespace qv::app::notify {

struct FetchedEvents {
    std::vector<AppEvent> events;
    bool complete = false;  // false: a page failed, the older events are missing
};

// The pages of events since `lastEventTs` (200 a page, at most three), or
// the 25 newest on a first run; none when nothing arrived. Worker threads.
std::optional<FetchedEvents> fetchEventsSince(double lastEventTs);

struct CheckHooks {
    // The server refused the session: the caller signs out (main thread or not).
    std::function<void()> signedOut;
};

// Runs the check; the recorded outcome, or none when the member is not
// signed in or another run is under way. Worker threads; blocks.
std::optional<std::string> checkMissedAlerts(const std::optional<std::string>& trigger, const CheckHooks& hooks = {});

}  // namespace qv::app::notify
