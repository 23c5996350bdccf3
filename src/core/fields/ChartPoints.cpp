#include "core/fields/ChartPoints.h"

#include <cmath>

#include "core/fields/FieldUnits.h"

namespace qv::fields {

std::vector<ChartPoint> chartPointsInServerUnits(const std::vector<HistoryPoint>& history) {
    std::vector<ChartPoint> points;
    points.reserve(history.size());
    for (const HistoryPoint& point : history)
        if (point.avg) points.push_back({.t = point.id() / 1000, .avg = *point.avg, .lo = point.min, .hi = point.max});
    return points;
}

std::vector<ChartPoint> chartPointsForMember(std::string_view field, std::vector<ChartPoint> points,
                                             const std::optional<ServerSettings>& settings) {
    // A bucket's average of module numbers (1.4) names no module: each point
    // is the number it stood at most nearly, without a band between numbers.
    if (isNumberingField(field)) {
        for (ChartPoint& point : points) {
            point.avg = std::round(point.avg);
            point.lo.reset();
            point.hi.reset();
        }
        return points;
    }
    const auto unit = serverUnitOf(field);
    if (!unit) return points;
    const UnitPreferences preferences = unitPreferences(settings);
    const auto convert = [&](double value) { return serverUnitToUserUnits(*unit, preferences, value).value; };
    for (ChartPoint& point : points) {
        point.avg = convert(point.avg);
        if (point.lo) point.lo = convert(*point.lo);
        if (point.hi) point.hi = convert(*point.hi);
    }
    return points;
}

std::vector<ChartPoint> chartPointsInUserUnits(std::string_view field, const std::vector<HistoryPoint>& history,
                                               const std::optional<ServerSettings>& settings) {
    return chartPointsForMember(field, chartPointsInServerUnits(history), settings);
}

}  // namespace qv::fields
