#include "app/design/NavRow.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/design/FocusRing.h"
#include "app/design/Glyphs.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TextMeasure.h"

namespace qv::design {
namespace {
constexpr qreal kPadX = 10;
constexpr qreal kPadY = 9;
constexpr qreal kCompactPadY = 5;
constexpr qreal kSpacing = 11;
constexpr qreal kSymbolWidth = 17;
constexpr qreal kSymbolSize = 13;
constexpr qreal kSpaceTitleSize = 13.5;
constexpr qreal kTitleSize = 11.5;
constexpr qreal kTitleEm = 0.07;
constexpr qreal kBadgeSize = 10.5;
constexpr qreal kBadgePad = 5;
constexpr qreal kBadgeMinimum = 18;
constexpr qreal kBadgeInset = 4;  // the least room above and below a badge
constexpr qreal kSpaceRadius = 9;
constexpr qreal kArtRadius = 7;
constexpr qreal kStandardRadius = 11;
constexpr QSizeF kMarker{2, 16};
constexpr qreal kMarkerInset = 1;

struct RowColors {
    QColor fill;
    QColor ink;
};

RowColors rowColors(bool selected, Appearance appearance, Scheme scheme) {
    if (selected && appearance == Appearance::Space) {
        return {themedColor(appearance, "#f2761b", dynamicColor("#2a78d6", "#4a91e8", 0.09, 0.13), 0.1).resolve(scheme),
                themedColor(appearance, "#f2761b", dynamicColor("#2a78d6", "#4a91e8")).resolve(scheme)};
    }
    if (selected) {
        return {themedColor(appearance, "#141414", dynamicColor("#0a0a09", "#fafaf8")).resolve(scheme),
                themedColor(appearance, "#f2eee3", dynamicColor("#f6f6f3", "#0a0a0a")).resolve(scheme)};
    }
    return {Qt::transparent, themedColor(appearance, "#403d36", dynamicColor("#3d3c38", "#b9b7ae")).resolve(scheme)};
}

// The symbol's square, as large as its point size asks, within its column.
qreal symbolSide() { return std::min(kSymbolWidth, Icons::sideForFontSize(kSymbolSize)); }

QFont badgeFont(Appearance appearance) { return themedFont(appearance, FontDesign::Default, kBadgeSize, QFont::Bold); }
}  // namespace

NavRow::NavRow(const QString& title, const QIcon& symbol, QWidget* parent) : QAbstractButton(parent), symbol_(symbol) {
    setText(title);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    repaintOnAppearanceChange(this);
    connect(&AppearancePreference::instance(), &AppearancePreference::changed, this, &QWidget::updateGeometry);
}

void NavRow::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    updateGeometry();
    update();
}

void NavRow::setMinimumRowHeight(int height) {
    minimumRowHeight_ = height;
    updateGeometry();
}

void NavRow::setCompact(bool compact) {
    if (compact_ == compact) return;
    compact_ = compact;
    updateGeometry();
    update();
}

void NavRow::setBadge(int badge) {
    if (badge_ == badge) return;
    badge_ = badge;
    setAccessibleDescription(badge >= 1 ? QString::number(badge) : QString());
    update();
}

ChromeText NavRow::titleStyle(bool selected, Appearance appearance) {
    return {.size = appearance == Appearance::Space ? kSpaceTitleSize : kTitleSize,
            .weight = selected ? QFont::DemiBold : QFont::Medium,
            .artWeight = selected ? QFont::Bold : QFont::DemiBold,
            .tracking = 0,
            .em = kTitleEm};
}

qreal NavRow::radius(Appearance appearance) {
    switch (appearance) {
        case Appearance::Space:
            return kSpaceRadius;
        case Appearance::Art:
            return kArtRadius;
        default:
            return kStandardRadius;
    }
}

qreal NavRow::badgeWidth(int badge, Appearance appearance) {
    if (badge < 1) return 0;
    return std::max(kBadgeMinimum, textAdvance(badgeFont(appearance), QString::number(badge)) + 2 * kBadgePad);
}

