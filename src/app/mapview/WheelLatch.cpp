#include "app/mapview/WheelLatch.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>

namespace qv::design {

WheelLatch::WheelLatch() { QCoreApplication::instance()->installEventFilter(this); }

WheelLatch& WheelLatch::instance() {
    static WheelLatch* latch = new WheelLatch;  // lives as long as the application's filters
    return *latch;
}

bool WheelLatch::eventFilter(QObject* watched, QEvent* event) {
    // A wheel that a child ignores travels on to its parents: one step is
    // told apart from the next by its time, and its receiver is the first.
    // A made-up wheel without a time is recorded but never latches.
    if (event->type() == QEvent::Wheel) {
        const quint64 time = static_cast<QWheelEvent*>(event)->timestamp();
        if (time == 0 || !latest_.receiver || time != latest_.timestamp) {
            previous_ = latest_;
            latest_ = {watched, time};
        }
    }
    return false;
}

bool WheelLatch::scrollingElsewhere(const QWidget* map) const {
    if (!previous_.receiver || previous_.timestamp == 0 || latest_.timestamp < previous_.timestamp) return false;
    if (latest_.timestamp - previous_.timestamp >= quint64(kHoldMs)) return false;
    const auto* widget = qobject_cast<const QWidget*>(previous_.receiver.data());
    return !widget || (widget != map && !map->isAncestorOf(widget));
}

}  // namespace qv::design
