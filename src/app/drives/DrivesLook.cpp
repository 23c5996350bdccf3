#include "app/drives/DrivesLook.h"

#include <QPainter>

#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"

namespace qv::app::pages {

namespace {
constexpr int kLinkPadding = 6;
constexpr double kDisabledOpacity = 0.4;
constexpr qreal kCapsuleHeight = 30;
constexpr qreal kCapsuleLeading = 9;
constexpr qreal kCapsuleTrailing = 12;
constexpr int kSymbolSize = 12;
constexpr qreal kSymbolGap = 6;
const QString kReplaySymbol = QStringLiteral("play.fill");
}  // namespace

design::StyledLabel* drivesLabel(const QString& text, qreal size, QFont::Weight weight,
                                 std::function<design::Color()> color, QWidget* parent) {
    // Place and trip names come from the server or the member: never markup.
    return design::plainTextLabel(text, size, weight, std::move(color), parent);
}

DrivesLink::DrivesLink(const QString& text, std::function<void()> action, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab, not taken by a click: "Merge" turns itself off while a
    // merge runs, and a focused button that turns off hands the focus to the
    // next row, which scrolls the page there.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (action) connect(this, &QAbstractButton::clicked, this, std::move(action));
}

QFont DrivesLink::face() const {
    return design::themedFont(design::FontDesign::Default, design::type::kNote, QFont::DemiBold);
}

QSize DrivesLink::sizeHint() const {
    const QFontMetricsF metrics(face());
    return QSizeF(metrics.horizontalAdvance(text()) + kLinkPadding, metrics.height() + kLinkPadding).toSize();
}

void DrivesLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont font = face();
    font.setUnderline(underMouse() && isEnabled());
    painter.setFont(font);
    painter.setPen(design::accent(isEnabled() ? (isDown() ? 0.6 : 1.0) : kDisabledOpacity).resolved());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

ReplayLink::ReplayLink(const QString& text, std::function<void()> action, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (action) connect(this, &QAbstractButton::clicked, this, std::move(action));
}

QFont ReplayLink::face() const {
    return design::themedFont(design::FontDesign::Default, design::type::kNote, QFont::DemiBold);
}

QSize ReplayLink::sizeHint() const {
    const QFontMetricsF metrics(face());
    return QSizeF(kCapsuleLeading + kSymbolSize + kSymbolGap + metrics.horizontalAdvance(text()) + kCapsuleTrailing,
                  kCapsuleHeight)
        .toSize();
}

void ReplayLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(design::accent(isDown() ? 0.8 : 1.0).resolved());
    painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    const QColor ink = design::onAccentInk().resolved();
    const qreal top = (height() - kSymbolSize) / 2.0;
    painter.drawPixmap(QPointF(kCapsuleLeading, top),
                       design::Icons::pixmap(kReplaySymbol, kSymbolSize, ink, devicePixelRatioF()));
    painter.setFont(face());
    painter.setPen(ink);
    const qreal textLeft = kCapsuleLeading + kSymbolSize + kSymbolGap;
    painter.drawText(QRectF(textLeft, 0, width() - textLeft, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

}  // namespace qv::app::pages
