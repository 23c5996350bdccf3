#pragma once
// Where a map view looks: the map point at the centre of the view and the
// scale in map points per view point. The maths of fitting, panning and
// zooming live here so that views only draw what these functions computed.
//
//      view (points)                    world (map points, 2^28 square)
//   +-----------------+              +----------------------------------+
//   |    top inset    |              |        visibleRect               |
//   |  +-----------+  |   x scale    |      +---------+                 |
//   |  |  usable   |  |  -------->   |      |  center |                 |
//   |  +-----------+  |              |      +---------+                 |
//   |  bottom inset   |              |                                  |
//   +-----------------+              +----------------------------------+
// The world repeats east and west; a view point maps to the copy nearest to
// the camera, so routes across the antimeridian stay in one piece.

#include <optional>
#include <span>
#include <vector>

#include "core/geo/Mercator.h"

namespace qv::geo {

struct ViewPoint {
    double x = 0;
    double y = 0;
};

struct ViewSize {
    double width = 0;
    double height = 0;
    bool isEmpty() const { return !(width > 0 && height > 0); }
};

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
};

struct Camera {
    MapPoint center{kWorldSize / 2, kWorldSize / 2};
    double scale = kWorldSize / 256;  // map points per view point
    bool operator==(const Camera&) const = default;
};

// Closest zoom: about 1 m per view point, street level with room to spare.
inline constexpr double kMinScale = 0.5;

class Viewport {
public:
    Viewport() = default;
    Viewport(Camera camera, ViewSize size) : camera_(camera), size_(size) {}

    const Camera& camera() const { return camera_; }
    const ViewSize& size() const { return size_; }

    // The copy of the point nearest to the camera's centre.
    ViewPoint toView(const MapPoint& point) const;
    ViewPoint toView(const Coordinate& coordinate) const { return toView(mapPointFor(coordinate)); }
    // Unwrapped: x may lie outside the world.
    MapPoint toMap(const ViewPoint& point) const;
    Coordinate coordinateAt(const ViewPoint& point) const { return coordinateFor(toMap(point)); }

    MapRect visibleRect() const;
    // The region shown, as a coordinate centre and spans.
    CoordinateRegion region() const;
    // Fractional web-map zoom level (0: the world in one 256-point tile).
    double zoomLevel() const;

private:
    Camera camera_;
    ViewSize size_;
};

// Fractional web-map zoom level of a scale (0: the world in one 256-point
// tile), and back.
double zoomLevelForScale(double scale);
double scaleForZoomLevel(double zoom);

// The most zoomed-out scale for a view: the world fills its height.
double maximumScale(const ViewSize& size);
// Scale within limits, x wrapped into the world, y kept so that the view does
// not leave the world vertically while it can avoid it.
Camera constrained(Camera camera, const ViewSize& size);

// How far apart two cameras put what the view shows, in device pixels: the
// farthest any point of the view moves from one to the other (a pan moves
// every point alike, a zoom the corners most).
double pixelsApart(const Camera& a, const Camera& b, const ViewSize& size, double pixelRatio);

// The camera that shows the whole rectangle inside the view less the insets,
// with the rectangle centred in that usable area.
Camera cameraForRect(const MapRect& rect, const ViewSize& size, const EdgeInsets& insets = {});
// The camera centred on the region's centre that shows all of its spans.
Camera cameraForRegion(const CoordinateRegion& region, const ViewSize& size);

// The smallest rectangle around the coordinates, taking the shorter way
// round the globe (so a set on both sides of the antimeridian stays narrow).
// Invalid coordinates are skipped; none left gives nothing. The rectangle's
// x may extend past the world's eastern edge.
std::optional<MapRect> boundingRect(std::span<const Coordinate> coordinates);
// A rectangle grown on each axis to at least `minimumMeters` (measured at its
// centre's latitude), around the same centre.
MapRect withMinimumSpan(MapRect rect, double minimumMeters);
// Fits the coordinates with padding; a single point (or a tiny set) shows
// `minimumMeters` around it. Nothing when no coordinate is valid.
std::optional<Camera> fitCoordinates(std::span<const Coordinate> coordinates, const ViewSize& size,
                                     const EdgeInsets& padding, double minimumMeters);

// Dragging the content by (dx, dy) view points.
Camera panned(const Camera& camera, double dx, double dy);
// Zooming by `factor` (above 1 zooms in) with the map point under `anchor`
// staying under it.
Camera zoomed(const Camera& camera, const ViewSize& size, double factor, const ViewPoint& anchor);

// The coordinates in view points, each point continuing from the previous
// one the short way round, so a line across the antimeridian is not drawn
// around the world. Invalid coordinates are skipped.
std::vector<ViewPoint> projectPath(const Viewport& viewport, std::span<const Coordinate> coordinates);

}  // namespace qv::geo
