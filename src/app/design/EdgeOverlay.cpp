#include "app/design/EdgeOverlay.h"

#include <QChildEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>

#include "app/design/TextStyles.h"

namespace qv::design {

EdgeOverlay::EdgeOverlay(QWidget* parent, Painter painter, Reach reach)
    : QWidget(parent), painter_(std::move(painter)), reach_(std::move(reach)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    parent->installEventFilter(this);
    // The band depends on the appearance's radius.
    restyleOnAppearanceChange(this, [this] { follow(); });
    raise();
}

QRegion EdgeOverlay::band(const QRectF& shape, qreal radius, qreal width) {
    const QRectF inner = shape.adjusted(width, width, -width, -width);
    if (inner.isEmpty()) return QRegion(shape.toAlignedRect());
    QPainterPath inside;
    const qreal innerRadius = std::max<qreal>(0, radius - width);
    inside.addRoundedRect(inner, innerRadius, innerRadius);
    return QRegion(shape.toAlignedRect()) - QRegion(inside.toFillPolygon().toPolygon(), Qt::WindingFill);
}

void EdgeOverlay::follow() {
    setGeometry(parentWidget()->rect());
    setMask(reach_(rect()));
}

bool EdgeOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            follow();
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
