#include "app/intro/IntroMapShapes.h"

#include <QLineF>
#include <algorithm>
#include <array>

namespace qv::app::pages {

namespace {
constexpr std::array<double, 4> kMinorRows{0.09, 0.34, 0.64, 0.92};
constexpr std::array<double, 6> kMinorColumns{0.13, 0.22, 0.48, 0.62, 0.76, 0.88};
constexpr std::array<double, 3> kMainRows{0.19, 0.5, 0.78};
constexpr std::array<double, 1> kMainColumns{0.35};
constexpr QPointF kDiagonalFrom{0.26, 0.59};
constexpr QPointF kDiagonalTo{0.76, 0.09};
constexpr std::array<QPointF, 5> kRoute{QPointF{0.13, 0.78}, QPointF{0.35, 0.78}, QPointF{0.35, 0.5},
                                        QPointF{0.66, 0.19}, QPointF{0.88, 0.19}};
constexpr double kEndShownAfter = 0.92;

QPointF at(const QRectF& r, QPointF unit) { return {r.left() + unit.x() * r.width(), r.top() + unit.y() * r.height()}; }

template <std::size_t N, std::size_t M>
void addGrid(QPainterPath& path, const QRectF& r, const std::array<double, N>& rows,
             const std::array<double, M>& columns) {
    for (double f : rows) {
        path.moveTo(r.left(), r.top() + f * r.height());
        path.lineTo(r.right(), r.top() + f * r.height());
    }
    for (double f : columns) {
        path.moveTo(r.left() + f * r.width(), r.top());
        path.lineTo(r.left() + f * r.width(), r.bottom());
    }
}
}  // namespace

QPainterPath introStreets(bool arterial, const QRectF& rect) {
    QPainterPath path;
    if (!arterial) {
        addGrid(path, rect, kMinorRows, kMinorColumns);
        return path;
    }
    addGrid(path, rect, kMainRows, kMainColumns);
    path.moveTo(at(rect, kDiagonalFrom));
    path.lineTo(at(rect, kDiagonalTo));
    return path;
}

std::vector<QPointF> introRoutePoints(const QRectF& rect) {
    std::vector<QPointF> points;
    for (const QPointF& unit : kRoute) points.push_back(at(rect, unit));
    return points;
}

QPainterPath introRoute(const QRectF& rect, double drawn) {
    const auto points = introRoutePoints(rect);
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += QLineF(points[i - 1], points[i]).length();
    double left = std::clamp(drawn, 0.0, 1.0) * total;
    QPainterPath path(points.front());
    for (std::size_t i = 1; i < points.size() && left > 0; ++i) {
        const QLineF leg(points[i - 1], points[i]);
        if (leg.length() <= left) {
            path.lineTo(points[i]);
            left -= leg.length();
        } else {
            path.lineTo(leg.pointAt(left / leg.length()));
            left = 0;
        }
    }
    return path;
}

bool introRouteEndShown(double drawn) { return drawn > kEndShownAfter; }

}  // namespace qv::app::pages
