#include "app/kit/Chips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/design/FocusRing.h"
#include "app/design/Motion.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"

namespace qv::design {
namespace {

constexpr qreal kHeight = 29;
constexpr qreal kPadding = 13;
constexpr qreal kSpacing = 5;
constexpr qreal kTintDot = 7;
constexpr qreal kBorder = 1;
constexpr int kSelectionMs = 140;

design::ChromeText chipText(bool on) {
    return {
        design::type::kNote, on ? QFont::Medium : QFont::Normal, on ? QFont::DemiBold : QFont::Medium, 0, 0.06, false,
        std::nullopt};
}

design::Color borderColor() { return design::hairline(); }

}  // namespace

QVChip::QVChip(const QString& text, bool on, std::optional<design::Color> tint, std::function<void()> action,
               QWidget* parent)
    : QAbstractButton(parent), on_(on), tint_(std::move(tint)), action_(std::move(action)), selection_(on ? 1 : 0) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    FocusRing::setRadius(this, -1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    design::repaintOnAppearanceChange(this);
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            [this] { updateGeometry(); });
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action_) action_();
    });
    // A selection change eases whatever the motion settings say, like every control's selection.
    animation_.setDuration(kSelectionMs);
    animation_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        selection_ = value.toReal();
        update();
    });
}

void QVChip::setOn(bool on) {
    if (on == on_) return;
    on_ = on;
    animation_.stop();
    animation_.setStartValue(selection_);
    animation_.setEndValue(on ? 1.0 : 0.0);
    animation_.start();
    updateGeometry();
}

void QVChip::setTint(std::optional<design::Color> tint) {
    tint_ = std::move(tint);
    updateGeometry();
    update();
}

QSize QVChip::sizeHint() const {
    const design::TextStyle style = chipText(on_).resolve();
    qreal width = style.advance(text()) + 2 * kPadding;
    if (tint_) width += kTintDot + kSpacing;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(kHeight)};
}

void QVChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0, (height() - kHeight) / 2, 0, -(height() - kHeight) / 2);
    const qreal t = std::clamp(selection_, 0.0, 1.0);

    QPainterPath capsule;
    capsule.addRoundedRect(area, area.height() / 2, area.height() / 2);
    QColor fill = design::titleInk().resolved();
    fill.setAlphaF(fill.alphaF() * t);
    painter.fillPath(capsule, fill);

    QColor border = borderColor().resolved();
    border.setAlphaF(border.alphaF() * (1 - t));
    if (border.alpha() > 0) {
        const qreal inset = kBorder / 2;
        const QRectF edge = area.adjusted(inset, inset, -inset, -inset);
        painter.setPen(QPen(border, kBorder));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(edge, edge.height() / 2, edge.height() / 2);
    }

    qreal x = area.left() + kPadding;
    if (tint_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint_->resolved());
        painter.drawEllipse(QRectF(x, area.center().y() - kTintDot / 2, kTintDot, kTintDot));
        x += kTintDot + kSpacing;
    }
    const QColor onInk = design::inverseInk().resolved();
    const QColor offInk = design::idleGrey().resolved();
    const design::TextStyle style = chipText(on_).resolve();
    painter.setFont(style.spacedFont());
    painter.setPen(design::motion::mix(onInk, offInk, t));
    painter.drawText(QRectF(x, area.top(), area.right() - x, area.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, style.apply(text()));
}

}  // namespace qv::design
