#include "app/design/GridPicture.h"

#include <QPaintEngine>
#include <cmath>

namespace qv::design {

bool drawsOnWholePixels(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QTransform& transform = painter.deviceTransform();
    return engine && engine->type() == QPaintEngine::Raster && transform.type() <= QTransform::TxTranslate &&
           transform.dx() == std::floor(transform.dx()) && transform.dy() == std::floor(transform.dy());
}

std::optional<QRect> gridBox(const QPainter& painter, const QRectF& bounds) {
    if (!drawsOnWholePixels(painter) || bounds.isEmpty()) return std::nullopt;
    // A pixel more on each side for the smoothed edges.
    return bounds.toAlignedRect().adjusted(-1, -1, 1, 1);
}

QImage gridPicture(const QRect& box, QPainter::RenderHints hints, const std::function<void(QPainter&)>& paint) {
    QImage picture(box.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(hints);
    painter.translate(-box.topLeft());
    paint(painter);
    return picture;
}

}  // namespace qv::design
