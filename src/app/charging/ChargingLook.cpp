#include "app/charging/ChargingLook.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace qv::app::pages {

design::StyledLabel* chargeLabel(const QString& text, qreal size, QFont::Weight weight,
                                 std::function<design::Color()> color, QWidget* parent) {
    return design::plainTextLabel(text, size, weight, std::move(color), parent);
}

SessionRow::SessionRow(Fields fields, QWidget* parent) : LogRow(std::move(fields), parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void SessionRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    LogRow::mouseReleaseEvent(event);
}

void SessionRow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit clicked();
        return;
    }
    LogRow::keyPressEvent(event);
}

}  // namespace qv::app::pages
