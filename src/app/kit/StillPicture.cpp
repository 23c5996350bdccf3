#include "app/kit/StillPicture.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv::design {

std::optional<StillPlace> stillPlace(QPainter& painter, const QRectF& area) {
    if (!painter.device()) return std::nullopt;
    // The device transform holds the widget's place in its window too.
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QTransform& device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() != ratio || device.m22() != ratio) return std::nullopt;
    const QPointF corner = device.map(area.topLeft());
    const QPointF whole(std::floor(corner.x()), std::floor(corner.y()));
    StillPlace place;
    place.phase = corner - whole;
    place.ratio = ratio;
    place.pixels = QSize(int(std::ceil(area.width() * ratio + place.phase.x())),
                         int(std::ceil(area.height() * ratio + place.phase.y())))
                       .expandedTo(QSize(1, 1));
    place.at = device.inverted().map(whole);
    return place;
}

QImage drawStill(const StillPlace& place, const QRectF& area, const std::function<void(QPainter&)>& paint) {
    QImage picture(place.pixels, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(place.ratio);
    picture.fill(Qt::transparent);
    QPainter layer(&picture);
    layer.setRenderHint(QPainter::Antialiasing);
    layer.translate(place.phase / place.ratio - area.topLeft());
    paint(layer);
    return picture;
}

QRectF arcStrokeBounds(const QRectF& circle, double fromDegrees, double toDegrees, double width) {
    const double from = std::min(fromDegrees, toDegrees), to = std::max(fromDegrees, toDegrees);
    const QPointF centre = circle.center();
    const double rx = circle.width() / 2, ry = circle.height() / 2;
    const auto at = [&](double degrees) {
        const double radians = degrees * std::numbers::pi / 180;
        return QPointF(centre.x() + rx * std::cos(radians), centre.y() + ry * std::sin(radians));
    };
    QRectF bounds(at(from), at(to));
    bounds = bounds.normalized();
    // The circle's extremes (right, bottom, left, top) that the arc passes.
    for (double extreme = std::ceil(from / 90) * 90; extreme <= to; extreme += 90) {
        const QPointF point = at(extreme);
        bounds.setLeft(std::min(bounds.left(), point.x()));
        bounds.setRight(std::max(bounds.right(), point.x()));
        bounds.setTop(std::min(bounds.top(), point.y()));
        bounds.setBottom(std::max(bounds.bottom(), point.y()));
    }
    const double half = width / 2;
    return bounds.adjusted(-half, -half, half, half);
}

}  // namespace qv::design
