#include "app/design/EdgeOverlay.h"

#include <QChildEvent>
#include <QPainter>
#include <QTimer>

namespace qv::design {

EdgeOverlay::EdgeOverlay(QWidget* parent, Painter painter) : QWidget(parent), painter_(std::move(painter)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    raise();
}

bool EdgeOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        } else if (event->type() == QEvent::ChildAdded) {
            // A child added later would cover the overlay; raise once it is in place.
            QTimer::singleShot(0, this, [this] { raise(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EdgeOverlay::paintEvent(QPaintEvent*) {
    if (!painter_) return;
    QPainter painter(this);
    painter_(painter, QRectF(rect()));
}

}  // namespace qv::design
