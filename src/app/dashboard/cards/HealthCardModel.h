#pragma once
// The battery-health card's content: which body it shows (the gauge with
// its chart, the warning over the rows, or the "measures itself" note), the
// gauge's tone, the rows, the capacity trend and the captions under it.

#include <optional>
#include <string>
#include <vector>

#include "app/dashboard/cards/CardRows.h"
#include "app/dashboard/cards/PackRowsModel.h"

namespace qv::app::pages {

enum class HealthBody { Full, Unreliable, Waiting };
enum class HealthTone { Good, Accent, Amber };

struct HealthTrendPoint {
    double t = 0;  // ms since 1970
    double kwh = 0;
    bool operator==(const HealthTrendPoint&) const = default;
};

struct HealthTrend {
    std::vector<HealthTrendPoint> points;
    std::optional<double> whenNew;  // the dashed "new" rule
    std::string whenNewLabel;       // "new 78"
};

struct HealthCardContent {
    HealthBody body = HealthBody::Waiting;
    std::string message;  // the warning or waiting text
    double percent = 0;
    HealthTone tone = HealthTone::Good;
    std::vector<CardRow> rows;
    std::optional<HealthTrend> trend;
    std::vector<std::string> captions;
};

inline constexpr const char* kHealthUnreliableText =
    "The capacity and reference measurements need checking. A reliable health percentage is not available yet.";
inline constexpr const char* kHealthWaitingText =
    "Measures itself from your charging — check back after a few sessions.";

HealthCardContent healthCard(const PackInputs& in);
HealthTone healthTone(double percent);
std::vector<CardRow> healthRows(const PackInputs& in);
std::string healthConfidenceCaption(const std::string& confidence, std::int64_t count);
// The trend of a history of two points or more.
std::optional<HealthTrend> healthTrend(const BatteryHealth& battery);

}  // namespace qv::app::pages
