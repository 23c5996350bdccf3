#pragma once
// The words of the realtime control: the button's title and whether it may
// be pressed, the quota line and the countdown of a running session.

#include <optional>
#include <string>

#include "core/model/RealtimeStatus.h"

namespace qv::app::pages {

struct RealtimeButton {
    std::string title;
    std::string symbol;  // an icon of the registry
    bool enabled = true;
    bool live = false;  // a session runs: the green face
    std::string spoken;
};

RealtimeButton realtimeButton(const std::optional<RealtimeStatus>& status, bool active, bool pending);

// "2 left this week · 15 min", "Unlimited sessions · until exit", "More on
// Thursday" (the weekday the quota resets, in local time; "Monday" when the
// answer does not say), "Temporary · 1 s" without a status.
std::string realtimeQuotaText(const std::optional<RealtimeStatus>& status);

// The server sends `resets_at` in milliseconds since 1970, as every time
// stamp of its answers; a value that can only be seconds is read as seconds.
double resetsAtMilliseconds(double resetsAt);

// "12:34" (or "1:02:03") to `endsAtMs` from `nowMs`; "0:00" once it passed.
std::string realtimeCountdownText(double endsAtMs, double nowMs);

// The text after the button: the countdown of a running session with an end,
// else the quota line.
std::string realtimeSideText(const std::optional<RealtimeStatus>& status, bool active, double nowMs);

}  // namespace qv::app::pages
