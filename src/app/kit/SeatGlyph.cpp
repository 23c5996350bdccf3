#include "app/kit/SeatGlyph.h"

#include <QPainter>

namespace qv::design {

SeatGlyph::SeatGlyph(QWidget* parent) : QWidget(parent), color_(palette().color(QPalette::WindowText)) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void SeatGlyph::setColor(const QColor& color) {
    color_ = color;
    update();
}

void SeatGlyph::paint(QPainter& painter, qreal width, const QColor& color) {
    const qreal u = unit(width);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, lineWidth(width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(7 * u, 3.5 * u, 8 * u, 10.5 * u), 2.6 * u, 2.6 * u);
    painter.drawRoundedRect(QRectF(5.5 * u, 14.5 * u, 13 * u, 6 * u), 2.4 * u, 2.4 * u);
    painter.restore();
}

void SeatGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, width(), color_);
}

}  // namespace qv::design
