#include "app/kit/ChargeLimitBar.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/design/Colors.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/ChargeCurrentModel.h"
#include "app/kit/ChargeLimitModel.h"

namespace qv::design {

namespace {
using namespace qv::design;

constexpr qreal kTrackHeight = 6;
constexpr QSizeF kKnob{15, 22};
constexpr qreal kKnobRadius = 5;
constexpr qreal kKnobBorder = 2;
constexpr qreal kDragScale = 1.08;
constexpr qreal kBubbleHeight = 20;
constexpr qreal kBubblePadding = 6;
constexpr qreal kBubbleRise = 24;
constexpr qreal kBubbleRadius = 6;
constexpr QSizeF kMarker{1.5, 14};
constexpr int kLevelMotionMs = 500;
constexpr qreal kPaintBleed = 2;  // antialiased edges and the knob's and bubble's shadows

Color ink(double opacity = 1) { return design::titleInk(opacity); }
Color border() { return design::hairline(); }

QColor fillColor(double level, bool charging) {
    switch (levelFill(level, charging)) {
        case LevelFill::Charging:
            return accent();
        case LevelFill::Low:
            return paletteRed();
        case LevelFill::Warning:
            return paletteAmber();
        case LevelFill::Good:
            return paletteGreen();
    }
    return paletteGreen();
}

void shadowed(QPainter& painter, const QRectF& rect, qreal radius, double opacity, qreal blur) {
    // A soft drop below the shape: a few widening rings of falling opacity.
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int ring = 0; ring < 3; ++ring) {
        qreal grow = blur * (ring + 1) / 3.0;
        painter.setBrush(design::pureBlack(qRound(255 * opacity / 3)));
        painter.drawRoundedRect(rect.translated(0, 1).adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2),
                                radius + grow / 2, radius + grow / 2);
    }
    painter.restore();
}
}  // namespace

ChargeLimitBar::ChargeLimitBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("qv.chargeLimit"));
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    levelMotion_.setDuration(kLevelMotionMs);
    levelMotion_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&levelMotion_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double shown = value.toDouble();
        update(fillSpan(shownLevel_, shown));
        shownLevel_ = shown;
    });
    repaintOnAppearanceChange(this);
    describeLimit();
}

void ChargeLimitBar::setLevel(double level) {
    if (level == level_) return;
    // A fill that changes colour changes along its whole length.
    if (fillColor(level, charging_) != fillColor(level_, charging_)) update(fillSpan(0, 100));
    level_ = level;
    levelMotion_.stop();
    if (SystemPrefs::instance().reduceMotion() || !isVisible()) {
        update(fillSpan(shownLevel_, level));
        shownLevel_ = level;
        return;
    }
    levelMotion_.setStartValue(shownLevel_);
    levelMotion_.setEndValue(level);
    levelMotion_.start();
}

void ChargeLimitBar::setLimit(double limit) {
    if (limit == limit_) return;
    const QRect before = limitMarkRect();
    limit_ = limit;
    describeLimit();
    update(before | limitMarkRect());
}

void ChargeLimitBar::describeLimit() {
    setAccessibleName(QString::fromStdString(limitAccessibleName(limit_)));
    setAccessibleDescription(QString::fromStdString(limitAccessibleValue(limit_)));
}

void ChargeLimitBar::setCharging(bool charging) {
    if (charging == charging_) return;
    const bool recolours = fillColor(level_, charging) != fillColor(level_, charging_);
    charging_ = charging;
    if (recolours) update(fillSpan(0, 100));
}

void ChargeLimitBar::setSettable(bool settable) {
    if (settable == settable_) return;
    settable_ = settable;
    updateGeometry();  // the bubble's room comes and goes with the knob
    update();
}

QRectF ChargeLimitBar::barRect() const {
    // The side inset stays without the knob too, so that bars stacked in a card line up.
    const qreal top = settable_ ? kBubbleRoom : 0;
    return QRectF(kSideInset, top, std::max<qreal>(width() - 2 * kSideInset, 1), kBarHeight);
}

double ChargeLimitBar::barWidth() const { return barRect().width(); }

QRectF ChargeLimitBar::trackRect() const {
    const QRectF bar = barRect();
    return QRectF(bar.left(), bar.center().y() - kTrackHeight / 2, bar.width(), kTrackHeight);
}

// The stretch of track between two fill lengths, with the fill's rounded end.
QRect ChargeLimitBar::fillSpan(double from, double to) const {
    const QRectF track = trackRect();
    const double left = track.left() + track.width() * barFraction(std::min(from, to)) - kTrackHeight / 2;
    const double right = track.left() + track.width() * barFraction(std::max(from, to)) + kTrackHeight / 2;
    return QRectF(left, track.top(), right - left, track.height())
        .adjusted(-kPaintBleed, -kPaintBleed, kPaintBleed, kPaintBleed)
        .toAlignedRect();
}

