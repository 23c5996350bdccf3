#include "core/geo/MapFraming.h"

#include <charconv>
#include <cmath>

namespace qv::geo {

namespace {
std::string fixed(double value, int decimals) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    if (text == "-0" || text.rfind("-0.", 0) == 0) {
        // "-0.00000" reads as a different key from "0.00000" for the same place.
        if (text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    }
    return text;
}
}  // namespace

std::string mapPictureKey(const CoordinateRegion& region, double width, double height, double scale, bool dark,
                          std::string_view style) {
    std::string key = fixed(region.center.latitude, 5) + "," + fixed(region.center.longitude, 5) + "," +
                      fixed(region.span.latitudeDelta, 4) + "," + fixed(region.span.longitudeDelta, 4) + "," +
                      fixed(width, 0) + "x" + fixed(height, 0) + "@" + fixed(scale, 0) + "," + (dark ? "1" : "0");
    key += ",";
    key += style;
    return key;
}

RouteEnds routeEnds(std::span<const Coordinate> route, std::optional<Coordinate> start,
                    std::optional<Coordinate> end) {
    RouteEnds ends;
    ends.start = route.empty() ? start : std::optional(route.front());
    ends.end = route.empty() ? end : std::optional(route.back());
    if (ends.start && ends.end && *ends.start == *ends.end) ends.end.reset();
    return ends;
}

RouteCameraStart routeCameraStart(std::span<const Coordinate> route, std::optional<Coordinate> start) {
    const CoordinateSpan span{kRoutePointSpan, kRoutePointSpan};
    if (route.size() >= 2) return {};
    if (route.size() == 1) return {CoordinateRegion{route.front(), span}};
    if (start) return {CoordinateRegion{*start, span}};
    return {};
}

}  // namespace qv::geo
