#include "app/intro/IntroReady.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/design/Palette.h"
#include "app/design/SoftShadow.h"
#include "app/design/TextStyles.h"
#include "app/design/intro/IntroColors.h"
#include "app/intro/IntroClock.h"
#include "app/intro/IntroMotion.h"

namespace qv::app::pages {

namespace {
constexpr qreal kTile = 64;
constexpr qreal kTileRadius = 16;
constexpr qreal kReadyLogo = 38;
constexpr qreal kShadowDrop = 8;
constexpr double kShadowOpacity = 0.4;
constexpr int kBox = 120;
}  // namespace

IntroReady::IntroReady(QWidget* parent) : IntroPiece(parent) {
    setObjectName(QStringLiteral("intro-ready"));
    setFixedSize(kBox, kBox);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    clock_ = new IntroClock(this, kReadySeconds, [this](double seconds) { showFrameAt(seconds); });
    design::repaintOnAppearanceChange(this);
}

void IntroReady::setActive(bool active) {
    IntroPiece::setActive(active);
    clock_->halt();
    if (!active) {
        frame_ = ReadyFrame{};
        update();
    } else if (introGentle()) {
        frame_ = ReadyFrame{1, 1, 16};
        update();
    } else {
        clock_->run();
    }
}

void IntroReady::showFrameAt(double seconds) {
    frame_ = readyFrameAt(seconds);
    update();
}

void IntroReady::paintEvent(QPaintEvent*) {
    if (frame_.opacity <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(std::min(1.0, frame_.opacity));
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.scale(frame_.scale, frame_.scale);
    const QRectF tile(-kTile / 2, -kTile / 2, kTile, kTile);
    QColor shadow = design::intro::accent();
    shadow.setAlphaF(kShadowOpacity);
    design::SoftShadow{shadow, frame_.shadowRadius, QPointF(0, kShadowDrop)}.paint(painter, tile, kTileRadius);
    QLinearGradient fill(tile.topLeft(), tile.bottomRight());
    fill.setColorAt(0, design::intro::accent());
    fill.setColorAt(1, design::intro::deepAccent());
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, kTileRadius, kTileRadius);
    design::LogoMark::paint(painter, QRectF(-kReadyLogo / 2, -kReadyLogo / 2, kReadyLogo, kReadyLogo),
                            design::pureWhite());
}

}  // namespace qv::app::pages
