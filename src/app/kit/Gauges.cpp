#include "app/kit/Gauges.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/kit/GaugesModel.h"
#include "app/kit/Tones.h"

namespace qv::design {
namespace {

using design::Appearance;

constexpr int kFrameMs = 33;  // at most 30 frames a second
constexpr double kSweepSeconds = 0.22;
constexpr double kLiveSeconds = 0.5;
constexpr double kDialSpan = 0.75;
constexpr double kDialStart = 135;
constexpr double kRingStart = -90;
constexpr double kGlowShadow = 0.55;
constexpr double kDashOpacity = 0.45;
constexpr qreal kLargestSize = 4096;  // keeps pixel sizes in int range whatever a page passes

qreal boundedSize(qreal size) { return std::clamp<qreal>(std::isnan(size) ? 0 : size, 0, kLargestSize); }

design::Color trackColor() { return design::trackFill(); }
design::Color infoBlue() { return toneTextColor(QVTone::Info); }

double referenceSeconds() {
    return gauges::secondsSinceReference(static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
}

QRectF centredSquare(const QRectF& area, double side) {
    return {area.center().x() - side / 2, area.center().y() - side / 2, side, side};
}

// An arc of a circle in screen-clockwise degrees (0 is the right, −90 the top).
void strokeArc(QPainter& painter, const QRectF& circle, double startDegrees, double sweepDegrees, const QColor& color,
               double width, Qt::PenCapStyle cap) {
    if (!(sweepDegrees > 0) || !(width > 0) || circle.isEmpty()) return;
    QPen pen(color, width);
    pen.setCapStyle(cap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(circle, static_cast<int>(std::lround(-startDegrees * 16)),
                    static_cast<int>(std::lround(-sweepDegrees * 16)));
}

QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

void drawText(QPainter& painter, const QFont& font, const QColor& color, const QPointF& baseline, const QString& text) {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(baseline, text);
}

QFont tracked(QFont font, qreal spacing) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return font;
}

}  // namespace

// --- Dial ------------------------------------------------------------------

DialGauge::DialGauge(qreal size, design::Color tone, QWidget* parent)
    : QWidget(parent), size_(boundedSize(size)), tone_(tone), fraction_(kLiveSeconds), motion_(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    design::repaintOnAppearanceChange(this);
    fraction_.setTarget(0, false);
    connect(&fraction_, &design::QVLiveMotion::valueChanged, this, [this] { update(); });
    motion_.setWanted(false);  // until it charges
    connect(&motion_, &design::AmbientHold::runningChanged, this, [this] { updateTimeline(); });
    frames_.setInterval(kFrameMs);
    connect(&frames_, &QTimer::timeout, this, [this] { update(); });
}

void DialGauge::setValue(std::optional<double> value, double min, double max) {
    // The same reading again changes nothing drawn: no frame, no motion.
    if (value == value_ && min == min_ && max == max_) return;
    if (value != value_) {
        motion_.renew();
        update(centreRect());  // the number
    }
    value_ = value;
    min_ = min;
    max_ = max;
    updateTarget();
}

void DialGauge::setUnit(const QString& unit) {
    if (unit == unit_) return;
    unit_ = unit;
    update(centreRect());
}

void DialGauge::setLabel(const QString& label) {
    if (label == label_) return;
    label_ = label;
    update(centreRect());
}

void DialGauge::setTone(design::Color tone) {
    if (tone.resolved() == tone_.resolved()) {
        tone_ = tone;
        return;
    }
    tone_ = tone;
    update();
}

void DialGauge::setCharging(bool charging) {
    if (charging == charging_) return;
    charging_ = charging;
    motion_.setWanted(charging_);
    updateTimeline();
}

// The number, its unit, the label and (while charging) the bolt: inside the
// value arc's inner edge.
QRect DialGauge::centreRect() const {
    const QRectF frame = centredSquare(rect(), size_);
    const double inner = gauges::dialDiameter(size_) - gauges::dialLineWidth(size_);
    return centredSquare(frame, std::max(inner, 0.0)).toAlignedRect();
}

QSize DialGauge::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void DialGauge::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!sweep_) {
        sweep_ = true;
        fraction_.setDuration(kSweepSeconds);
        updateTarget();
        fraction_.setDuration(kLiveSeconds);
    }
    updateTimeline();
}

void DialGauge::updateTarget() {
    fraction_.setTarget(sweep_ ? gauges::dialFraction(value_, min_, max_) * kDialSpan : 0);
}

void DialGauge::updateTimeline() {
    if (live())
        frames_.start();
    else
        frames_.stop();
    update();
}

