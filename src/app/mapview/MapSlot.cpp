#include "app/mapview/MapSlot.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

#include "app/design/MapColors.h"
#include "app/design/ScrollGate.h"
#include "app/mapview/MapView.h"

namespace qv::design {

namespace {
constexpr int kMapSlotFadeMs = 200;
}

MapSlot::MapSlot(int height, double stillForSeconds, std::function<QWidget*()> makeMap, QWidget* placeholder,
                 QWidget* parent)
    : QWidget(parent), stillFor_(stillForSeconds), makeMap_(std::move(makeMap)), placeholder_(placeholder) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (placeholder_) placeholder_->setParent(this);
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, &MapSlot::settleCheck);
    setAttribute(Qt::WA_Hover);
}

void MapSlot::setReady(bool ready) {
    if (ready == ready_) return;
    const bool before = showsMap();
    ready_ = ready;
    updateContent();
    if (before != showsMap()) emit showsMapChanged(showsMap());
}

void MapSlot::setCornerRadius(qreal radius) {
    radius_ = radius;
    if (auto* view = qobject_cast<MapView*>(map_.data())) view->setCornerRadius(radius);
    update();
}

void MapSlot::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    settle_.start(kFirstCheckMs);
}

void MapSlot::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!shown_) return;
    shown_ = false;
    settle_.stop();
    const bool before = showsMap();
    settled_ = false;
    updateContent();
    if (before) emit showsMapChanged(false);
}

void MapSlot::settleCheck() {
    if (!shown_) return;
    if (!ScrollGate::shared().isQuiet(stillFor_)) {
        settle_.start(kRecheckMs);
        return;
    }
    settled_ = true;
    updateContent();
    if (showsMap()) emit showsMapChanged(true);
}

void MapSlot::updateContent() {
    const bool live = showsMap();
    if (live && !map_ && makeMap_) {
        map_ = makeMap_();
        if (map_) {
            map_->setParent(this);
            if (auto* view = qobject_cast<MapView*>(map_.data())) view->setCornerRadius(radius_);
            layoutChildren();
            // Fade in over the placeholder.
            auto* effect = new QGraphicsOpacityEffect(map_);
            effect->setOpacity(0);
            map_->setGraphicsEffect(effect);
            auto* fade = new QPropertyAnimation(effect, "opacity", map_);
            fade->setDuration(kMapSlotFadeMs);
            fade->setStartValue(0.0);
            fade->setEndValue(1.0);
            fade->setEasingCurve(QEasingCurve::OutCubic);
            connect(fade, &QPropertyAnimation::finished, map_, [map = map_] {
                if (map) map->setGraphicsEffect(nullptr);  // live drawing without the effect's extra pass
            });
            map_->show();
            fade->start(QAbstractAnimation::DeleteWhenStopped);
        }
    }
    if (map_) map_->setVisible(live);
    if (placeholder_) placeholder_->setVisible(!live || !map_);
    update();
}

void MapSlot::layoutChildren() {
    if (placeholder_) placeholder_->setGeometry(rect());
    if (map_) map_->setGeometry(rect());
}

void MapSlot::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
}

void MapSlot::paintEvent(QPaintEvent*) {
    if (placeholder_ || (map_ && map_->isVisible())) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius_, radius_);
    painter.fillPath(shape, MapColors::current().canvas);
}

}  // namespace qv::design
