#include "app/charts/MonotoneCubic.h"

#include <algorithm>
#include <cmath>

namespace qv::design::charts {

std::vector<double> monotoneSlopes(std::span<const QPointF> points) {
    const std::size_t n = points.size();
    std::vector<double> slopes(n, 0.0);
    if (n < 2) return slopes;
    std::vector<double> secants(n - 1, 0.0);
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const double dx = points[k + 1].x() - points[k].x();
        secants[k] = dx > 0 ? (points[k + 1].y() - points[k].y()) / dx : 0;
    }
    slopes[0] = secants[0];
    slopes[n - 1] = secants[n - 2];
    for (std::size_t k = 1; k + 1 < n; ++k)
        slopes[k] = secants[k - 1] * secants[k] > 0 ? (secants[k - 1] + secants[k]) / 2 : 0;
    // Limit the slopes so that each piece stays monotone (a² + b² ≤ 9).
    for (std::size_t k = 0; k + 1 < n; ++k) {
        const double dx = points[k + 1].x() - points[k].x();
        if (secants[k] == 0 || dx <= 0) {
            slopes[k] = 0;
            slopes[k + 1] = 0;
            continue;
        }
        const double a = slopes[k] / secants[k];
        const double b = slopes[k + 1] / secants[k];
        // A slope against the secant (possible at the ends) would leave the interval.
        if (a < 0) slopes[k] = 0;
        if (b < 0) slopes[k + 1] = 0;
        const double length = std::hypot(std::max(a, 0.0), std::max(b, 0.0));
        if (length > 3) {
            const double tau = 3 / length;
            slopes[k] = tau * std::max(a, 0.0) * secants[k];
            slopes[k + 1] = tau * std::max(b, 0.0) * secants[k];
        }
    }
    return slopes;
}

double monotoneValueAt(std::span<const QPointF> points, std::span<const double> slopes, double x) {
    if (points.empty()) return 0;
    if (x <= points.front().x()) return points.front().y();
    if (x >= points.back().x()) return points.back().y();
    const auto after = std::upper_bound(points.begin(), points.end(), x,
                                        [](double value, const QPointF& point) { return value < point.x(); });
    const std::size_t k = static_cast<std::size_t>(after - points.begin()) - 1;
    const double dx = points[k + 1].x() - points[k].x();
    if (dx <= 0) return points[k + 1].y();
    const double t = (x - points[k].x()) / dx;
    const double t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * points[k].y() + (t3 - 2 * t2 + t) * dx * slopes[k] +
           (-2 * t3 + 3 * t2) * points[k + 1].y() + (t3 - t2) * dx * slopes[k + 1];
}

void appendMonotone(QPainterPath& path, std::span<const QPointF> points) {
    if (points.size() < 2) return;
    const std::vector<double> slopes = monotoneSlopes(points);
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const QPointF& from = points[k];
        const QPointF& to = points[k + 1];
        const double third = (to.x() - from.x()) / 3;
        if (third <= 0) {
            path.lineTo(to);
            continue;
        }
        path.cubicTo(QPointF(from.x() + third, from.y() + slopes[k] * third),
                     QPointF(to.x() - third, to.y() - slopes[k + 1] * third), to);
    }
}

QPainterPath monotonePath(std::span<const QPointF> points) {
    QPainterPath path;
    if (points.empty()) return path;
    path.moveTo(points.front());
    appendMonotone(path, points);
    return path;
}

}  // namespace qv::design::charts
