#pragma once
// The battery health card without its widgets: whether it shows, its badge,
// the gauge's tone, its rows and the live "Drain now" reading.

#include <optional>
#include <string>
#include <vector>

#include "core/model/Battery.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

struct HealthRow {
    std::string label;
    std::string value;
    std::optional<std::string> note;
    bool operator==(const HealthRow&) const = default;
};

enum class HealthTone { good, accent, warning, neutral };

// Hidden without a health percent or when the estimate is unreliable.
bool batteryInsightsShows(const std::optional<BatteryHealth>& battery);

struct HealthBadge {
    std::string text;  // upper case
    HealthTone tone = HealthTone::neutral;
};
HealthBadge batteryHealthBadge(const std::optional<std::string>& confidence);

// Green from 90, the accent from 80, amber below.
HealthTone healthGaugeTone(double percent);

// What is running now: "climate, sentry".
std::string awakeConsumersText(const std::optional<Latest>& latest);

// The pack's draw now: "0.8 kW" with what runs, "charging" or "idle";
// absent without fresh pack readings.
std::optional<HealthRow> drainNowReading(const std::optional<Latest>& latest, double nowMs);

// `fahrenheit`: the member's temperature unit.
std::vector<HealthRow> batteryHealthRows(const BatteryHealth& battery, const std::optional<Latest>& latest,
                                         bool fahrenheit, double nowMs);

}  // namespace qv::app::pages
