#include "app/kit/RouteDrawingModel.h"

#include <cmath>
#include <set>

namespace qv::design {

namespace {
constexpr int kTripPointTotal = 4000;
constexpr std::size_t kManyLegs = 14;
constexpr int kPointsPerLegOfMany = 300;

bool startsStretch(const DrivePoint& point) {
    return point.Location && point.Location->breakBefore.value_or(false) && usablePosition(point);
}
}  // namespace

std::optional<geo::Coordinate> usablePosition(std::optional<double> latitude, std::optional<double> longitude) {
    if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude)) return std::nullopt;
    if (*latitude == 0 && *longitude == 0) return std::nullopt;
    return geo::Coordinate{*latitude, *longitude};
}

std::optional<geo::Coordinate> usablePosition(const DrivePoint& point) {
    if (!point.Location) return std::nullopt;
    return usablePosition(point.Location->latitude, point.Location->longitude);
}

RouteDrawing makeRouteDrawing(const std::vector<DrivePoint>& points) {
    RouteDrawing drawing;
    RouteRun run;
    const auto flush = [&] {
        if (run.points.size() >= 2) drawing.runs.push_back(run);
        run = {};
    };
    for (const DrivePoint& point : points) {
        const auto position = usablePosition(point);
        if (!position) {
            flush();
            continue;
        }
        if (point.Location->breakBefore.value_or(false)) flush();
        drawing.route.push_back(*position);
        run.points.push_back(*position);
        run.whPerKm.push_back(point.Location->whPerKm);
    }
    flush();
    return drawing;
}

std::vector<DrivePoint> thinRoutePoints(const std::vector<DrivePoint>& points, int limit) {
    if (limit < 2 || std::size_t(limit) >= points.size()) return points;
    const double step = double(points.size() - 1) / double(limit - 1);
    std::set<std::size_t> kept;
    for (int i = 0; i < limit; ++i) kept.insert(std::size_t(std::round(i * step)));
    for (std::size_t i = 0; i < points.size(); ++i)
        if (startsStretch(points[i])) kept.insert(i);
    std::vector<DrivePoint> thinned;
    thinned.reserve(kept.size());
    for (const std::size_t i : kept) thinned.push_back(points[i]);
    return thinned;
}

int tripPointBudget(std::size_t legs) {
    if (legs == 0) return kTripPointTotal;
    if (legs >= kManyLegs) return kPointsPerLegOfMany;
    return kTripPointTotal / int(legs);
}

}  // namespace qv::design
