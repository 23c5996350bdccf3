#include "app/mapview/HistoryRouteRuns.h"

#include <algorithm>

namespace qv::design {

std::vector<TrailPoint> historyTrail(const std::vector<HistoryCoordinate>& segment) {
    std::vector<TrailPoint> points;
    points.reserve(segment.size());
    for (const auto& c : segment) points.push_back({c.ts, c.latitude, c.longitude, c.whPerKm, std::nullopt, c.value});
    return points;
}

HistoryRouteRuns buildHistoryRouteRuns(const HistoryRoute& route, geo::RouteMetric metric) {
    HistoryRouteRuns runs{route.id, metric, {}, {}};
    runs.segments.reserve(route.segments.size());
    bool any = false;
    geo::Coordinate low{}, high{};
    for (const auto& segment : route.segments) {
        runs.segments.push_back(segment.size() > 1 ? buildConsumptionRuns(historyTrail(segment), metric)
                                                   : std::vector<ConsumptionRun>{});
        for (const auto& c : segment) {
            if (!any) {
                low = high = {c.latitude, c.longitude};
                any = true;
                continue;
            }
            low = {std::min(low.latitude, c.latitude), std::min(low.longitude, c.longitude)};
            high = {std::max(high.latitude, c.latitude), std::max(high.longitude, c.longitude)};
        }
    }
    if (any) runs.extent = {low, high};
    return runs;
}

}  // namespace qv::design
