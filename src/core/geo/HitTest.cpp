#include "core/geo/HitTest.h"

#include <algorithm>
#include <cmath>

namespace qv::geo {

double distanceToSegment(const ViewPoint& p, const ViewPoint& a, const ViewPoint& b) {
    const double abx = b.x - a.x, aby = b.y - a.y;
    const double lengthSquared = abx * abx + aby * aby;
    double t = 0;
    if (lengthSquared > 0) t = std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / lengthSquared, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * abx), p.y - (a.y + t * aby));
}

bool pathHit(std::span<const ViewPoint> path, const ViewPoint& click, double tolerance) {
    if (path.empty()) return false;
    if (path.size() == 1) return std::hypot(click.x - path[0].x, click.y - path[0].y) <= tolerance;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        if (distanceToSegment(click, path[i], path[i + 1]) <= tolerance) return true;
    return false;
}

ViewRect markerRect(const MarkerBox& m) {
    return {m.at.x - m.anchor.x * m.width, m.at.y - m.anchor.y * m.height, m.width, m.height};
}

std::optional<std::string> hitMarker(std::span<const MarkerBox> markers, const ViewPoint& click, double slop) {
    for (auto it = markers.rbegin(); it != markers.rend(); ++it)
        if (it->interactive && markerRect(*it).contains(click, slop)) return it->id;
    return std::nullopt;
}

}  // namespace qv::geo