// Where the limit is drawn: the knob as dragged and its bubble, or the marker.
QRect ChargeLimitBar::limitMarkRect() const {
    const QRectF bar = barRect();
    QRectF mark;
    if (settable_) {
        QRectF knob = knobRect();
        const QPointF centre = knob.center();
        knob.setSize(knob.size() * kDragScale);
        knob.moveCenter(centre);
        mark = knob | bubbleRect();
    } else {
        mark = QRectF(bar.left() + bar.width() * barFraction(limit_) - kMarker.width(),
                      bar.center().y() - kMarker.height() / 2, 2 * kMarker.width(), kMarker.height());
    }
    return mark.adjusted(-kPaintBleed, -kPaintBleed, kPaintBleed, kPaintBleed + 1).toAlignedRect();
}

QRectF ChargeLimitBar::knobRect() const {
    const QRectF bar = barRect();
    double x = bar.left() + barWidth() * barFraction(limit_) - kKnob.width() / 2;
    return QRectF(QPointF(x, bar.top() + (bar.height() - kKnob.height()) / 2), kKnob);
}

QFont ChargeLimitBar::bubbleFont() { return themedFont(FontDesign::Default, design::type::kCaption, QFont::DemiBold); }

// The bubble rises into the room kept above the bar; at the ends it stays
// inside the widget rather than being cut.
QRectF ChargeLimitBar::bubbleRect() const {
    const QString text = QString::fromStdString(limitAccessibleValue(limit_));
    const qreal textWidth = QFontMetricsF(bubbleFont()).horizontalAdvance(text);
    QRectF bubble(0, knobRect().top() - kBubbleRise, std::ceil(textWidth + 2 * kBubblePadding), kBubbleHeight);
    bubble.moveLeft(knobRect().center().x() - bubble.width() / 2);
    bubble.moveLeft(std::clamp<qreal>(bubble.left(), 0, std::max<qreal>(width() - bubble.width(), 0)));
    return bubble;
}

void ChargeLimitBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = barRect();
    const double width = bar.width();
    const double middle = bar.center().y();

    QRectF track(bar.left(), middle - kTrackHeight / 2, width, kTrackHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(design::trackFill()));
    painter.drawRoundedRect(track, kTrackHeight / 2, kTrackHeight / 2);

    QRectF fill = track;
    fill.setWidth(width * barFraction(shownLevel_));
    painter.setBrush(fillColor(level_, charging_));
    painter.drawRoundedRect(fill, kTrackHeight / 2, kTrackHeight / 2);

    if (!settable_) {
        QRectF marker(QPointF(bar.left() + width * barFraction(limit_), middle - kMarker.height() / 2), kMarker);
        marker.moveRight(std::min(marker.right(), bar.right()));  // at 100 % the marker ends with the track
        painter.setBrush(QColor(ink(0.5)));
        painter.drawRect(marker);
        return;
    }

    QRectF knob = knobRect();
    if (dragging_) {
        QPointF centre = knob.center();
        knob.setSize(knob.size() * kDragScale);
        knob.moveCenter(centre);
    }
    shadowed(painter, knob, kKnobRadius, 0.045, 1);
    painter.setBrush(QColor(cardFill()));
    painter.setPen(QPen(QColor(ink()), kKnobBorder));
    painter.drawRoundedRect(knob.adjusted(kKnobBorder / 2, kKnobBorder / 2, -kKnobBorder / 2, -kKnobBorder / 2),
                            kKnobRadius, kKnobRadius);

    const QRectF bubble = bubbleRect();
    shadowed(painter, bubble, kBubbleRadius, 0.10, 2);
    painter.setBrush(QColor(cardFill()));
    painter.setPen(QPen(QColor(border()), 1));
    painter.drawRoundedRect(bubble.adjusted(0.5, 0.5, -0.5, -0.5), kBubbleRadius, kBubbleRadius);
    painter.setFont(bubbleFont());
    painter.setPen(QColor(ink()));
    painter.drawText(bubble, Qt::AlignCenter, QString::fromStdString(limitAccessibleValue(limit_)));
}

void ChargeLimitBar::mousePressEvent(QMouseEvent* event) {
    // Only the knob takes the drag; the track does nothing.
    if (!settable_ || !knobRect().contains(event->position())) return;
    dragTo(event->position().x());
}

void ChargeLimitBar::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) dragTo(event->position().x());
}

void ChargeLimitBar::mouseReleaseEvent(QMouseEvent*) {
    if (!dragging_) return;
    dragging_ = false;
    update(limitMarkRect());
    emit limitCommitted(limit_);
}

void ChargeLimitBar::dragTo(double x) {
    if (!dragging_) update(limitMarkRect());  // the knob grows while held
    dragging_ = true;
    double next = limitFromDrag(x - barRect().left(), barWidth(), step_);
    bool changed = next != limit_;
    setLimit(next);
    if (changed) emit limitChanged(next);
}

void ChargeLimitBar::keyPressEvent(QKeyEvent* event) {
    if (!settable_) return QWidget::keyPressEvent(event);
    double next = limit_;
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Up)
        next = limitIncrement(limit_, step_);
    else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Down)
        next = limitDecrement(limit_, step_);
    else
        return QWidget::keyPressEvent(event);
    if (next != limit_) {
        setLimit(next);
        emit limitChanged(next);
    }
    emit limitCommitted(limit_);
}

}  // namespace qv::design