void DialGauge::paintEvent(QPaintEvent*) {
    const Appearance appearance = design::currentAppearance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = centredSquare(rect(), size_);
    const double lineWidth = gauges::dialLineWidth(size_);
    const QRectF circle = centredSquare(frame, gauges::dialDiameter(size_));
    const QColor tone = tone_.resolved();
    const double fraction = std::clamp(fraction_.value(), 0.0, 1.0);
    const double now = referenceSeconds();
    const bool isLive = live();

    strokeArc(painter, circle, kDialStart, 360 * kDialSpan, trackColor().resolved(), lineWidth, Qt::RoundCap);
    strokeArc(painter, circle, kDialStart, 360 * fraction, tone, lineWidth, Qt::RoundCap);

    if (charging_) {
        // The glow: widening, fading copies of the value arc stand in for a blurred shadow.
        const double glow = gauges::glowOpacity(now, isLive);
        const double radius = 0.056 * size_;
        constexpr int kLayers = 4;
        for (int i = 1; i <= kLayers; ++i) {
            const double spread = radius * i / kLayers;
            strokeArc(painter, circle, kDialStart, 360 * fraction,
                      withOpacity(tone, glow * kGlowShadow / (kLayers + 1)), lineWidth + 2 * spread, Qt::RoundCap);
        }
        strokeArc(painter, circle, kDialStart, 360 * fraction, withOpacity(tone, glow), lineWidth, Qt::RoundCap);

        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(tone, kDashOpacity));
        painter.drawPath(gauges::marchingArcPath(frame, lineWidth, gauges::marchPhase(now, isLive)));
    }

    // The centre: bolt, value with unit on one baseline, label.
    const double tracking = appearance == Appearance::Space ? 0 : appearance == Appearance::Art ? 0.2 : -0.008 * size_;
    const QFont valueFont = tracked(design::displayFont(appearance, 0.23 * size_, QFont::Bold), tracking);
    const QFont unitFont = design::themedFont(appearance, design::FontDesign::Default, 0.11 * size_, QFont::DemiBold);
    const bool art = appearance == Appearance::Art;
    const QFont labelFont =
        tracked(design::themedFont(appearance, art ? design::FontDesign::Monospaced : design::FontDesign::Default,
                                   0.075 * size_, QFont::DemiBold),
                art ? 1.2 : 1.0);
    const QString valueText = QString::fromStdString(gauges::dialValueText(value_));
    const QString labelText = label_.toUpper();
    const QFontMetricsF valueMetrics(valueFont), unitMetrics(unitFont), labelMetrics(labelFont);

    const double boltHeight = charging_ ? 0.12 * size_ : 0;
    const double rowHeight = valueMetrics.ascent() + valueMetrics.descent();
    const double labelHeight = labelText.isEmpty() ? 0 : labelMetrics.height();
    constexpr double kSpacing = 1;
    const double total =
        boltHeight + (charging_ ? kSpacing : 0) + rowHeight + (labelText.isEmpty() ? 0 : kSpacing) + labelHeight;
    double y = frame.center().y() - total / 2;
    if (charging_) {
        const double side = design::Icons::sideForFontSize(0.1 * size_);
        const double pulse = isLive ? 0.55 + 0.45 * gauges::glowOpacity(now * 2, true) : 1;
        painter.setOpacity(pulse);
        design::Icons::paint(painter, QRectF(frame.center().x() - side / 2, y + (boltHeight - side) / 2, side, side),
                             "bolt.fill", tone);
        painter.setOpacity(1);
        y += boltHeight + kSpacing;
    }
    const double valueWidth = valueMetrics.horizontalAdvance(valueText);
    const double unitWidth = unit_.isEmpty() ? 0 : kSpacing + unitMetrics.horizontalAdvance(unit_);
    const double rowLeft = frame.center().x() - (valueWidth + unitWidth) / 2;
    const double baseline = y + valueMetrics.ascent();
    drawText(painter, valueFont, design::titleInk().resolved(), {rowLeft, baseline}, valueText);
    if (!unit_.isEmpty())
        drawText(painter, unitFont, design::idleGrey().resolved(), {rowLeft + valueWidth + kSpacing, baseline}, unit_);
    y += rowHeight + kSpacing;
    if (!labelText.isEmpty())
        drawText(painter, labelFont, design::mutedInk().resolved(),
                 {frame.center().x() - labelMetrics.horizontalAdvance(labelText) / 2, y + labelMetrics.ascent()},
                 labelText);
}

