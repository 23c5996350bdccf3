#pragma once
// The telemetry page's words without widgets: the receiver's and each car's
// badges, the refusals of Enable and Disable, the cars that streaming spared
// the poller, and the public port as the member typed it.

#include <cstdint>
#include <optional>
#include <string>

#include "app/kit/Tones.h"
#include "core/model/Account.h"
#include "core/model/Telemetry.h"

namespace qv::app::pages::telemetry {

inline constexpr std::int64_t kDefaultReceiverPort = 8443;
inline constexpr std::int64_t kDefaultPublicPort = 443;
inline constexpr double kLiveWindowMs = 120'000;

struct Badge {
    std::string text;
    design::QVTone tone = design::QVTone::Neutral;
    bool operator==(const Badge&) const = default;
};

// "listening on 4443 (TLS)" while the receiver runs, else "off".
Badge receiverBadge(const std::optional<TelemetryReceiver>& receiver);
// "key not paired" only when the car says so.
std::optional<Badge> keyBadge(const TelemetryVin& car);
// Live, the age of the last data, configured or sent, or not streaming.
Badge streamBadge(const TelemetryVin& car, double nowMs);
// When the clock alone next changes the stream badge (live turns into the
// age of the last data, or that age reaches its next whole unit); absent when
// only a new status can.
std::optional<double> streamBadgeChangesAt(const TelemetryVin& car, double nowMs);
// The car's streaming configuration holds ("Disable" rather than "Enable").
bool configPresent(const TelemetryVin& car);

std::string receiverFooter(const std::optional<TelemetryStatus>& status);

// The sentence for a refused or failed Enable: the server's refusal codes
// have fixed texts; anything else is told as it came.
std::string enableFailureText(const std::optional<std::string>& code, const std::optional<std::string>& message);
std::string disableFailureText(const std::optional<std::string>& error);
// A car's streaming configuration's error: a refusal code's fixed text, any
// other code in words ("sync_pending" reads "Sync pending"), prose as it came.
std::string configErrorText(const std::string& error);

// How many cars the poller's last run skipped because they stream; 0 when
// the summary does not say.
int streamingSkipCount(const std::optional<Summary>& summary);

// Spaces and tabs off both ends; line breaks stay.
std::string trimSpacesAndTabs(const std::string& text);

// The public port to send: empty means 443, a whole number from 1 to 65535
// is taken, anything else is refused (absent) and nothing is sent.
std::optional<std::int64_t> publicPortToSend(const std::string& typed);

}  // namespace qv::app::pages::telemetry
