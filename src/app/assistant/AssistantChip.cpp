#include "app/assistant/AssistantChip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/assistant/AssistantMotion.h"

namespace qv::app::pages::assistant {
namespace {
constexpr qreal kDetailGap = 1;
constexpr qreal kEdge = 1;
}  // namespace

AssistantChip::AssistantChip(const QString& text, Look look, QWidget* parent)
    : QAbstractButton(parent), text_(text), look_(std::move(look)), gate_(this) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    design::restyleOnAppearanceChange(this, [this] {
        updateGeometry();
        update();
    });
    fade_.setStartValue(0.0);
    fade_.setEndValue(1.0);
    fade_.setDuration(static_cast<int>(look_.enableSeconds * 1000));
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const qreal target = isEnabled() ? 1.0 : look_.disabledOpacity;
        opacity_ = fadeFrom_ + (target - fadeFrom_) * easeInOut(value.toDouble());
        update();
    });
    connect(&gate_, &design::MotionGate::liveChanged, this, [this](bool live) {
        if (live || fade_.state() != QAbstractAnimation::Running) return;
        fade_.stop();
        opacity_ = isEnabled() ? 1.0 : look_.disabledOpacity;
        update();
    });
}

qreal AssistantChip::drawnOpacity() const {
    if (fade_.state() == QAbstractAnimation::Running) return opacity_;
    return isEnabled() ? 1.0 : look_.disabledOpacity;
}

void AssistantChip::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() != QEvent::EnabledChange) return;
    // From where it is drawn now: mid-fade, or the state it just left.
    const qreal from = fade_.state() == QAbstractAnimation::Running ? opacity_
                       : isEnabled()                                ? look_.disabledOpacity
                                                                    : 1.0;
    fade_.stop();
    if (look_.enableSeconds <= 0 || !gate_.live()) return update();
    fadeFrom_ = from;
    opacity_ = from;
    fade_.start();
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
    painter.setOpacity(drawnOpacity());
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