// --- Battery ring ----------------------------------------------------------

QVBatteryRing::QVBatteryRing(qreal size, QWidget* parent)
    : QWidget(parent), size_(boundedSize(size)), fraction_(kLiveSeconds), motion_(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    design::repaintOnAppearanceChange(this);
    fraction_.setTarget(0, false);
    connect(&fraction_, &design::QVLiveMotion::valueChanged, this, [this] { update(); });
    motion_.setWanted(false);  // until it charges
    connect(&motion_, &design::AmbientHold::runningChanged, this, [this] { updateTimeline(); });
    frames_.setInterval(kFrameMs);
    connect(&frames_, &QTimer::timeout, this, [this] { update(); });
    setAccessibleName(QString::fromStdString(gauges::batteryAccessibleLabel(value_, charging_)));
}

void QVBatteryRing::setValue(std::optional<double> value) {
    if (value == value_) return;  // the same reading: nothing to draw again
    motion_.renew();
    value_ = value;
    updateTarget();
    setAccessibleName(QString::fromStdString(gauges::batteryAccessibleLabel(value_, charging_)));
    update();
}

void QVBatteryRing::setCharging(bool charging) {
    if (charging == charging_) return;
    charging_ = charging;
    motion_.setWanted(charging_);
    setAccessibleName(QString::fromStdString(gauges::batteryAccessibleLabel(value_, charging_)));
    updateTimeline();
}

QSize QVBatteryRing::sizeHint() const {
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void QVBatteryRing::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!sweep_) {
        sweep_ = true;
        fraction_.setDuration(kSweepSeconds);
        updateTarget();
        fraction_.setDuration(kLiveSeconds);
    }
    updateTimeline();
}

void QVBatteryRing::updateTarget() { fraction_.setTarget(sweep_ ? gauges::batteryLevel(value_) / 100 : 0); }

void QVBatteryRing::updateTimeline() {
    if (motion_.running())
        frames_.start();
    else
        frames_.stop();
    update();
}

void QVBatteryRing::paintEvent(QPaintEvent*) {
    const Appearance appearance = design::currentAppearance();
    const QColor ring = gauges::ringToneColor(gauges::batteryRingTone(value_, charging_)).resolved();
    const qreal scale = devicePixelRatioF();
    // Everything but the orbit changes only with the reading: while charging
    // the orbit moves thirty times a second over a picture kept from before.
    const StillKey key{size(),
                       scale,
                       int(appearance),
                       fraction_.value(),
                       value_,
                       charging_,
                       {ring.rgba(), infoBlue().resolved().rgba(), trackColor().resolved().rgba(),
                        design::titleInk().resolved().rgba(), design::mutedInk().resolved().rgba()}};
    if (!(stillKey_ == key)) {
        stillKey_ = key;
        still_ = QPixmap::fromImage(stillPicture(appearance, ring));
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, still_);
    if (!charging_) return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = centredSquare(rect(), size_);
    const double u = size_ / 116;
    const double phase = gauges::orbitPhase(referenceSeconds(), motion_.running());
    const QRectF orbit = centredSquare(frame, 112 * u);
    for (const double head : {gauges::orbitHeads(phase).first, gauges::orbitHeads(phase).second}) {
        strokeArc(painter, orbit, head - 29, 29, withOpacity(ring, 0.22), 2.4 * u, Qt::RoundCap);
        strokeArc(painter, orbit, head - 8, 8, withOpacity(ring, 0.9), 2.4 * u, Qt::RoundCap);
    }
}

