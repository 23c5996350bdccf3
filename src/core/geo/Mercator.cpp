#include "core/geo/Mercator.h"

#include <algorithm>
#include <numbers>

namespace qv::geo {

namespace {
constexpr double kPi = std::numbers::pi;
double radians(double degrees) { return degrees * kPi / 180.0; }
double degrees(double radians) { return radians * 180.0 / kPi; }
}  // namespace

bool isValid(const Coordinate& c) {
    return std::isfinite(c.latitude) && std::isfinite(c.longitude) && std::abs(c.latitude) <= 90.0 &&
           std::abs(c.longitude) <= 180.0;
}

double wrapLongitude(double longitude) {
    if (!std::isfinite(longitude)) return longitude;
    double wrapped = std::fmod(longitude + 180.0, 360.0);
    if (wrapped < 0) wrapped += 360.0;
    return wrapped - 180.0;
}

MapPoint mapPointFor(const Coordinate& c) {
    const double latitude = std::clamp(c.latitude, -kMaxLatitude, kMaxLatitude);
    const double x = (wrapLongitude(c.longitude) + 180.0) / 360.0 * kWorldSize;
    const double sinLat = std::sin(radians(latitude));
    const double y = (0.5 - std::log((1 + sinLat) / (1 - sinLat)) / (4 * kPi)) * kWorldSize;
    return {x, y};
}

Coordinate coordinateFor(const MapPoint& p) {
    double x = std::fmod(p.x, kWorldSize);
    if (x < 0) x += kWorldSize;
    const double longitude = x / kWorldSize * 360.0 - 180.0;
    const double n = kPi - 2.0 * kPi * p.y / kWorldSize;
    const double latitude = degrees(std::atan(std::sinh(n)));
    return {latitude, longitude};
}

double mapPointsPerMeterAtLatitude(double latitude) {
    const double lat = std::clamp(latitude, -kMaxLatitude, kMaxLatitude);
    return kWorldSize / (2 * kPi * kEarthRadiusMeters * std::cos(radians(lat)));
}

double metersBetween(const Coordinate& a, const Coordinate& b) {
    const double dLat = radians(b.latitude - a.latitude);
    const double dLon = radians(b.longitude - a.longitude);
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(radians(a.latitude)) * std::cos(radians(b.latitude)) * std::sin(dLon / 2) *
                         std::sin(dLon / 2);
    return 2 * kEarthRadiusMeters * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace qv::geo
