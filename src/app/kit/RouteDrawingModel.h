#pragma once
// A recorded path ready to draw: its positions in order, and its runs (the
// stretches between breaks in the recording) with each position's
// consumption, which the route drawing colours. Also the thinning that keeps
// a long trip's path to a budget. Pure functions of the points.
//
//   points ──▶ route:  ● ● ● ● ● ●   (usable positions only)
//          ──▶ runs:   ●─●─●   ●─●─●  (a break starts a new run)

#include <optional>
#include <vector>

#include "core/geo/Mercator.h"
#include "core/model/DriveDetail.h"

namespace qv::design {

struct RouteRun {
    std::vector<geo::Coordinate> points;
    std::vector<std::optional<double>> whPerKm;  // one per point
    bool operator==(const RouteRun&) const = default;
};

struct RouteDrawing {
    std::vector<geo::Coordinate> route;
    std::vector<RouteRun> runs;  // two points or more each
    bool operator==(const RouteDrawing&) const = default;
};

// A position counts when both numbers exist, are finite and are not both 0.
std::optional<geo::Coordinate> usablePosition(const DrivePoint& point);
std::optional<geo::Coordinate> usablePosition(std::optional<double> latitude, std::optional<double> longitude);

// Runs break where a point is marked as starting a new stretch and where a
// point has no usable position.
RouteDrawing makeRouteDrawing(const std::vector<DrivePoint>& points);

// At most `limit` evenly spaced points (the first and the last among them),
// plus every point that starts a new stretch, in their order; all of them
// when `limit` is below 2 or covers them.
std::vector<DrivePoint> thinRoutePoints(const std::vector<DrivePoint>& points, int limit);

// Points per leg of a trip's path: about 4000 in all up to 13 legs, 300 each
// from 14 on.
int tripPointBudget(std::size_t legs);

}  // namespace qv::design
