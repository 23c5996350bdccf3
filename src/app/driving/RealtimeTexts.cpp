#include "app/driving/RealtimeTexts.h"

#include <cmath>

#include "core/text/DateText.h"

namespace qv::app::pages {

namespace {

// Below this a time stamp in milliseconds would fall before March 1973,
// while in seconds it reaches past the year 5000: only seconds read so.
constexpr double kLeastMilliseconds = 1e11;

}  // namespace

double resetsAtMilliseconds(double resetsAt) {
    return std::fabs(resetsAt) < kLeastMilliseconds ? resetsAt * 1000 : resetsAt;
}

RealtimeButton realtimeButton(const std::optional<RealtimeStatus>& status, bool active, bool pending) {
    RealtimeButton button;
    if (pending) {
        button.title = "Starting\u2026";
        button.symbol = "hourglass";
    } else {
        button.title = active ? "Realtime \u00b7 1 s" : "Realtime";
        button.symbol = "waveform.path";
    }
    const bool exhausted = !active && status && status->remaining && *status->remaining == 0;
    button.enabled = !pending && !exhausted;
    button.live = active;
    button.spoken = active ? "Stop realtime and restore normal streaming" : "Start temporary realtime driving";
    return button;
}

std::string realtimeQuotaText(const std::optional<RealtimeStatus>& status) {
    if (!status) return "Temporary \u00b7 1 s";
    if (status->remaining && *status->remaining == 0) {
        if (!status->resets_at) return "More on Monday";
        const double resetsMs = resetsAtMilliseconds(*status->resets_at);
        if (!std::isfinite(resetsMs)) return "More on Monday";
        return "More on " + formatWeekday(resetsMs);
    }
    const std::string first = status->limit == 0 ? std::string("Unlimited sessions")
                                                 : std::to_string(status->remaining.value_or(0)) + " left this week";
    const std::string second = status->session_minutes && *status->session_minutes == 0
                                   ? std::string("until exit")
                                   : std::to_string(status->session_minutes.value_or(15)) + " min";
    return first + " \u00b7 " + second;
}

std::string realtimeCountdownText(double endsAtMs, double nowMs) {
    const auto seconds = static_cast<long long>(std::max(0.0, std::ceil((endsAtMs - nowMs) / 1000)));
    const long long hours = seconds / 3600;
    const long long minutes = (seconds / 60) % 60;
    char text[32];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", minutes, seconds % 60);
    return text;
}

std::string realtimeSideText(const std::optional<RealtimeStatus>& status, bool active, double nowMs) {
    if (active && status && status->ends_at) return realtimeCountdownText(*status->ends_at, nowMs);
    return realtimeQuotaText(status);
}

}  // namespace qv::app::pages
