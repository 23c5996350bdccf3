#include "app/charging/ChargingBadge.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"

namespace qv::app::pages {
namespace {

constexpr qreal kPaddingX = 9;
constexpr qreal kPaddingY = 4;

QFont badgeFont() { return design::themedFont(design::FontDesign::Default, design::type::kCaption, QFont::DemiBold); }

}  // namespace

ChargingBadge::ChargingBadge(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qv.charges.chargingBadge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text());
    design::repaintOnAppearanceChange(this);
}

QString ChargingBadge::text() const { return QStringLiteral("Charging"); }

QSize ChargingBadge::sizeHint() const {
    const QFontMetricsF metrics(badgeFont());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 2 * kPaddingX)),
            static_cast<int>(std::ceil(metrics.height() + 2 * kPaddingY))};
}

void ChargingBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSize size = sizeHint();
    const QRectF capsule(0, (height() - size.height()) / 2.0, width(), size.height());
    QPainterPath shape;
    shape.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    // The power colour of the charge curve is the accent.
    painter.fillPath(shape, QColor(design::accent()));
    painter.setFont(badgeFont());
    painter.setPen(QColor(design::onAccentInk()));
    painter.drawText(capsule, Qt::AlignCenter | Qt::TextSingleLine, text());
}

}  // namespace qv::app::pages
