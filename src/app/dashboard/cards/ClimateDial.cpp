#include "app/dashboard/cards/ClimateDial.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/design/SystemPrefs.h"
#include "app/design/Tokens.h"

namespace qv::app::pages {

namespace {
constexpr qreal kKnobScale = 1.15;
constexpr qreal kDraggedScale = 1.12;
constexpr qreal kRing = 3;
constexpr qreal kMinimumFill = 0.001;
constexpr int kMotionMs = 350;
namespace type = design::type;
}  // namespace

ClimateDial::ClimateDial(DialRange range, QString unit, QWidget* parent)
    : QWidget(parent), range_(range), unit_(std::move(unit)), value_(range.lower), shown_(range.lower) {
    setFocusPolicy(Qt::StrongFocus);
    motion_.setDuration(kMotionMs);
    motion_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&motion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& shown) {
        shown_ = shown.toDouble();
        update();
    });
    setAccessibleName(QStringLiteral("Set point"));
    setObjectName(QStringLiteral("qv.setPoint"));
    setFixedSize(116, 116);
}

void ClimateDial::setValue(double value) {
    if (dragging_) return;
    value_ = value;
    setAccessibleDescription(accessibleValue());
    motion_.stop();
    if (design::SystemPrefs::instance().reduceMotion() || shown_ == value) return jumpTo(value);
    motion_.setStartValue(shown_);
    motion_.setEndValue(value);
    motion_.start();
}

void ClimateDial::jumpTo(double shown) {
    motion_.stop();
    shown_ = shown;
    update();
}

void ClimateDial::setEnabledDial(bool enabled) {
    enabled_ = enabled;
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

QString ClimateDial::accessibleValue() const { return QString::number(shownWhole(value_)) + QLatin1Char(' ') + unit_; }

void ClimateDial::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const DialGeometry g = dialGeometry(width(), height());
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QRectF circle(centre.x() - g.side / 2, centre.y() - g.side / 2, g.side, g.side);
    // Qt measures arcs counter-clockwise from 3 o'clock; ours run clockwise from 135°.
    const auto arc = [&](qreal fraction, const QColor& color) {
        QPen pen(color, g.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(circle.adjusted(g.lineWidth / 2, g.lineWidth / 2, -g.lineWidth / 2, -g.lineWidth / 2),
                        int(-135 * 16), int(-270 * fraction * 16));
    };
    arc(1, design::trackFill());
    arc(std::max(dialFraction(shown_, range_), kMinimumFill), design::accent());

    painter.setPen(QColor(design::titleInk()));
    QFont number = design::displayFont(type::kFigureLarge, QFont::DemiBold);
    painter.setFont(number);
    const QRectF middle(0, centre.y() - 22, width(), 30);
    painter.drawText(middle, Qt::AlignCenter, QString::number(shownWhole(value_)));
    painter.setPen(QColor(design::idleGrey()));
    painter.setFont(design::themedFont(design::FontDesign::Default, type::kCaption, QFont::DemiBold));
    painter.drawText(QRectF(0, centre.y() + 8, width(), 16), Qt::AlignCenter, unit_);

    if (!enabled_) return;
    const double angle = knobAngle(shown_, range_) * M_PI / 180;
    const qreal knob = g.lineWidth * kKnobScale * (dragging_ ? kDraggedScale : 1);
    const QPointF at = centre + QPointF(g.knobRadius * std::cos(angle), g.knobRadius * std::sin(angle)) *
                                    (dragging_ ? kDraggedScale : 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(design::liftShadow()));
    painter.drawEllipse(at + QPointF(0, 1), knob / 2, knob / 2);
    painter.setBrush(QColor(design::cardFill()));
    painter.setPen(QPen(QColor(design::accent()), kRing));
    painter.drawEllipse(at, knob / 2 - kRing / 2, knob / 2 - kRing / 2);
}

void ClimateDial::write(double value) {
    if (value == value_) return;
    value_ = value;
    setAccessibleDescription(accessibleValue());
    emit valueChanged(value_);
    jumpTo(value);
}

void ClimateDial::dragTo(const QPointF& point) {
    dragging_ = true;
    write(valueAtOffset(point.x() - width() / 2.0, point.y() - height() / 2.0, range_));
}

void ClimateDial::mousePressEvent(QMouseEvent* event) {
    if (!enabled_) return QWidget::mousePressEvent(event);
    dragTo(event->position());
}

void ClimateDial::mouseMoveEvent(QMouseEvent* event) {
    if (enabled_ && dragging_) dragTo(event->position());
}

void ClimateDial::mouseReleaseEvent(QMouseEvent*) {
    if (!dragging_) return;
    dragging_ = false;
    update();
    emit committed();
}

void ClimateDial::keyPressEvent(QKeyEvent* event) {
    const int direction = event->key() == Qt::Key_Up || event->key() == Qt::Key_Right    ? 1
                          : event->key() == Qt::Key_Down || event->key() == Qt::Key_Left ? -1
                                                                                         : 0;
    if (!enabled_ || direction == 0) return QWidget::keyPressEvent(event);
    setValue(adjustedValue(value_, direction, range_));
    emit valueChanged(value_);
    emit committed();
}

}  // namespace qv::app::pages
