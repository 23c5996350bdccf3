#include "app/dashboard/cards/PackFlowDots.h"

#include <QDateTime>
#include <QPainter>

#include "app/dashboard/cards/PackFlowDotsModel.h"
#include "app/design/TextStyles.h"
#include "app/design/Tokens.h"

namespace qv::app::pages {

PackFlowDots::PackFlowDots(QWidget* parent)
    : QWidget(parent), gate_(this), frames_(new design::SightedFrames(this, kDotFrameMs)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(frames_, &design::SightedFrames::frame, this, [this] {
        seconds_ = now();
        update();
    });
    connect(&gate_, &design::MotionGate::liveChanged, this, [this] { follow(); });
    design::repaintOnAppearanceChange(this);
    seconds_ = now();
}

double PackFlowDots::now() const {
    // The motion is a function of the clock alone: a strip that comes back
    // shows the dots where they are by now.
    return double(QDateTime::currentMSecsSinceEpoch() % 86'400'000) / 1000;
}

void PackFlowDots::setDirection(int direction) {
    const int sign = direction > 0 ? 1 : direction < 0 ? -1 : 0;
    if (sign == direction_) return;
    direction_ = sign;
    follow();
    update();
}

void PackFlowDots::setClockForTesting(double seconds) {
    seconds_ = seconds;
    frames_->setWanted(false);
    update();
}

void PackFlowDots::follow() {
    const bool run = direction_ != 0 && gate_.live();
    if (run && !frames_->wanted()) seconds_ = now();
    frames_->setWanted(run);
}

void PackFlowDots::paintEvent(QPaintEvent*) {
    if (frames_->wanted()) seconds_ = now();  // shown again after a rest out of sight
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor ink = direction_ > 0   ? QColor(design::subtitleInk())
                 : direction_ < 0 ? QColor(design::paletteGreen())
                                  : QColor(design::trackFill());
    const qreal top = height() * 0.5 - kDotDiameter / 2;
    for (const FlowDot& dot : flowDots(direction_, seconds_, width())) {
        QColor fill = ink;
        fill.setAlphaF(ink.alphaF() * dot.opacity);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(dot.centre - kDotDiameter / 2, top, kDotDiameter, kDotDiameter));
    }
}

}  // namespace qv::app::pages