const NavRow::Measured& NavRow::measured() const {
    const Appearance appearance = currentAppearance();
    const TextStyle title = titleStyle(selected_, appearance).resolve(appearance);
    const QFont font = title.spacedFont();
    if (!measured_ || measured_->font != font || measured_->text != text() || measured_->selected != selected_ ||
        measured_->badge != badge_ || measured_->appearance != appearance)
        measured_ = Measured{font,
                             text(),
                             selected_,
                             badge_,
                             appearance,
                             QFontMetricsF(font).height(),
                             title.advance(text()),
                             badgeWidth(badge_, appearance)};
    return *measured_;
}

bool NavRow::event(QEvent* event) {
    // Faces installed or changed measure otherwise under the same font.
    const auto type = event->type();
    if (type == QEvent::ApplicationFontChange || type == QEvent::FontChange || type == QEvent::StyleChange)
        measured_.reset();
    return QAbstractButton::event(event);
}

QSize NavRow::sizeHint() const {
    const Measured& m = measured();
    // Room for a badge whether or not one shows: it may reach into the
    // padding, never past it.
    const qreal content = std::max(m.lineHeight, symbolSide());
    const qreal width =
        2 * kPadX + kSymbolWidth + kSpacing + m.titleWidth + (m.badge >= 1 ? kSpacing + m.badgeWidth : 0);
    const qreal padY = compact_ ? kCompactPadY : kPadY;
    const int height = static_cast<int>(std::ceil(std::max(content + 2 * padY, kBadgeMinimum + 2 * kBadgeInset)));
    return {static_cast<int>(std::ceil(width)), std::max(height, minimumRowHeight_)};
}

QSize NavRow::minimumSizeHint() const { return {static_cast<int>(2 * kPadX + kSymbolWidth), sizeHint().height()}; }

bool NavRow::hitButton(const QPoint& pos) const {
    QPainterPath shape;
    const qreal r = radius(currentAppearance());
    shape.addRoundedRect(QRectF(rect()), r, r);
    return shape.contains(pos);
}

void NavRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = currentAppearance();
    const Scheme scheme = schemeFor(appearance);
    const RowColors colors = rowColors(selected_, appearance, scheme);
    const QRectF bounds(rect());
    const qreal r = radius(appearance);
    FocusRing::setRadius(this, r);

    // background
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.fill);
    painter.drawRoundedRect(bounds, r, r);

    // symbol
    const qreal padY = compact_ ? kCompactPadY : kPadY;
    const QRectF inner = bounds.adjusted(kPadX, padY, -kPadX, -padY);
    const qreal side = symbolSide();
    paintTintedIcon(painter, symbol_,
                    QRectF(inner.left() + (kSymbolWidth - side) / 2, inner.center().y() - side / 2, side, side),
                    colors.ink);

    // badge, then the title in what is left
    qreal titleRight = inner.right();
    if (badge_ >= 1) {
        const qreal w = badgeWidth(badge_, appearance);
        const QRectF capsule(inner.right() - w, inner.center().y() - kBadgeMinimum / 2, w, kBadgeMinimum);
        painter.setBrush(paletteRed().resolve(scheme));
        painter.drawRoundedRect(capsule, kBadgeMinimum / 2, kBadgeMinimum / 2);
        painter.setPen(Qt::white);
        painter.setFont(badgeFont(appearance));
        painter.drawText(capsule, Qt::AlignCenter, QString::number(badge_));
        titleRight = capsule.left() - kSpacing;
    }

    const TextStyle title = titleStyle(selected_, appearance).resolve(appearance);
    const QFont titleFont = title.spacedFont();
    const QRectF titleRect(inner.left() + kSymbolWidth + kSpacing, inner.top(),
                           std::max(0.0, titleRight - inner.left() - kSymbolWidth - kSpacing), inner.height());
    painter.setFont(titleFont);
    painter.setPen(colors.ink);
    const QString shown = QFontMetricsF(titleFont).elidedText(title.apply(text()), Qt::ElideRight, titleRect.width());
    painter.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);

    // the space marker of the selected row
    if (selected_ && appearance == Appearance::Space) {
        const QRectF marker(bounds.left() + kMarkerInset, bounds.center().y() - kMarker.height() / 2, kMarker.width(),
                            kMarker.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.ink);
        painter.drawRoundedRect(marker, kMarker.width() / 2, kMarker.width() / 2);
    }
}

}  // namespace qv::design
