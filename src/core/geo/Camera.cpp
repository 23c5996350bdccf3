#include "core/geo/Camera.h"

#include <algorithm>
#include <cmath>

namespace qv::geo {

namespace {

// The difference a − b taken the short way round the world.
double wrappedDelta(double a, double b) {
    double d = std::fmod(a - b, kWorldSize);
    if (d >= kWorldSize / 2) d -= kWorldSize;
    if (d < -kWorldSize / 2) d += kWorldSize;
    return d;
}

}  // namespace

ViewPoint Viewport::toView(const MapPoint& point) const {
    const double dx = wrappedDelta(point.x, camera_.center.x);
    const double dy = point.y - camera_.center.y;
    return {size_.width / 2 + dx / camera_.scale, size_.height / 2 + dy / camera_.scale};
}

MapPoint Viewport::toMap(const ViewPoint& point) const {
    return {camera_.center.x + (point.x - size_.width / 2) * camera_.scale,
            camera_.center.y + (point.y - size_.height / 2) * camera_.scale};
}

MapRect Viewport::visibleRect() const {
    const double w = size_.width * camera_.scale;
    const double h = size_.height * camera_.scale;
    return {camera_.center.x - w / 2, camera_.center.y - h / 2, w, h};
}

CoordinateRegion Viewport::region() const {
    const MapRect rect = visibleRect();
    const double top = coordinateFor({rect.x, std::max(0.0, rect.y)}).latitude;
    const double bottom = coordinateFor({rect.x, std::min(kWorldSize, rect.maxY())}).latitude;
    return {coordinateFor(camera_.center), {top - bottom, std::min(360.0, rect.width / kWorldSize * 360.0)}};
}

double zoomLevelForScale(double scale) { return std::log2(kWorldSize / (256.0 * scale)); }
double scaleForZoomLevel(double zoom) { return kWorldSize / (256.0 * std::exp2(zoom)); }
double Viewport::zoomLevel() const { return zoomLevelForScale(camera_.scale); }

double maximumScale(const ViewSize& size) { return kWorldSize / std::max(256.0, size.height); }

Camera constrained(Camera camera, const ViewSize& size) {
    if (!std::isfinite(camera.scale) || camera.scale <= 0) camera.scale = maximumScale(size);
    camera.scale = std::clamp(camera.scale, kMinScale, maximumScale(size));
    if (!std::isfinite(camera.center.x)) camera.center.x = kWorldSize / 2;
    if (!std::isfinite(camera.center.y)) camera.center.y = kWorldSize / 2;
    camera.center.x = std::fmod(camera.center.x, kWorldSize);
    if (camera.center.x < 0) camera.center.x += kWorldSize;
    const double halfHeight = size.height * camera.scale / 2;
    if (halfHeight * 2 >= kWorldSize)
        camera.center.y = kWorldSize / 2;
    else
        camera.center.y = std::clamp(camera.center.y, halfHeight, kWorldSize - halfHeight);
    return camera;
}

Camera cameraForRect(const MapRect& rect, const ViewSize& size, const EdgeInsets& insets) {
    const double usableWidth = std::max(1.0, size.width - insets.left - insets.right);
    const double usableHeight = std::max(1.0, size.height - insets.top - insets.bottom);
    const double scale = std::max(rect.width / usableWidth, rect.height / usableHeight);
    Camera camera;
    camera.scale = std::clamp(scale, kMinScale, maximumScale(size));
    // Put the rectangle's centre in the middle of the usable area.
    const double offsetX = insets.left + usableWidth / 2 - size.width / 2;
    const double offsetY = insets.top + usableHeight / 2 - size.height / 2;
    const MapPoint middle = rect.center();
    camera.center = {middle.x - offsetX * camera.scale, middle.y - offsetY * camera.scale};
    return constrained(camera, size);
}

Camera cameraForRegion(const CoordinateRegion& region, const ViewSize& size) {
    const MapPoint center = mapPointFor(region.center);
    const double halfLat = std::abs(region.span.latitudeDelta) / 2;
    const double top = mapPointFor({region.center.latitude + halfLat, region.center.longitude}).y;
    const double bottom = mapPointFor({region.center.latitude - halfLat, region.center.longitude}).y;
    const double width = std::min(360.0, std::abs(region.span.longitudeDelta)) / 360.0 * kWorldSize;
    // The region is centred on its centre coordinate, whose map point is not
    // midway between the edges in y: take the larger half both ways.
    const double height = 2 * std::max(center.y - top, bottom - center.y);
    Camera camera;
    camera.center = center;
    const double scale = std::max(width / std::max(1.0, size.width), height / std::max(1.0, size.height));
    camera.scale = scale;
    return constrained(camera, size);
}

std::optional<MapRect> boundingRect(std::span<const Coordinate> coordinates) {
    std::vector<double> longitudes;
    double minY = 0, maxY = 0;
    bool any = false;
    for (const Coordinate& c : coordinates) {
        if (!isValid(c)) continue;
        const MapPoint p = mapPointFor(c);
        if (!any) {
            minY = maxY = p.y;
            any = true;
        }
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        longitudes.push_back(wrapLongitude(c.longitude));
    }
    if (!any) return std::nullopt;
    std::sort(longitudes.begin(), longitudes.end());
    // The widest empty gap between neighbouring longitudes (the wrap gap
    // included) is what the rectangle leaves out.
    double west = longitudes.front();
    double east = longitudes.back();
    double widestGap = longitudes.front() + 360.0 - longitudes.back();
    for (std::size_t i = 0; i + 1 < longitudes.size(); ++i) {
        const double gap = longitudes[i + 1] - longitudes[i];
        if (gap > widestGap) {
            widestGap = gap;
            west = longitudes[i + 1];
            east = longitudes[i] + 360.0;
        }
    }
    const double x = (west + 180.0) / 360.0 * kWorldSize;
    const double width = (east - west) / 360.0 * kWorldSize;
    return MapRect{x, minY, width, maxY - minY};
}

MapRect withMinimumSpan(MapRect rect, double minimumMeters) {
    const MapPoint middle = rect.center();
    const double minimum = minimumMeters * mapPointsPerMeterAtLatitude(coordinateFor(middle).latitude);
    rect.width = std::max(rect.width, minimum);
    rect.height = std::max(rect.height, minimum);
    rect.x = middle.x - rect.width / 2;
    rect.y = middle.y - rect.height / 2;
    return rect;
}

std::optional<Camera> fitCoordinates(std::span<const Coordinate> coordinates, const ViewSize& size,
                                     const EdgeInsets& padding, double minimumMeters) {
    const std::optional<MapRect> rect = boundingRect(coordinates);
    if (!rect) return std::nullopt;
    return cameraForRect(withMinimumSpan(*rect, minimumMeters), size, padding);
}

Camera panned(const Camera& camera, double dx, double dy) {
    Camera moved = camera;
    moved.center.x -= dx * camera.scale;
    moved.center.y -= dy * camera.scale;
    return moved;
}

Camera zoomed(const Camera& camera, const ViewSize& size, double factor, const ViewPoint& anchor) {
    if (!(factor > 0) || !std::isfinite(factor)) return camera;
    const Viewport before(camera, size);
    const MapPoint under = before.toMap(anchor);
    Camera result = camera;
    result.scale = std::clamp(camera.scale / factor, kMinScale, maximumScale(size));
    result.center.x = under.x - (anchor.x - size.width / 2) * result.scale;
    result.center.y = under.y - (anchor.y - size.height / 2) * result.scale;
    return result;
}

double pixelsApart(const Camera& a, const Camera& b, const ViewSize& size, double pixelRatio) {
    // Where b puts what a shows at each corner of the view.
    const Viewport from(a, size);
    const Viewport to(b, size);
    double farthest = 0;
    for (const ViewPoint corner :
         {ViewPoint{0, 0}, ViewPoint{size.width, 0}, ViewPoint{0, size.height}, ViewPoint{size.width, size.height}}) {
        const MapPoint shown = from.toMap(corner);
        const ViewPoint moved = to.toView(shown);
        farthest = std::max(farthest, std::hypot(moved.x - corner.x, moved.y - corner.y));
    }
    return farthest * pixelRatio;
}

std::vector<ViewPoint> projectPath(const Viewport& viewport, std::span<const Coordinate> coordinates) {
    std::vector<ViewPoint> points;
    points.reserve(coordinates.size());
    const double scale = viewport.camera().scale;
    MapPoint previous;
    for (const Coordinate& c : coordinates) {
        if (!isValid(c)) continue;
        const MapPoint p = mapPointFor(c);
        if (points.empty()) {
            points.push_back(viewport.toView(p));
        } else {
            const double dx = wrappedDelta(p.x, previous.x);
            const ViewPoint& last = points.back();
            points.push_back({last.x + dx / scale, last.y + (p.y - previous.y) / scale});
        }
        previous = p;
    }
    return points;
}

}  // namespace qv::geo
