#include "app/access/TapRow.h"

#include <QHBoxLayout>
#include <QPainter>

#include "app/design/Palette.h"

namespace qv::app::pages::access {

TapRow::TapRow(QWidget* parent) : QAbstractButton(parent) {
    line_ = new QHBoxLayout(this);
    line_->setContentsMargins(0, 1, 0, 1);
    line_->setSpacing(6);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize TapRow::sizeHint() const { return line_->sizeHint(); }

void TapRow::paintEvent(QPaintEvent*) {
    if (!isDown()) return;
    QPainter painter(this);
    painter.fillRect(rect(), design::pressedFill().resolved());
}

}  // namespace qv::app::pages::access
