#include "app/assistant/AIDragHandle.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>

namespace qv::app::pages::assistant {

AIDragHandle::AIDragHandle(QWidget* target, qreal threshold, std::function<void(QSizeF)> onDrag,
                           std::function<void()> onDragEnded)
    : QObject(target), threshold_(threshold), onDrag_(std::move(onDrag)), onDragEnded_(std::move(onDragEnded)) {
    target->installEventFilter(this);
}

bool AIDragHandle::eventFilter(QObject* watched, QEvent* event) {
    if (!enabled_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                pressedAt_ = mouse->globalPosition();
                dragging_ = false;
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!pressedAt_ || !(mouse->buttons() & Qt::LeftButton)) break;
            const QPointF moved = mouse->globalPosition() - *pressedAt_;
            if (!dragging_ && std::hypot(moved.x(), moved.y()) < threshold_) break;
            dragging_ = true;
            if (onDrag_) onDrag_(QSizeF(moved.x(), moved.y()));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            pressedAt_.reset();
            if (dragging_) {
                dragging_ = false;
                if (onDragEnded_) onDragEnded_();
                // The release of a drag is no click.
                if (auto* button = qobject_cast<QAbstractButton*>(watched)) button->setDown(false);
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qv::app::pages::assistant
