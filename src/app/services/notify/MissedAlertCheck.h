#pragma once
// One run of the background alert check: the events since the newest one
// seen ("lastEventTs"), the gate, the late-alert decision, the notices, the
// stamp moved on and the outcome recorded. The application runs it every
// 300 s while it is open, the background service while it is not; one run at
// a time across both, so no event is told twice.

#include <cstdint>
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

// Every page of events since `lastEventTs` (a page after each full one), or
// the 25 newest on a first run; none when nothing arrived. Worker threads;
// throws Cancelled when the running task is called off.
std::optional<FetchedEvents> fetchEventsSince(double lastEventTs, std::int64_t pageSize = 200);

struct CheckHooks {
    // The server refused the session: the caller signs out (main thread or not).
    std::function<void()> signedOut;
};

// Runs the check; the recorded outcome, or none when the member is not
// signed in or another run is under way. Worker threads; blocks. A run
// whose task is cancelled records "cut short", posts nothing more, leaves
// the stamp, and throws Cancelled.
std::optional<std::string> checkMissedAlerts(const std::optional<std::string>& trigger, const CheckHooks& hooks = {});

}  // namespace qv::app::notify
