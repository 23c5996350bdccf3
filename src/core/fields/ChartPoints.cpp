#include "core/fields/ChartPoints.h"

#include "core/fields/FieldUnits.h"

namespace qv::fields {

std::vector<ChartPoint> chartPointsInUserUnits(std::string_view field, const std::vector<HistoryPoint>& history,
                                               const std::optional<ServerSettings>& settings) {
    const auto unit = serverUnitOf(field);
    const UnitPreferences preferences = unitPreferences(settings);
    const auto convert = [&](double value) {
        return unit ? serverUnitToUserUnits(*unit, preferences, value).value : value;
    };
    std::vector<ChartPoint> points;
    points.reserve(history.size());
    for (const HistoryPoint& point : history) {
        if (!point.avg) continue;
        ChartPoint chart{.t = point.id() / 1000, .avg = convert(*point.avg), .lo = std::nullopt, .hi = std::nullopt};
        if (point.min) chart.lo = convert(*point.min);
        if (point.max) chart.hi = convert(*point.max);
        points.push_back(chart);
    }
    return points;
}

}  // namespace qv::fields
