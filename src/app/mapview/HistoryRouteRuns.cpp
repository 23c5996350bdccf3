#include "app/mapview/HistoryRouteRuns.h"

#include <algorithm>
#include <iterator>

#include "app/mapview/RouteColoring.h"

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

HistoryRouteRuns buildHistoryRouteRuns(const HistoryRoute& route, const RouteInk& ink) {
    HistoryRouteRuns runs = buildHistoryRouteRuns(route, ink.metric);
    runs.lines = std::make_shared<const std::vector<MapPolyline>>(historyRouteLines(runs, ink));
    runs.ink = ink;
    return runs;
}

std::vector<MapPolyline> historyRouteLines(const HistoryRouteRuns& runs, const RouteInk& ink) {
    std::vector<MapPolyline> lines;
    for (std::size_t s = 0; s < runs.segments.size(); ++s) {
        auto segmentLines =
            consumptionPolylines(runs.segments[s], ink, 1.0, 1.0, QStringLiteral("r%1s%2:").arg(runs.id).arg(s));
        std::move(segmentLines.begin(), segmentLines.end(), std::back_inserter(lines));
    }
    return lines;
}

}  // namespace qv::design
