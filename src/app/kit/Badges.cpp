#include "app/kit/Badges.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"

namespace qv::design {
namespace {

constexpr qreal kHeight = 24;
constexpr qreal kBadgesPadding = 10;
constexpr qreal kSpacing = design::spacing::kSnug;
constexpr qreal kDot = 5;
constexpr qreal kBadgesRadius = 6;
constexpr design::ChromeText kBadgeText{design::type::kFootnote, QFont::Medium, QFont::DemiBold, 0, 0.08, true, 10};

}  // namespace

QVBadge::QVBadge(const QString& text, QVTone tone, bool dot, QWidget* parent)
    : QWidget(parent), text_(text), tone_(tone), dot_(dot) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    design::repaintOnAppearanceChange(this);
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            [this] { updateGeometry(); });
}

void QVBadge::setText(const QString& text) {
    text_ = text;
    updateGeometry();
    update();
}

void QVBadge::setTone(QVTone tone) {
    tone_ = tone;
    update();
}

void QVBadge::setDot(bool dot) {
    dot_ = dot;
    updateGeometry();
    update();
}

QSize QVBadge::sizeHint() const {
    const design::TextStyle style = kBadgeText.resolve();
    qreal width = style.advance(text_) + 2 * kBadgesPadding;
    if (dot_) width += kDot + kSpacing;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(kHeight)};
}

void QVBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0, (height() - kHeight) / 2, 0, -(height() - kHeight) / 2);

    QPainterPath well;
    well.addRoundedRect(area, kBadgesRadius, kBadgesRadius);
    painter.fillPath(well, design::wellFill().resolved());

    const QColor ink = toneTextColor(tone_).resolved();
    qreal x = area.left() + kBadgesPadding;
    if (dot_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QRectF(x, area.center().y() - kDot / 2, kDot, kDot));
        x += kDot + kSpacing;
    }
    const design::TextStyle style = kBadgeText.resolve();
    painter.setFont(style.spacedFont());
    painter.setPen(ink);
    painter.drawText(QRectF(x, area.top(), area.right() - x, area.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, style.apply(text_));
}

}  // namespace qv::design
