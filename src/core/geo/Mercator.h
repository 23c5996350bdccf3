#pragma once
// Web Mercator: the projection of every map the client draws. Positions are
// kept as coordinates (degrees) and projected to map points, a square world
// 2^28 units wide with y growing southwards, so that rules written in map
// points ("grow by 600 map points") keep their size.

#include <cmath>

namespace qv::geo {

struct Coordinate {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const Coordinate&) const = default;
};

struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
};

struct CoordinateRegion {
    Coordinate center;
    CoordinateSpan span;
};

struct MapPoint {
    double x = 0;
    double y = 0;
    bool operator==(const MapPoint&) const = default;
};

struct MapRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    MapPoint center() const { return {x + width / 2, y + height / 2}; }
};

inline constexpr double kWorldSize = 268435456.0;  // 2^28
inline constexpr double kMaxLatitude = 85.05112877980659;  // where the square world ends
inline constexpr double kEarthRadiusMeters = 6378137.0;

// Finite, latitude within ±90 and longitude within ±180.
bool isValid(const Coordinate& coordinate);
// Into [-180, 180).
double wrapLongitude(double longitude);

// Latitudes beyond the square world are clamped to its edge; longitudes wrap.
MapPoint mapPointFor(const Coordinate& coordinate);
// x outside the world wraps around.
Coordinate coordinateFor(const MapPoint& point);

double mapPointsPerMeterAtLatitude(double latitude);
// Great-circle distance on the projection's sphere.
double metersBetween(const Coordinate& a, const Coordinate& b);

}  // namespace qv::geo
