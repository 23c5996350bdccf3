#pragma once
// The history map's two rules: which routes lie under a click, and where the
// camera goes to show one focused route between the map's overlays.
//
//   ┌──────────────────────────────┐
//   │                 [top overlay]│  topInset + 20
//   │ 40 ┌────────────────────┐ 40 │
//   │    │   the route, fitted │    │  usable area (each side at least 60)
//   │    └────────────────────┘    │
//   │[bottom overlay]              │  bottomInset + 20
//   └──────────────────────────────┘

#include <cstdint>
#include <vector>

#include "core/geo/Camera.h"

namespace qv::geo {

inline constexpr double kRouteHitTolerance = 22;  // view points, at every zoom
inline constexpr double kFocusMinimumMeters = 800;
inline constexpr ViewSize kUnmeasuredMapSize{360, 330};

// A route as the view shows it: its segments in view points (positions that
// could not be placed are already left out).
struct ViewRoute {
    std::int64_t id = 0;
    std::vector<std::vector<ViewPoint>> segments;
};

// The ids of the routes with a segment within the tolerance of the click, in route order.
std::vector<std::int64_t> hitRoutes(const std::vector<ViewRoute>& routes, const ViewPoint& click,
                                    double tolerance = kRouteHitTolerance);

// The camera that shows every position centred in the band between the
// overlays; nothing without positions. A size that is not measured yet is
// taken as 360 × 330.
std::optional<Camera> focusCamera(const std::vector<Coordinate>& positions, ViewSize mapSize, double topInset,
                                  double bottomInset);

}  // namespace qv::geo