QImage QVBatteryRing::stillPicture(Appearance appearance, const QColor& ring) const {
    const qreal scale = devicePixelRatioF();
    QImage still((QSizeF(size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    still.setDevicePixelRatio(scale);
    still.fill(Qt::transparent);
    QPainter layer(&still);
    layer.setRenderHint(QPainter::Antialiasing);
    paintTrack(layer, appearance);
    paintReading(layer, appearance, ring);
    return still;
}

int QVBatteryRing::boltSide() const {
    return std::max(1, static_cast<int>(std::lround(design::Icons::sideForFontSize(0.115 * size_))));
}

void QVBatteryRing::paintTrack(QPainter& painter, Appearance appearance) const {
    const QRectF frame = centredSquare(rect(), size_);
    const double u = size_ / 116;
    const QColor info = infoBlue().resolved();

    if (appearance == Appearance::Space && size_ > 1) {
        constexpr double kWidth = 1.5;
        QPen pen(withOpacity(info, 0.36), kWidth);
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern({1 / kWidth, 5 / kWidth});  // in units of the line width
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centredSquare(frame, size_ - 1));
    }
    strokeArc(painter, centredSquare(frame, 100 * u), 0, 360, trackColor().resolved(), 9 * u, Qt::FlatCap);
}

void QVBatteryRing::paintReading(QPainter& painter, Appearance appearance, const QColor& ring) const {
    const QRectF frame = centredSquare(rect(), size_);
    const double u = size_ / 116;
    const QColor info = infoBlue().resolved();
    const QRectF circle = centredSquare(frame, 100 * u);
    strokeArc(painter, circle, kRingStart, 360 * std::clamp(fraction_.value(), 0.0, 1.0), ring, 9 * u, Qt::RoundCap);

    // Centre: bolt, percentage, caption.
    const double k = appearance == Appearance::Space ? 0.175 : 0.2;
    const double m = appearance == Appearance::Art ? 1.1 : 1;
    const double tracking = appearance == Appearance::Space ? 0
                            : appearance == Appearance::Art ? 0.2
                                                            : -0.045 * k * size_;
    const QFont numberFont = tracked(design::displayFont(appearance, k * size_ * m, QFont::Bold), tracking);
    const QFont percentFont = design::displayFont(appearance, k * size_ * 0.55 * m, QFont::DemiBold);
    const double captionSize = std::clamp(0.078 * size_, 7.5, 10.0);
    const QFont captionFont = tracked(
        design::themedFont(appearance, design::FontDesign::Default, captionSize, QFont::DemiBold), 0.09 * captionSize);
    const QString number = QString::fromStdString(gauges::batteryPercentNumber(value_));
    const QString percent = QStringLiteral("%");
    const QString caption = charging_ ? QStringLiteral("CHARGING") : QStringLiteral("BATTERY");
    const QFontMetricsF numberMetrics(numberFont), percentMetrics(percentFont), captionMetrics(captionFont);

    const double boltHeight = charging_ ? 0.115 * size_ + 1 : 0;
    const double numberHeight = numberMetrics.ascent() + numberMetrics.descent();
    const double gap = std::max(0.04 * size_, 4.0);
    const double total = boltHeight + numberHeight + gap + captionMetrics.height();
    double y = frame.center().y() - total / 2;
    if (charging_) {
        const double side = design::Icons::sideForFontSize(0.115 * size_);
        design::Icons::paint(painter, QRectF(frame.center().x() - side / 2, y + (boltHeight - side) / 2, side, side),
                             "bolt.fill", info);
        y += boltHeight;
    }
    const double numberWidth = numberMetrics.horizontalAdvance(number);
    const double left = frame.center().x() - (numberWidth + percentMetrics.horizontalAdvance(percent)) / 2;
    const double baseline = y + numberMetrics.ascent();
    const QColor ink = design::titleInk().resolved();
    drawText(painter, numberFont, ink, {left, baseline}, number);
    drawText(painter, percentFont, ink, {left + numberWidth, baseline - 0.38 * k * size_}, percent);
    y += numberHeight + gap;
    drawText(painter, captionFont, design::mutedInk().resolved(),
             {frame.center().x() - captionMetrics.horizontalAdvance(caption) / 2, y + captionMetrics.ascent()},
             caption);
}

// --- Flow line -------------------------------------------------------------

QVChargeFlowLine::QVChargeFlowLine(QWidget* parent) : QWidget(parent), motion_(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    design::repaintOnAppearanceChange(this);
    frames_.setInterval(kFrameMs);
    connect(&frames_, &QTimer::timeout, this, [this] { update(); });
    connect(&motion_, &design::AmbientHold::runningChanged, this, [this](bool live) {
        if (live)
            frames_.start();
        else
            frames_.stop();
        update();
    });
}

void QVChargeFlowLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    const double width = this->width();
    const double y = height() / 2.0;
    QPainterPath track;
    track.addRoundedRect(QRectF(0, y - 1, width, 2), 1, 1);
    painter.fillPath(track, trackColor().resolved());

    const QColor info = infoBlue().resolved();
    for (const gauges::Pulse& pulse :
         gauges::flowPulses(width, gauges::flowPhase(referenceSeconds(), motion_.running()))) {
        QLinearGradient gradient(QPointF(pulse.start, y), QPointF(pulse.end, y));
        gradient.setColorAt(0, withOpacity(info, 0));
        gradient.setColorAt(1, info);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(pulse.start, y - 1.5, pulse.end - pulse.start, 3), 1.5, 1.5);
        painter.fillPath(shape, gradient);
    }
}

}  // namespace qv::design
