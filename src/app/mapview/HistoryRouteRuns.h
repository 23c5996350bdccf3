#pragma once
// A period route cut into coloured runs, made once per route and metric on a
// worker as its page arrives, so that the history map only colours and draws
// them. Its extent lets the map frame every route without reading each point.
// Made with an ink, the worker colours the route too, and the map only draws it.

#include <memory>
#include <optional>
#include <vector>

#include "app/mapview/MapOverlays.h"
#include "app/mapview/RouteInk.h"
#include "app/mapview/RouteRunsRules.h"
#include "core/model/HistoryRoutes.h"

namespace qv::design {

struct HistoryRouteRuns {
    std::int64_t id = 0;
    geo::RouteMetric metric = geo::RouteMetric::wh;
    std::vector<std::vector<ConsumptionRun>> segments;  // per segment; none for a lone position
    std::vector<geo::Coordinate> extent;                // its south-west and north-east corners; none when empty
    // Its lines at full opacity in `ink`'s colours, when it was made with one.
    std::shared_ptr<const std::vector<MapPolyline>> lines;
    std::optional<RouteInk> ink;
};
using SharedRouteRuns = std::shared_ptr<const HistoryRouteRuns>;
// A route as it arrived, shared by the period's list and the maps that draw
// it: years of routes are never copied point by point.
using SharedHistoryRoute = std::shared_ptr<const HistoryRoute>;

// Pure: safe on any thread.
HistoryRouteRuns buildHistoryRouteRuns(const HistoryRoute& route, geo::RouteMetric metric);
// Cut and coloured at once, in the ink's metric.
HistoryRouteRuns buildHistoryRouteRuns(const HistoryRoute& route, const RouteInk& ink);
// The route's lines at full opacity, ids "r<route>s<segment>:<run>".
std::vector<MapPolyline> historyRouteLines(const HistoryRouteRuns& runs, const RouteInk& ink);

// The trail points of a segment, as the route rules read them.
std::vector<TrailPoint> historyTrail(const std::vector<HistoryCoordinate>& segment);

}  // namespace qv::design
