#include "app/design/TextLink.h"

#include <QPainter>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"

namespace qv::design {

TextLink::TextLink(const QString& text, qreal size, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), size_(size) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (action) connect(this, &QAbstractButton::clicked, this, std::move(action));
}

QFont TextLink::font() const { return themedFont(FontDesign::Default, size_, QFont::DemiBold); }

QSize TextLink::sizeHint() const {
    const QFontMetricsF metrics(font());
    return QSizeF(metrics.horizontalAdvance(text()) + 4, metrics.height() + 6).toSize();
}

void TextLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont face = font();
    face.setUnderline(hovering_ || hasFocus());
    painter.setFont(face);
    painter.setPen(accent(isDown() ? 0.6 : 1.0).resolved());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void TextLink::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TextLink::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace qv::design
