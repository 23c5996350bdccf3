#include "app/design/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace qv::design {
namespace {
constexpr qreal kSparkleWaist = 0.16;  // of the half size
}

void paintTintedIcon(QPainter& painter, const QIcon& icon, const QRectF& rect, const QColor& ink) {
    if (icon.isNull() || rect.isEmpty()) return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize side(static_cast<int>(std::ceil(rect.width() * ratio)),
                     static_cast<int>(std::ceil(rect.height() * ratio)));
    QPixmap shape = icon.pixmap(side);
    if (shape.isNull()) return;
    QPixmap tinted(shape.size());
    tinted.fill(Qt::transparent);
    {
        QPainter tint(&tinted);
        tint.drawPixmap(0, 0, shape);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), ink);
    }
    const QSizeF drawn = QSizeF(tinted.size()) / ratio;
    const QRectF target(rect.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
    painter.drawPixmap(target, tinted, QRectF(tinted.rect()));
}

void paintSparkle(QPainter& painter, const QRectF& rect, const QColor& ink) {
    const QPointF c = rect.center();
    const qreal rx = rect.width() / 2, ry = rect.height() / 2;
    const qreal wx = rx * kSparkleWaist, wy = ry * kSparkleWaist;
    QPainterPath star;
    star.moveTo(c.x(), c.y() - ry);
    star.quadTo(c.x() + wx, c.y() - wy, c.x() + rx, c.y());
    star.quadTo(c.x() + wx, c.y() + wy, c.x(), c.y() + ry);
    star.quadTo(c.x() - wx, c.y() + wy, c.x() - rx, c.y());
    star.quadTo(c.x() - wx, c.y() - wy, c.x(), c.y() - ry);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(star);
    painter.restore();
}

}  // namespace qv::design
