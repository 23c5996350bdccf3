#include "app/automations/RowDrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "app/design/Palette.h"

namespace qv::app::pages {

std::size_t dropSlot(const std::vector<int>& edges, int y) {
    if (edges.size() < 2) return 0;
    for (std::size_t row = 0; row + 1 < edges.size(); ++row)
        if (y < (edges[row] + edges[row + 1]) / 2) return row;
    return edges.size() - 1;
}

std::size_t movedIndex(std::size_t from, std::size_t slot) { return slot > from ? slot - 1 : slot; }

RowDragGrip::RowDragGrip(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::OpenHandCursor);
    setAccessibleName(QStringLiteral("Drag to reorder"));
    setToolTip(QStringLiteral("Drag to change the order"));
}

QSize RowDragGrip::sizeHint() const { return {18, 27}; }

void RowDragGrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(design::idleGrey().resolved(), 1.5, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    const QPointF centre = QRectF(rect()).center();
    for (int line = -1; line <= 1; ++line)
        painter.drawLine(QPointF(centre.x() - 5, centre.y() + line * 4),
                         QPointF(centre.x() + 5, centre.y() + line * 4));
}

void RowDragGrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = true;
    dragging_ = false;
    pressedAt_ = event->globalPosition().toPoint();
    setCursor(Qt::ClosedHandCursor);
}

void RowDragGrip::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    const QPoint at = event->globalPosition().toPoint();
    if (!dragging_ && (at - pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
    dragging_ = true;
    emit dragMoved(at);
}

void RowDragGrip::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_) return;
    pressed_ = false;
    setCursor(Qt::OpenHandCursor);
    if (!dragging_) return;
    dragging_ = false;
    emit dropped(event->globalPosition().toPoint());
}

}  // namespace qv::app::pages
