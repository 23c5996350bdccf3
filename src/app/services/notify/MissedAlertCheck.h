#pragma once
// One run of the background alert check: the summary and the server's
// notification settings, the readings the widgets show and the chosen car's
// battery report, the events since the newest one seen ("lastEventTs"), the
// gate, the late-alert decision, the notices, the stamp moved on, the
// widgets asked to reload and the outcome recorded. The application runs it
// every 300 s while it is open, the background service while it is not; one
// run at a time across both, so no event is told twice.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Event.h"

namespace qv::app::notify {

// Pages a run asks for at most; a longer absence is told from its newest
// events (the older rest is left, as it would only be summed up).
inline constexpr int kMostEventPages = 3;
// A chosen car's battery report is asked for again after this long.
inline constexpr double kBatteryReportSeconds = 1800;

struct FetchedEvents {
    std::vector<AppEvent> events;
    bool complete = false;  // false: a page failed, some events in the range are missing
};

// The pages of events since `lastEventTs` (a page after each full one, at
// most three), or the 25 newest on a first run; none when nothing arrived.
// Worker threads; throws Cancelled when the running task is called off.
std::optional<FetchedEvents> fetchEventsSince(double lastEventTs, std::int64_t pageSize = 200);

// The ids of events a run has already decided on (told, summed up, or found
// no longer true), for the server in force; the next run passes them by, so
// that a summary is posted once even when a failed page keeps the stamp.
std::vector<std::int64_t> decidedEventIds();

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
