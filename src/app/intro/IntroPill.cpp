#include "app/intro/IntroPill.h"

#include <QPainter>

#include "app/design/Icons.h"
#include "app/design/intro/IntroColors.h"
#include "app/design/intro/IntroType.h"

namespace qv::app::pages {

namespace {
constexpr int kHeight = 44;
constexpr double kFillOpacity = 0.1;
constexpr double kDisabledOpacity = 0.6;
constexpr qreal kPillGap = 6;
}  // namespace

IntroPill::IntroPill(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    design::repaintOnAppearanceChange(this);
}

void IntroPill::setContent(const QString& symbol, const QString& text) {
    symbol_ = symbol;
    setText(text);
    setAccessibleName(text);
    update();
}

QSize IntroPill::sizeHint() const { return {200, kHeight}; }

void IntroPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(kDisabledOpacity);
    QColor accent = design::intro::accent();
    QColor fill = accent;
    fill.setAlphaF(accent.alphaF() * kFillOpacity * (isDown() ? 1.8 : 1.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const QRectF box(rect());
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const design::TextStyle style = design::intro::style(design::intro::Text::pill);
    const QFontMetricsF metrics(style.font);
    const qreal side = design::Icons::sideForFontSize(style.font.pointSizeF());
    const qreal total = side + kPillGap + metrics.horizontalAdvance(text());
    const qreal left = box.center().x() - total / 2;
    design::Icons::paint(painter, QRectF(left, box.center().y() - side / 2, side, side), symbol_, accent);
    painter.setFont(style.font);
    painter.setPen(accent);
    painter.drawText(QRectF(left + side + kPillGap, box.top(), total, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
}

}  // namespace qv::app::pages
