#include "app/design/SightedFrames.h"

#include <QEvent>

namespace qv::design {

SightedFrames::SightedFrames(QWidget* widget, int intervalMs) : QObject(widget), widget_(widget) {
    timer_.setInterval(intervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SightedFrames::tick);
    widget->installEventFilter(this);
}

void SightedFrames::setWanted(bool wanted) {
    wanted_ = wanted;
    if (!wanted)
        timer_.stop();
    else if (!timer_.isActive())
        timer_.start();
}

void SightedFrames::tick() {
    if (widget_ && widget_->visibleRegion().isEmpty()) {
        timer_.stop();  // until a paint shows the widget again
        return;
    }
    emit frame();
}

bool SightedFrames::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_ && event->type() == QEvent::Paint && wanted_ && !timer_.isActive()) timer_.start();
    return QObject::eventFilter(watched, event);
}

}  // namespace qv::design
