#include "app/assistant/PopEffect.h"

#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace qv::app::pages::assistant {

PopEffect* PopEffect::popIn(QWidget* widget, QPointF pivot) {
    auto* effect = new PopEffect(widget, pivot);
    widget->setGraphicsEffect(effect);  // the widget owns it
    effect->animation_.start();
    return effect;
}

PopEffect* PopEffect::of(const QWidget* widget) { return qobject_cast<PopEffect*>(widget->graphicsEffect()); }

PopEffect::PopEffect(QWidget* widget, QPointF pivot) : QGraphicsEffect(widget), widget_(widget), pivot_(pivot) {
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setDuration(static_cast<int>(kPopSeconds * 1000));
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        frame_ = popFrame(value.toDouble(), true);
        update();
    });
    connect(&animation_, &QAbstractAnimation::finished, this, &PopEffect::finish);
}

void PopEffect::finish() {
    animation_.stop();
    frame_ = {};
    update();
    // Dropped once this call has returned: the widget deletes the effect.
    QMetaObject::invokeMethod(
        widget_,
        [widget = QPointer<QWidget>(widget_), self = QPointer<PopEffect>(this)] {
            if (widget && self && widget->graphicsEffect() == self) widget->setGraphicsEffect(nullptr);
        },
        Qt::QueuedConnection);
}

void PopEffect::draw(QPainter* painter) {
    if (frame_.opacity <= 0) return;
    QPoint origin;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &origin);
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(painter->opacity() * frame_.opacity);
    painter->translate(pivot_);
    painter->scale(frame_.scale, frame_.scale);
    painter->translate(-pivot_);
    painter->drawPixmap(origin, picture);
    painter->restore();
}

}  // namespace qv::app::pages::assistant
