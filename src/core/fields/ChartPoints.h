#pragma once
// A field's history as chart points in the member's units.

#include <optional>
#include <string_view>
#include <vector>

#include "core/model/FieldHistory.h"
#include "core/model/ServerSettings.h"

namespace qv::fields {

// One bucket of a field's history: its instant in seconds since 1970 (the
// charts' time axis), the average and, where the server sent them, the
// bucket's minimum and maximum.
struct ChartPoint {
    double t = 0;
    double avg = 0;
    std::optional<double> lo;
    std::optional<double> hi;
    bool operator==(const ChartPoint&) const = default;
};

// Points without an average are left out; a point without a time lies at 1970.
std::vector<ChartPoint> chartPointsInServerUnits(const std::vector<HistoryPoint>& history);
// Points in the server's units converted for the member; a field without a
// known unit keeps its numbers, and one that numbers a module or a cell
// keeps whole numbers without a band.
std::vector<ChartPoint> chartPointsForMember(std::string_view field, std::vector<ChartPoint> points,
                                             const std::optional<ServerSettings>& settings);
// Both of the above in one step.
std::vector<ChartPoint> chartPointsInUserUnits(std::string_view field, const std::vector<HistoryPoint>& history,
                                               const std::optional<ServerSettings>& settings);

}  // namespace qv::fields
