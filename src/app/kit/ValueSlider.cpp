#include "app/kit/ValueSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/design/Palette.h"
#include "app/design/TextStyles.h"

namespace qv::design {

namespace {
constexpr qreal kTrackHeight = 6;
constexpr qreal kKnob = 20;
}  // namespace

ValueSlider::ValueSlider(double minimum, double maximum, double step, QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(std::max(minimum, maximum)), step_(step), value_(minimum) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    repaintOnAppearanceChange(this);
}

double ValueSlider::valueAt(double x, double left, double width, double minimum, double maximum, double step) {
    const double share = std::clamp((x - left) / std::max(width, 1.0), 0.0, 1.0);
    double value = minimum + share * (maximum - minimum);
    if (step > 0) value = minimum + std::round((value - minimum) / step) * step;
    return std::clamp(value, minimum, maximum);
}

void ValueSlider::setRange(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    setValue(value_);
}

void ValueSlider::setValue(double value) {
    value_ = std::isfinite(value) ? std::clamp(value, minimum_, maximum_) : minimum_;
    update();
}

QRectF ValueSlider::trackRect() const {
    return {kKnob / 2, (height() - kTrackHeight) / 2, std::max(0.0, width() - kKnob), kTrackHeight};
}

void ValueSlider::moveTo(double value) {
    if (value == value_) return;
    value_ = value;
    update();
    emit valueChanged(value_);
}

void ValueSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    const double share = maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0;
    if (!isEnabled()) painter.setOpacity(0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(trackFill()));
    painter.drawRoundedRect(track, kTrackHeight / 2, kTrackHeight / 2);
    QRectF filled = track;
    filled.setWidth(track.width() * share);
    painter.setBrush(QColor(accent()));
    painter.drawRoundedRect(filled, kTrackHeight / 2, kTrackHeight / 2);
    const QRectF knob(track.left() + track.width() * share - kKnob / 2, (height() - kKnob) / 2, kKnob, kKnob);
    painter.setBrush(QColor(liftShadow()));
    painter.drawEllipse(knob.translated(0, 1).adjusted(-1, -1, 1, 1));
    painter.setBrush(QColor(cardFill()));
    painter.setPen(QPen(QColor(hasFocus() ? accent() : hairline()), hasFocus() ? 2 : 1));
    painter.drawEllipse(knob.adjusted(0.5, 0.5, -0.5, -0.5));
}

void ValueSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    const QRectF track = trackRect();
    moveTo(valueAt(event->position().x(), track.left(), track.width(), minimum_, maximum_, step_));
}

void ValueSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QRectF track = trackRect();
    moveTo(valueAt(event->position().x(), track.left(), track.width(), minimum_, maximum_, step_));
}

void ValueSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    dragging_ = false;
    emit released(value_);
}

void ValueSlider::keyPressEvent(QKeyEvent* event) {
    const double step = step_ > 0 ? step_ : (maximum_ - minimum_) / 20;
    double next = value_;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            next = value_ - step;
            break;
        case Qt::Key_Right:
        case Qt::Key_Up:
            next = value_ + step;
            break;
        case Qt::Key_Home:
            next = minimum_;
            break;
        case Qt::Key_End:
            next = maximum_;
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    next = std::clamp(next, minimum_, maximum_);
    if (next == value_) return;
    moveTo(next);
    emit released(value_);
}

}  // namespace qv::design
