#include "core/geo/SteadyFit.h"

#include <cmath>

namespace qv::geo {

namespace {

// Rounding in the logarithm must not cost a whole step.
constexpr double kLevelSlack = 1e-9;
// A rectangle fitted exactly to the padding lies on it.
constexpr double kEdgeSlack = 1e-6;

}  // namespace

double scaleOnZoomStep(double scale, double step) {
    if (!(scale > 0) || !std::isfinite(scale) || !(step > 0)) return scale;
    return scaleForZoomLevel(std::floor(zoomLevelForScale(scale) / step + kLevelSlack) * step);
}

bool rectInView(const MapRect& rect, const Camera& camera, const ViewSize& size, const EdgeInsets& padding) {
    const ViewPoint middle = Viewport(camera, size).toView(rect.center());
    const double halfWidth = rect.width / 2 / camera.scale;
    const double halfHeight = rect.height / 2 / camera.scale;
    return middle.x - halfWidth >= padding.left - kEdgeSlack &&
           middle.x + halfWidth <= size.width - padding.right + kEdgeSlack &&
           middle.y - halfHeight >= padding.top - kEdgeSlack &&
           middle.y + halfHeight <= size.height - padding.bottom + kEdgeSlack;
}

std::optional<Camera> steadyFit(std::span<const Coordinate> coordinates, const ViewSize& size,
                                const EdgeInsets& padding, double minimumMeters, const std::optional<Camera>& held,
                                double step) {
    const std::optional<MapRect> bounds = boundingRect(coordinates);
    if (!bounds) return std::nullopt;
    const MapRect rect = withMinimumSpan(*bounds, minimumMeters);
    Camera stepped = cameraForRect(rect, size, padding);
    stepped.scale = scaleOnZoomStep(stepped.scale, step);
    if (held && held->scale <= stepped.scale * (1 + kLevelSlack) && rectInView(rect, *held, size, padding)) return held;
    // Centred in the usable area, as `cameraForRect` puts it.
    const MapPoint middle = rect.center();
    stepped.center = {middle.x - (padding.left - padding.right) / 2 * stepped.scale,
                      middle.y - (padding.top - padding.bottom) / 2 * stepped.scale};
    return constrained(stepped, size);
}

}  // namespace qv::geo
