#pragma once
// A soft shadow under a rounded rectangle: the shape filled in the shadow's
// colour, blurred by the radius and moved by the offset. The blurred picture
// is made once per size and kept, as cards repaint on every keystroke.
//
//      ┌──────────┐
//     ░│  shape   │░     the shadow reaches `blur` beyond the shape,
//     ░└──────────┘░     moved by `offset`
//      ░░░░░░░░░░░░

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace qv::design {

struct SoftShadow {
    QColor color;
    qreal blur = 0;
    QPointF offset;

    // The rectangle the shadow of `shape` paints into.
    QRectF bounds(const QRectF& shape) const;
    void paint(QPainter& painter, const QRectF& shape, qreal radius) const;
    // The blurred picture of a shape of `size` (tests).
    QImage picture(const QSizeF& size, qreal radius) const;
};

}  // namespace qv::design
