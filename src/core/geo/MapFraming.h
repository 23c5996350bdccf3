#pragma once
// The small rules the kit's maps share: the key of a map picture, the ends of
// a route, and where a route map's camera starts.

#include "core/geo/Mercator.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qv::geo {

// "lat,lon,dlat,dlon,WxH@scale,dark,style" with 5 decimals for the centre and
// 4 for the spans, whole points and scale; so coordinates that differ beyond
// the fifth decimal share a picture. Locale-independent.
std::string mapPictureKey(const CoordinateRegion& region, double width, double height, double scale, bool dark,
                          std::string_view style);

// The "Start" and "End" markers of a route: its first and last positions, or
// the given ends when it has none. No "End" when it equals the start exactly.
struct RouteEnds {
    std::optional<Coordinate> start;
    std::optional<Coordinate> end;
};
RouteEnds routeEnds(std::span<const Coordinate> route, std::optional<Coordinate> start,
                    std::optional<Coordinate> end);

// How a route map's camera starts: fit to the content (2 or more positions,
// or nothing to centre on), or a region around one position.
struct RouteCameraStart {
    std::optional<CoordinateRegion> region;  // nothing: fit the content
};
inline constexpr double kRoutePointSpan = 0.02;
RouteCameraStart routeCameraStart(std::span<const Coordinate> route, std::optional<Coordinate> start);

}  // namespace qv::geo
