#include "app/intro/IntroPanel.h"

#include <QPainter>

#include "app/design/TextStyles.h"
#include "app/design/intro/IntroColors.h"

namespace qv::app::pages {

IntroPanel::IntroPanel(qreal radius, bool bordered, QWidget* parent)
    : QWidget(parent), radius_(radius), bordered_(bordered) {
    design::repaintOnAppearanceChange(this);
}

void IntroPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(design::intro::card()));
    painter.drawRoundedRect(box, radius_, radius_);
    if (!bordered_) return;
    painter.setPen(QPen(QColor(design::intro::hairline()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius_ - 0.5, radius_ - 0.5);
}

}  // namespace qv::app::pages
