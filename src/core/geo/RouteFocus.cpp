#include "core/geo/RouteFocus.h"

#include <algorithm>

#include "core/geo/HitTest.h"

namespace qv::geo {

namespace {
constexpr double kSideRoom = 40;
constexpr double kOverlayRoom = 20;
constexpr double kMinimumUsable = 60;
}  // namespace

std::vector<std::int64_t> hitRoutes(const std::vector<ViewRoute>& routes, const ViewPoint& click, double tolerance) {
    std::vector<std::int64_t> hit;
    for (const auto& route : routes)
        for (const auto& segment : route.segments)
            if (pathHit(segment, click, tolerance)) {
                hit.push_back(route.id);
                break;
            }
    return hit;
}

std::optional<Camera> focusCamera(const std::vector<Coordinate>& positions, ViewSize mapSize, double topInset,
                                  double bottomInset) {
    if (positions.empty()) return std::nullopt;
    MapPoint low = mapPointFor(positions.front()), high = low;
    for (const auto& position : positions) {
        const MapPoint p = mapPointFor(position);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const double minimum = kFocusMinimumMeters * mapPointsPerMeterAtLatitude(positions.front().latitude);
    const double spanX = std::max(high.x - low.x, minimum), spanY = std::max(high.y - low.y, minimum);
    const MapPoint centre{(low.x + high.x) / 2, (low.y + high.y) / 2};
    const ViewSize view = mapSize.isEmpty() ? kUnmeasuredMapSize : mapSize;
    const double usableWidth = std::max(view.width - 2 * kSideRoom, kMinimumUsable);
    const double usableHeight =
        std::max(view.height - (topInset + kOverlayRoom) - (bottomInset + kOverlayRoom), kMinimumUsable);
    const double scale = std::max(spanX / usableWidth, spanY / usableHeight);
    const double originY = centre.y - (usableHeight / 2 + topInset + kOverlayRoom) * scale;
    return Camera{{centre.x, originY + view.height * scale / 2}, scale};
}

}  // namespace qv::geo
