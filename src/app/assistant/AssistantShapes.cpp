#include "app/assistant/AssistantShapes.h"

#include <QPainter>

#include "app/design/Palette.h"

namespace qv::app::pages::assistant {
namespace {
constexpr qreal kHairline = 1;
}

QPainterPath bubblePath(const QRectF& rect, bool member) {
    const qreal r = kBubbleRadius;
    const qreal tail = kBubbleTail;
    const qreal bottomLeft = member ? r : tail;
    const qreal bottomRight = member ? tail : r;
    QPainterPath path;
    path.moveTo(rect.left() + r, rect.top());
    path.lineTo(rect.right() - r, rect.top());
    path.quadTo(rect.topRight(), QPointF(rect.right(), rect.top() + r));
    path.lineTo(rect.right(), rect.bottom() - bottomRight);
    path.quadTo(rect.bottomRight(), QPointF(rect.right() - bottomRight, rect.bottom()));
    path.lineTo(rect.left() + bottomLeft, rect.bottom());
    path.quadTo(rect.bottomLeft(), QPointF(rect.left(), rect.bottom() - bottomLeft));
    path.lineTo(rect.left(), rect.top() + r);
    path.quadTo(rect.topLeft(), QPointF(rect.left() + r, rect.top()));
    path.closeSubpath();
    return path;
}

void paintAssistantBubble(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(bubblePath(rect, false), QColor(design::cardFill()));
    painter.setPen(QPen(QColor(design::divider()), kHairline));
    painter.setBrush(Qt::NoBrush);
    const qreal half = kHairline / 2;
    painter.drawPath(bubblePath(rect.adjusted(half, half, -half, -half), false));
    painter.restore();
}

void paintMemberBubble(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(bubblePath(rect, true), QColor(design::accent()));
    painter.restore();
}

qreal assistantCornerRadius(design::Appearance appearance) {
    if (appearance == design::Appearance::Space) return 9;
    if (appearance == design::Appearance::Art) return 7;
    return 11;
}

qreal assistantCornerRadius() { return assistantCornerRadius(design::currentAppearance()); }

}  // namespace qv::app::pages::assistant
