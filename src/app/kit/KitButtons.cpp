#include "app/kit/KitButtons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/design/FocusRing.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/Spacing.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"

namespace qv::design {

namespace {
using namespace qv::design;

constexpr qreal kEditHeight = 30;
constexpr qreal kEditHitHeight = 44;
constexpr qreal kEditPadding = 12;
constexpr qreal kEditSymbol = 11.5;
constexpr qreal kEditGap = design::spacing::kSnug;
constexpr qreal kGhostHeight = 28;
constexpr qreal kGhostPadding = 11;
constexpr qreal kGhostSymbol = 11;
constexpr qreal kGhostGap = 5;
constexpr qreal kGhostTintedHoverOpacity = 0.14;

TextStyle editTitle() {
    return ChromeText{design::type::kCallout, QFont::DemiBold, QFont::Bold, 0, 0.08, false, design::type::kSectionLabel}
        .resolve();
}
TextStyle ghostTitle() {
    return ChromeText{design::type::kCallout, QFont::Medium, QFont::Bold, 0, 0.08, false, design::type::kSectionLabel}
        .resolve();
}

// Draws [symbol gap] title centred in `rect`, eliding the title to fit.
void paintLabel(QPainter& painter, const QRectF& rect, const QString& symbol, qreal symbolSize, qreal gap,
                const TextStyle& style, const QString& title, const QColor& color) {
    const QFont font = style.spacedFont();
    const QFontMetricsF metrics(font);
    const qreal lead = symbol.isEmpty() ? 0 : symbolSize + gap;
    const QString text =
        metrics.elidedText(style.apply(title), Qt::ElideRight, std::max<qreal>(0, rect.width() - lead));
    const qreal textW = metrics.horizontalAdvance(text);
    qreal x = rect.center().x() - (lead + textW) / 2;
    if (!symbol.isEmpty()) {
        const qreal side = Icons::sideForFontSize(symbolSize);
        Icons::paint(painter, QRectF(x, rect.center().y() - side / 2, side, side), symbol, color);
        x += lead;
    }
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(x, rect.top(), textW + 1, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
}

qreal labelWidth(const QString& symbol, qreal symbolSize, qreal gap, const TextStyle& style, const QString& title) {
    return (symbol.isEmpty() ? 0 : symbolSize + gap) + style.advance(title);
}
}  // namespace

Color kitBorder() { return design::hairline(); }

qreal controlRadius(Appearance appearance) {
    switch (appearance) {
        case Appearance::Space:
            return 9;
        case Appearance::Art:
            return 7;
        default:
            return 11;
    }
}

qreal smallButtonRadius(Appearance appearance) {
    switch (appearance) {
        case Appearance::Space:
            return 6;
        case Appearance::Art:
            return 4;
        default:
            return 7;
    }
}

// ---- EditButton ----------------------------------------------------------

EditButton::EditButton(const QString& title, QWidget* parent) : QAbstractButton(parent) {
    setText(title);
    FocusRing::setRadius(this, -1);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    repaintOnAppearanceChange(this);
}

QSize EditButton::sizeHint() const {
    const qreal width = labelWidth(QStringLiteral("slider.horizontal.3"), kEditSymbol, kEditGap, editTitle(), text());
    // One more pixel for the capsule's hairline, which the label must not lose to elision.
    return {static_cast<int>(std::ceil(width + 2 * kEditPadding + 1)), static_cast<int>(kEditHitHeight)};
}

void EditButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule(0.5, (height() - kEditHeight) / 2 + 0.5, width() - 1, kEditHeight - 1);
    QPainterPath path;
    path.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    painter.fillPath(path, QColor(cardFill()));
    painter.setPen(QPen(QColor(kitBorder()), 1));
    painter.drawPath(path);
    paintLabel(painter, capsule.adjusted(kEditPadding, 0, -kEditPadding, 0), QStringLiteral("slider.horizontal.3"),
               kEditSymbol, kEditGap, editTitle(), text(), subtitleInk());
}

// ---- GhostButton ---------------------------------------------------------

GhostButton::GhostButton(const QString& title, const QString& systemImage, std::optional<Color> tint, QWidget* parent)
    : QAbstractButton(parent), systemImage_(systemImage), tint_(std::move(tint)) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Its width is its title's in the appearance's face: measured again on a change.
    restyleOnAppearanceChange(this, [this] {
        updateGeometry();
        update();
    });
}

void GhostButton::setSystemImage(const QString& systemImage) {
    systemImage_ = systemImage;
    updateGeometry();
    update();
}

void GhostButton::setTintSource(std::function<Color()> tint) {
    tintSource_ = std::move(tint);
    update();
}

QSize GhostButton::sizeHint() const {
    const qreal width = labelWidth(systemImage_, kGhostSymbol, kGhostGap, ghostTitle(), text());
    return {static_cast<int>(std::ceil(width + 2 * kGhostPadding)), static_cast<int>(kGhostHeight)};
}

QSize GhostButton::minimumSizeHint() const {
    return {static_cast<int>(2 * kGhostPadding), static_cast<int>(kGhostHeight)};
}

QColor GhostButton::shownTint() const {
    if (tintSource_) return QColor(tintSource_());
    return tint_ ? QColor(*tint_) : QColor(titleInk());
}

void GhostButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    FocusRing::setRadius(this, smallButtonRadius(currentAppearance()));
    const std::optional<QColor> tint = tintSource_ ? std::optional<QColor>(QColor(tintSource_()))
                                       : tint_     ? std::optional<QColor>(QColor(*tint_))
                                                   : std::nullopt;
    if (hovering_) {
        const qreal radius = smallButtonRadius(currentAppearance());
        QPainterPath path;
        path.addRoundedRect(area, radius, radius);
        // A tinted label may sit on a surface of its own (the dark driving strip):
        // its hover is a wash of its own ink, readable wherever it sits.
        QColor wash = tint ? *tint : QColor(design::wellFill());
        if (tint) wash.setAlphaF(kGhostTintedHoverOpacity);
        painter.fillPath(path, wash);
    }
    const QColor color = tint ? *tint : QColor(titleInk());
    paintLabel(painter, area.adjusted(kGhostPadding, 0, -kGhostPadding, 0), systemImage_, kGhostSymbol, kGhostGap,
               ghostTitle(), text(), color);
}

void GhostButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void GhostButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

bool GhostButton::hitButton(const QPoint& pos) const {
    const qreal radius = smallButtonRadius(currentAppearance());
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius, radius);
    return path.contains(pos);
}

}  // namespace qv::design
