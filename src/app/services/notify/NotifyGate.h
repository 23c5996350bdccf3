#pragma once
// Whether one event may become a local notification, from the member's
// notification preferences in the shared suite, and the three readers of an
// event's free-form data that the gate and the artwork need.

#include <optional>
#include <string>
#include <vector>

#include "app/design/ArtworkPainter.h"
#include "core/model/Lenient.h"

namespace qv::app::notify {

using Metric = design::ArtworkMetric;

struct GateInput {
    std::optional<std::string> severity;
    bool notifyFlag = false;
    std::optional<std::string> vin;
    std::optional<std::string> minSeverity;  // overrides the stored one when given
    std::optional<std::string> rule;
};

// "info" 0, "warning" 1, "serious" 2, "critical" 3, "none" 99; others none.
std::optional<int> severityRank(const std::string& severity);

// `nowMs`: milliseconds since 1970, compared with the cars' snoozes.
bool shouldNotifyLocally(const GateInput& input, double nowMs);

bool eventNotifyFlag(const std::optional<JSONValue>& data);
std::optional<std::string> eventRuleKey(const std::optional<JSONValue>& data);
// At most three, from "artworkMetrics".
std::vector<Metric> artworkMetricsFromPayload(const std::optional<JSONValue>& data);

}  // namespace qv::app::notify
