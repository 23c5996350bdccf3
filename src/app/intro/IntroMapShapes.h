#pragma once
// The sample map of the alerts page, as paths over any rectangle: a grid of
// minor and main streets (fractions of the rectangle) and a route along the
// main streets from a start on the left to an end on the right.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <vector>

namespace qv::app::pages {

// Each street is its own subpath (a move and one line).
QPainterPath introStreets(bool arterial, const QRectF& rect);
// The route's five points in the rectangle.
std::vector<QPointF> introRoutePoints(const QRectF& rect);
// The route from its start to the share `drawn` (0 … 1) of its length, open.
QPainterPath introRoute(const QRectF& rect, double drawn = 1);
// The end dot shows once the route is nearly drawn.
bool introRouteEndShown(double drawn);

}  // namespace qv::app::pages
