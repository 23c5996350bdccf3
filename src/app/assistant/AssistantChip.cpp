#include "app/assistant/AssistantChip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qv::app::pages::assistant {
namespace {
constexpr qreal kDetailGap = 1;
constexpr qreal kEdge = 1;
}  // namespace

AssistantChip::AssistantChip(const QString& text, Look look, QWidget* parent)
    : QAbstractButton(parent), text_(text), look_(std::move(look)) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    design::restyleOnAppearanceChange(this, [this] {
        updateGeometry();
        update();
    });
}

QSize AssistantChip::sizeHint() const {
    const design::TextStyle style = look_.style();
    const QFontMetricsF metrics(style.spacedFont());
    qreal w = metrics.horizontalAdvance(style.apply(text_));
    qreal h = metrics.height();
    if (!look_.detail.isEmpty() && look_.detailFont) {
        const QFontMetricsF detail(look_.detailFont());
        w = std::max(w, detail.horizontalAdvance(look_.detail));
        h += kDetailGap + detail.height();
    }
    w += look_.padding.left() + look_.padding.right();
    h += look_.padding.top() + look_.padding.bottom();
    return {static_cast<int>(std::ceil(std::max(w, look_.minimumWidth))),
            static_cast<int>(std::ceil(std::max(h, look_.minimumHeight)))};
}

void AssistantChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(look_.disabledOpacity);
    const QRectF shape = QRectF(rect()).adjusted(kEdge / 2, kEdge / 2, -kEdge / 2, -kEdge / 2);
    const qreal radius = look_.radius ? look_.radius(shape.height()) : shape.height() / 2;
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    if (look_.fill) painter.fillPath(path, QColor(look_.fill()));
    if (look_.edge) painter.strokePath(path, QPen(QColor(look_.edge()), kEdge));
    if (hasFocus()) painter.strokePath(path, QPen(palette().highlight(), 2));

    const design::TextStyle style = look_.style();
    const QRectF inside = QRectF(rect()).marginsRemoved(look_.padding);
    painter.setFont(style.spacedFont());
    painter.setPen(QColor(look_.ink()));
    if (look_.detail.isEmpty() || !look_.detailFont) {
        const int align = (look_.leading ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
        painter.drawText(inside, align | Qt::TextSingleLine, style.apply(text_));
        return;
    }
    const QFontMetricsF metrics(style.spacedFont());
    painter.drawText(QRectF(inside.left(), inside.top(), inside.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, style.apply(text_));
    painter.setFont(look_.detailFont());
    painter.setPen(QColor(look_.detailInk ? look_.detailInk() : look_.ink()));
    painter.drawText(QRectF(inside.left(), inside.top() + metrics.height() + kDetailGap, inside.width(),
                            inside.height() - metrics.height() - kDetailGap),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, look_.detail);
}

}  // namespace qv::app::pages::assistant
