#include "app/intro/IntroButton.h"

#include <QPainter>
#include <QPainterPath>

#include "app/design/FocusRing.h"
#include "app/design/Icons.h"
#include "app/design/intro/IntroColors.h"
#include "app/design/intro/IntroType.h"

namespace qv::app::pages {

namespace {
constexpr int kButtonHeight = 46;
constexpr int kBarHeight = 44;
constexpr int kSkipPad = 14;
constexpr int kSymbolBox = 44;
constexpr int kButtonMinimum = 46;
constexpr qreal kBorder = 1;

using design::intro::Text;
}  // namespace

IntroButton::IntroButton(Kind kind, const QString& text, QWidget* parent) : QAbstractButton(parent), kind_(kind) {
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    design::FocusRing::setRadius(this, design::intro::buttonRadius(design::currentAppearance()));
    design::repaintOnAppearanceChange(this);
}

void IntroButton::setSymbol(const QString& symbol) {
    symbol_ = symbol;
    update();
}

void IntroButton::setOpacity(double opacity) {
    opacity_ = opacity;
    setAttribute(Qt::WA_TransparentForMouseEvents, opacity <= 0);
    update();
}

QSize IntroButton::sizeHint() const {
    switch (kind_) {
        case Kind::plain: {
            const QFontMetrics metrics(design::intro::style(Text::skip).font);
            return {metrics.horizontalAdvance(text()) + 2 * kSkipPad, kBarHeight};
        }
        case Kind::symbol:
            return {kSymbolBox, kSymbolBox};
        default: {
            if (!symbol_.isEmpty()) return {kButtonHeight, kButtonHeight};
            const QFontMetrics metrics(design::intro::style(Text::button).font);
            return {std::max(kButtonMinimum, metrics.horizontalAdvance(text()) + 2 * kSkipPad), kButtonHeight};
        }
    }
}

void IntroButton::paintEvent(QPaintEvent*) {
    if (opacity_ <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity_ * (isDown() ? 0.8 : 1.0));
    const design::Appearance appearance = design::currentAppearance();
    const qreal radius = design::intro::buttonRadius(appearance);
    const QRectF box = QRectF(rect());
    QColor ink = design::intro::ink();
    switch (kind_) {
        case Kind::filled:
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(design::intro::ink()));
            painter.drawRoundedRect(box, radius, radius);
            ink = design::intro::paper();
            break;
        case Kind::outlined: {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(design::intro::card()));
            painter.drawRoundedRect(box, radius, radius);
            painter.setPen(QPen(QColor(design::intro::hairline()), kBorder));
            painter.setBrush(Qt::NoBrush);
            const qreal half = kBorder / 2;
            painter.drawRoundedRect(box.adjusted(half, half, -half, -half), radius - half, radius - half);
            if (symbol_.isEmpty()) ink = design::intro::accent();
            break;
        }
        case Kind::plain:
        case Kind::symbol:
            ink = design::intro::muted();
            break;
    }
    if (!symbol_.isEmpty()) {
        const qreal side = design::Icons::sideForFontSize(design::intro::symbol::kSound);
        design::Icons::paint(painter, QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), symbol_,
                             ink);
        return;
    }
    const design::TextStyle style = design::intro::style(kind_ == Kind::plain ? Text::skip : Text::button);
    painter.setFont(style.spacedFont());
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, style.apply(text()));
}

}  // namespace qv::app::pages
