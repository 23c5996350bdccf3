#pragma once
// What lies under a click on a map, in view points.

#include "core/geo/Camera.h"

#include <optional>
#include <span>
#include <string>

namespace qv::geo {

double distanceToSegment(const ViewPoint& p, const ViewPoint& a, const ViewPoint& b);
// A single point is hit within the tolerance of itself; a path within the
// tolerance of any of its segments; an empty path never.
bool pathHit(std::span<const ViewPoint> path, const ViewPoint& click, double tolerance);

// A marker as the view places it: `anchor` is the unit point of the marker's
// box (0,0 top left, 1,1 bottom right) that sits on the coordinate's point.
struct MarkerBox {
    std::string id;
    ViewPoint at;
    double width = 0;
    double height = 0;
    ViewPoint anchor{0.5, 0.5};
    bool interactive = true;
};

// The box's rectangle as left, top, width, height.
struct ViewRect {
    double x = 0, y = 0, width = 0, height = 0;
    bool contains(const ViewPoint& p, double slop = 0) const {
        return p.x >= x - slop && p.x <= x + width + slop && p.y >= y - slop && p.y <= y + height + slop;
    }
};
ViewRect markerRect(const MarkerBox& marker);

// The id of the topmost interactive marker under the click; markers are given
// in drawing order, so a later one wins. `slop` widens every box (small
// markers are hard to hit with a pointer).
std::optional<std::string> hitMarker(std::span<const MarkerBox> markers, const ViewPoint& click, double slop = 0);

}  // namespace qv::geo
