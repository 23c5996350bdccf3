#include "app/diagnosis/StateBar.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/design/Palette.h"
#include "app/design/TextStyles.h"

namespace qv::app::pages {
namespace {

constexpr qreal kBarHeight = 8;

}  // namespace

StateBar::StateBar(const StateShares& shares, QWidget* parent) : QWidget(parent) {
    setFixedHeight(int(kBarHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolTip(QStringLiteral("online \u00b7 asleep \u00b7 offline"));
    setShares(shares);
    design::repaintOnAppearanceChange(this);
}

void StateBar::setShares(const StateShares& shares) {
    if (shares == shares_ && !accessibleName().isEmpty()) return;
    shares_ = shares;
    setAccessibleName(QStringLiteral("Online %1 percent, asleep %2 percent, offline %3 percent")
                          .arg(shares.online)
                          .arg(shares.asleep)
                          .arg(shares.offline));
    update();
}

QSize StateBar::sizeHint() const { return {300, int(kBarHeight)}; }

void StateBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(rect()), kBarHeight / 2, kBarHeight / 2);
    painter.setClipPath(capsule);
    painter.fillRect(rect(), QColor(design::trackFill()));
    qreal x = 0;
    const auto part = [&](int percent, QColor color) {
        const qreal w = std::max(percent, 0) * width() / 100.0;
        painter.fillRect(QRectF(x, 0, w, height()), color);
        x += w;
    };
    part(shares_.online, design::paletteGreen());
    part(shares_.asleep, design::titleInk(0.35));
    QColor offline = design::paletteRed();
    offline.setAlphaF(0.7f);
    part(shares_.offline, offline);
}

}  // namespace qv::app::pages
