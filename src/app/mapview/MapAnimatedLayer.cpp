#include "app/mapview/MapAnimatedLayer.h"

#include <QPaintEvent>
#include <QPainter>

namespace qv::design {

MapAnimatedLayer::MapAnimatedLayer(QWidget* map, Paint paint) : QWidget(map), paint_(std::move(paint)) {
    setObjectName(QStringLiteral("qv.map.animatedLayer"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void MapAnimatedLayer::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.translate(-pos());
    paint_(painter, event->rect().translated(pos()));
}

}  // namespace qv::design
