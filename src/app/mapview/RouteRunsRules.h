#pragma once
// A route of trail points cut into runs (unbroken pieces) and each run into
// strokes of one colour band. Strokes follow chunks of a fixed length, so a
// route of any length yields about `targetChunks` colour changes at most and
// a band shorter than a chunk vanishes into its neighbours.
//
//   points ──split──▶ runs (breaks, jumps, gaps > 10 min, invalid points)
//   run    ──chunk──▶ strokes  [c0 c1 c2 | c2 c3 c4 c5 | c5 c6]
//                               band 1     band 3        band 1

#include <optional>
#include <vector>

#include "core/geo/Mercator.h"
#include "core/geo/RouteMetric.h"
#include "core/model/DriveDetail.h"
#include "core/model/Driving.h"

namespace qv::design {

struct ConsumptionStroke {
    int id = 0;  // unique within one result, in creation order over all runs
    int band = 0;
    std::vector<geo::Coordinate> coordinates;  // at least two; shares its ends with its neighbours
};

struct ConsumptionRun {
    int id = 0;
    std::vector<geo::Coordinate> coordinates;  // at least two
    std::vector<ConsumptionStroke> strokes;    // neighbours never share a band
};

inline constexpr int kRouteChunks = 200;
inline constexpr double kRunGapMs = 600000;  // ten minutes without a point breaks the route

// Every point that has a location, as a trail point (its location's time, else the point's own).
std::vector<TrailPoint> driveRouteCoordinates(const std::vector<DrivePoint>& points);

std::vector<ConsumptionRun> buildConsumptionRuns(const std::vector<TrailPoint>& points, geo::RouteMetric metric,
                                                 int targetChunks = kRouteChunks);

// The chunk length in metres for a total length: the largest power of two
// not above total / targetChunks (0 for an empty route).
double chunkLength(double totalMeters, int targetChunks);

}  // namespace qv::design
