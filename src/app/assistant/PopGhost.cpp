#include "app/assistant/PopGhost.h"

#include <QPainter>
#include <utility>

namespace qv::app::pages::assistant {

PopGhost::PopGhost(QWidget* parent, const QRect& place, QPixmap picture, QPointF pivot, bool entering,
                   std::function<void()> ended)
    : QWidget(parent),
      picture_(std::move(picture)),
      pivot_(pivot),
      entering_(entering),
      ended_(std::move(ended)),
      frame_(popFrame(0, entering)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(place);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setDuration(static_cast<int>(kPopSeconds * 1000));
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        frame_ = popFrame(value.toDouble(), entering_);
        update();
    });
    connect(&animation_, &QAbstractAnimation::finished, this, &PopGhost::finish);
    show();
    raise();
    animation_.start();
}

void PopGhost::finish() {
    if (isHidden()) return;
    animation_.stop();
    hide();
    deleteLater();
    if (auto ended = std::exchange(ended_, {})) ended();
}

void PopGhost::holdAt(double fraction) {
    animation_.stop();
    frame_ = popFrame(fraction, entering_);
    update();
}

void PopGhost::paintEvent(QPaintEvent*) {
    if (frame_.opacity <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(frame_.opacity);
    painter.translate(pivot_);
    painter.scale(frame_.scale, frame_.scale);
    painter.translate(-pivot_);
    painter.drawPixmap(QPointF(0, 0), picture_);
}

}  // namespace qv::app::pages::assistant
