#include "app/kit/FeedBadge.h"

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace qv::app::kit {

namespace {
using namespace qv::design;

// A plain capsule badge until the kit's shared badge lands here.
constexpr qreal kBadgeHeight = 20;
constexpr qreal kBadgePadding = 8;
constexpr qreal kDot = 6;
constexpr qreal kDotGap = 5;

QFont badgeFont() { return themedFont(FontDesign::Default, 11, QFont::DemiBold); }
QColor toneText(FeedTone tone) { return tone == FeedTone::Good ? QColor(paletteGreen()) : QColor(idleGrey()); }
QColor toneFill(FeedTone tone) {
    QColor color = toneText(tone);
    color.setAlphaF(0.12);
    return color;
}
}  // namespace

FeedBadge::FeedBadge(const std::optional<Vehicle>& vehicle, std::optional<bool> liveOverride, QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    repaintOnAppearanceChange(this);
    setVehicle(vehicle, liveOverride);
}

void FeedBadge::setVehicle(const std::optional<Vehicle>& vehicle, std::optional<bool> liveOverride) {
    state_ = feedBadgeState(vehicle, liveOverride);
    setToolTip(state_.help);
    setAccessibleName(state_.text);
    updateGeometry();
    update();
}

QSize FeedBadge::sizeHint() const {
    const qreal text = QFontMetricsF(badgeFont()).horizontalAdvance(state_.text);
    return {static_cast<int>(std::ceil(text + 2 * kBadgePadding + (state_.dot ? kDot + kDotGap : 0))),
            static_cast<int>(kBadgeHeight)};
}

void FeedBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    painter.fillPath(capsule, toneFill(state_.tone));
    qreal x = kBadgePadding;
    const QColor ink = toneText(state_.tone);
    if (state_.dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QRectF(x, (height() - kDot) / 2, kDot, kDot));
        x += kDot + kDotGap;
    }
    painter.setFont(badgeFont());
    painter.setPen(ink);
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, state_.text);
}

}  // namespace qv::app::kit
