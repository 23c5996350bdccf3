#pragma once
// The one smooth interpolation of every chart: a monotone cubic (Fritsch and
// Carlson). Between two neighbouring points the curve runs only up or only
// down, so it never overshoots its data: a state of charge never draws above
// 100 %, a flat stretch stays flat.

#include <QPainterPath>
#include <QPointF>
#include <span>
#include <vector>

namespace qv::design::charts {

// The slope at each point (x ascending; points of equal x get slope 0).
std::vector<double> monotoneSlopes(std::span<const QPointF> points);

// The curve's y at x, for x between the first and the last point; the
// points' own y at and outside the ends.
double monotoneValueAt(std::span<const QPointF> points, std::span<const double> slopes, double x);

// The curve as a painter path through the points: cubic pieces whose
// control points sit a third of the way along each interval.
QPainterPath monotonePath(std::span<const QPointF> points);
// The same pieces appended to a path that already stands at points[0].
void appendMonotone(QPainterPath& path, std::span<const QPointF> points);

}  // namespace qv::design::charts
