#pragma once
// A camera for a set that grows page by page (a period's routes as they
// load). Every change of scale or centre redraws each line of the set, so
// the fit
// - holds its camera while the set still lies in the view less the padding;
// - when the set escapes it, fits it on the closest whole or half zoom
//   level that holds it, centred on it, rather than exactly: the room left
//   over takes most later pages without another move, and a growing set
//   zooms out a half level at a time (or moves over, when it grew to one
//   side but still fits that level).
// A set that would look small in the held camera (its own fit lies on a
// closer level: another period, fewer drives) is fitted again.
//
//   +-------------------------------+  view, at a half zoom level
//   |  padding                      |
//   |   +-----------------------+   |
//   |   |  [first pages]        |   |  later pages inside: camera held
//   |   |        [later page]   |   |
//   |   +-----------------------+   |
//   +-------------------------------+  a page past the padding: refit

#include <optional>
#include <span>

#include "core/geo/Camera.h"

namespace qv::geo {

// Whole and half web-map zoom levels.
inline constexpr double kFitZoomStep = 0.5;

// The scale of the closest zoom level, a multiple of `step`, that is not
// closer than `scale` (a scale on a level stays).
double scaleOnZoomStep(double scale, double step = kFitZoomStep);

// Whether the rectangle lies in the camera's view less the padding (x the
// short way round the world).
bool rectInView(const MapRect& rect, const Camera& camera, const ViewSize& size, const EdgeInsets& padding);

// The camera for the coordinates: `held` while they fit in it and it is not
// a zoom step wider than they need, else their fit on a zoom step. Nothing
// when no coordinate is valid.
std::optional<Camera> steadyFit(std::span<const Coordinate> coordinates, const ViewSize& size,
                                const EdgeInsets& padding, double minimumMeters, const std::optional<Camera>& held,
                                double step = kFitZoomStep);

}  // namespace qv::geo
