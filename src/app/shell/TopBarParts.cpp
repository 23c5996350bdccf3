#include "app/shell/TopBarParts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/design/FocusRing.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/KitButtons.h"
#include "app/shell/TopBarLogic.h"

namespace qv::app::shell {

namespace {
using namespace qv::design;

constexpr qreal kChipPadX = 14;
constexpr qreal kChipHeight = 32;
constexpr qreal kChipPadY = 6;
constexpr qreal kDot = 6;
constexpr qreal kDotGap = 8;
constexpr qreal kOfflineRing = 1.2;
constexpr qreal kGlyphFontSize = 13;

Color ink() { return design::titleInk(); }

TextStyle chipStyle() {
    return ChromeText{design::type::kBody, QFont::Medium, QFont::DemiBold, 0, 0.07, false, std::nullopt}.resolve();
}
}  // namespace

// ---- CarChip -----------------------------------------------------------------

CarChip::CarChip(const Vehicle& car, QWidget* parent) : QAbstractButton(parent), vin_(car.vin) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The ring goes round the capsule, not the room above and below it.
    design::FocusRing::setInsets(this, QMargins(0, int(kChipPadY), 0, int(kChipPadY)));
    design::FocusRing::setRadius(this, -1);
    connect(&AppearancePreference::instance(), &AppearancePreference::changed, this, [this] { updateGeometry(); });
    repaintOnAppearanceChange(this);
    setCar(car);
}

void CarChip::setCar(const Vehicle& car) {
    vin_ = car.vin;
    state_ = car.state;
    setText(QString::fromStdString(carDisplayName(car)));
    setAccessibleName(QString::fromStdString(chipAccessibleName(car)));
    updateGeometry();
    update();
}

void CarChip::setOffline(bool offline) {
    if (offline_ == offline) return;
    offline_ = offline;
    update();
}

void CarChip::setSelected(bool selected) {
    setChecked(selected);
    update();
}

QSize CarChip::sizeHint() const {
    const TextStyle style = chipStyle();
    const qreal label = style.advance(text());
    return {static_cast<int>(std::ceil(2 * kChipPadX + kDot + kDotGap + label)),
            static_cast<int>(kChipHeight + 2 * kChipPadY)};
}

void CarChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool on = selected();
    const QRectF capsule = QRectF(0, (height() - kChipHeight) / 2, width(), kChipHeight).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = capsule.height() / 2;
    if (on) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink().resolved());
        painter.drawRoundedRect(capsule, radius, radius);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(on ? ink().resolved() : design::kitBorder().resolved(), 1));
    painter.drawRoundedRect(capsule, radius, radius);

    const qreal y = capsule.center().y();
    const QRectF dot(capsule.left() + kChipPadX, y - kDot / 2, kDot, kDot);
    if (offline_) {
        painter.setPen(QPen(design::idleGrey().resolved(), kOfflineRing));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(dot.adjusted(kOfflineRing / 2, kOfflineRing / 2, -kOfflineRing / 2, -kOfflineRing / 2));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(
            vehicleStateColor(state_ ? std::optional<std::string_view>(*state_) : std::nullopt).resolved());
        painter.drawEllipse(dot);
    }

    const TextStyle style = chipStyle();
    painter.setFont(style.spacedFont());
    painter.setPen(on ? design::inverseInk().resolved() : design::subtitleInk().resolved());
    const qreal x = capsule.left() + kChipPadX + kDot + kDotGap;
    painter.drawText(QRectF(x, capsule.top(), capsule.right() - x, capsule.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, style.apply(text()));
}

// ---- SearchButton ------------------------------------------------------------

SearchButton::SearchButton(QWidget* parent) : QAbstractButton(parent) {
    setToolTip(QString::fromUtf8(kHelp));
    setAccessibleName(QStringLiteral("Search"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    repaintOnAppearanceChange(this);
}

void SearchButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = design::smallButtonRadius(currentAppearance());
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    const QColor shadow = design::liftShadow().resolved();
    painter.fillPath(path.translated(0, 1), shadow);
    painter.fillPath(path, cardFill().resolved());
    painter.setPen(QPen(design::kitBorder().resolved(), 1));
    painter.drawPath(path);
    const qreal side = Icons::sideForFontSize(kGlyphFontSize);
    QColor glyph = ink().resolved();
    if (isDown()) glyph.setAlphaF(glyph.alphaF() * 0.6);
    Icons::paint(painter, QRectF(shape.center().x() - side / 2, shape.center().y() - side / 2, side, side),
                 QStringLiteral("magnifyingglass"), glyph);
}

}  // namespace qv::app::shell
