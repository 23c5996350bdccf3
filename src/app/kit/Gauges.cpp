#include "app/kit/Gauges.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/kit/GaugesModel.h"
#include "app/kit/StillPicture.h"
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
constexpr double kGaugeHalfDevicePixel = 0.5;
constexpr double kGaugeAntialiasBleed = 1.5;  // an arc's antialiased edge
constexpr double kDialCentreSpacing = 1;

// The motion's last step lands on its target but for the interpolation's rounding.
bool gaugeAtRest(double shown, double target) { return std::abs(shown - target) <= 1e-9; }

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
    connect(&fraction_, &design::QVLiveMotion::valueChanged, this, [this] { followFraction(); });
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

// The value arc and, while charging, its glow: the part that moves.
QRect DialGauge::valueRect(double from, double to) const {
    const QRectF frame = centredSquare(rect(), size_);
    const QRectF circle = centredSquare(frame, gauges::dialDiameter(size_));
    const auto angle = [](double fraction) { return kDialStart + 360 * std::clamp(fraction, 0.0, 1.0); };
    return arcStrokeBounds(circle, angle(from), angle(to), gauges::dialLineWidth(size_))
        .adjusted(-kGaugeAntialiasBleed, -kGaugeAntialiasBleed, kGaugeAntialiasBleed, kGaugeAntialiasBleed)
        .toAlignedRect();
}

void DialGauge::followFraction() {
    const double shown = fraction_.value();
    // The glow spreads over the dial, and the charging frames draw it all anyway.
    if (charging_) {
        drawnFraction_ = shown;
        update();
        return;
    }
    // The arc's outer edge moves furthest: under half a device pixel it waits
    // for a later step, and its rest is always drawn.
    const double outer = (gauges::dialDiameter(size_) + gauges::dialLineWidth(size_)) / 2;
    const double travel = std::abs(shown - drawnFraction_) * 2 * std::numbers::pi * outer * devicePixelRatioF();
    if (travel < kGaugeHalfDevicePixel && !gaugeAtRest(shown, fraction_.target())) return;
    update(valueRect(drawnFraction_, shown));
    drawnFraction_ = shown;
}

DialGauge::Centre DialGauge::centre(Appearance appearance) const {
    Centre c;
    const QRectF frame = centredSquare(rect(), size_);
    const double tracking = appearance == Appearance::Space ? 0 : appearance == Appearance::Art ? 0.2 : -0.008 * size_;
    c.valueFont = tracked(design::displayFont(appearance, 0.23 * size_, QFont::Bold), tracking);
    c.unitFont = design::themedFont(appearance, design::FontDesign::Default, 0.11 * size_, QFont::DemiBold);
    const bool art = appearance == Appearance::Art;
    c.labelFont =
        tracked(design::themedFont(appearance, art ? design::FontDesign::Monospaced : design::FontDesign::Default,
                                   0.075 * size_, QFont::DemiBold),
                art ? 1.2 : 1.0);
    c.valueText = QString::fromStdString(gauges::dialValueText(value_));
    c.labelText = label_.toUpper();
    const QFontMetricsF valueMetrics(c.valueFont), unitMetrics(c.unitFont), labelMetrics(c.labelFont);

    const double boltHeight = charging_ ? 0.12 * size_ : 0;
    const double rowHeight = valueMetrics.ascent() + valueMetrics.descent();
    const double labelHeight = c.labelText.isEmpty() ? 0 : labelMetrics.height();
    const double total = boltHeight + (charging_ ? kDialCentreSpacing : 0) + rowHeight +
                         (c.labelText.isEmpty() ? 0 : kDialCentreSpacing) + labelHeight;
    double y = frame.center().y() - total / 2;
    const double side = design::Icons::sideForFontSize(0.1 * size_);
    c.bolt = QRectF(frame.center().x() - side / 2, y + (boltHeight - side) / 2, side, side);
    if (charging_) y += boltHeight + kDialCentreSpacing;
    const double valueWidth = valueMetrics.horizontalAdvance(c.valueText);
    const double unitWidth = unit_.isEmpty() ? 0 : kDialCentreSpacing + unitMetrics.horizontalAdvance(unit_);
    const double rowLeft = frame.center().x() - (valueWidth + unitWidth) / 2;
    const double baseline = y + valueMetrics.ascent();
    c.value = {rowLeft, baseline};
    c.unit = {rowLeft + valueWidth + kDialCentreSpacing, baseline};
    y += rowHeight + kDialCentreSpacing;
    c.label = {frame.center().x() - labelMetrics.horizontalAdvance(c.labelText) / 2, y + labelMetrics.ascent()};
    return c;
}

//        ╭── value arc (moves) over the track (still) ──╮
//       ╱                   ϟ  bolt (pulses)             ╲
//      │                   54 mph   figures (still)       │
//       ╲                  SPEED                         ╱
//        ╰──                                          ──╯
void DialGauge::paintTrack(QPainter& painter) const {
    const QRectF frame = centredSquare(rect(), size_);
    strokeArc(painter, centredSquare(frame, gauges::dialDiameter(size_)), kDialStart, 360 * kDialSpan,
              trackColor().resolved(), gauges::dialLineWidth(size_), Qt::RoundCap);
}

void DialGauge::paintValue(QPainter& painter, double now) const {
    const QRectF frame = centredSquare(rect(), size_);
    const double lineWidth = gauges::dialLineWidth(size_);
    const QRectF circle = centredSquare(frame, gauges::dialDiameter(size_));
    const QColor tone = tone_.resolved();
    const double fraction = std::clamp(fraction_.value(), 0.0, 1.0);
    strokeArc(painter, circle, kDialStart, 360 * fraction, tone, lineWidth, Qt::RoundCap);
    if (!charging_) return;
    const bool isLive = live();
    // The glow: widening, fading copies of the value arc stand in for a blurred shadow.
    const double glow = gauges::glowOpacity(now, isLive);
    const double radius = 0.056 * size_;
    constexpr int kLayers = 4;
    for (int i = 1; i <= kLayers; ++i) {
        const double spread = radius * i / kLayers;
        strokeArc(painter, circle, kDialStart, 360 * fraction, withOpacity(tone, glow * kGlowShadow / (kLayers + 1)),
                  lineWidth + 2 * spread, Qt::RoundCap);
    }
    strokeArc(painter, circle, kDialStart, 360 * fraction, withOpacity(tone, glow), lineWidth, Qt::RoundCap);

    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(tone, kDashOpacity));
    painter.drawPath(gauges::marchingArcPath(frame, lineWidth, gauges::marchPhase(now, isLive)));
}

void DialGauge::paintBolt(QPainter& painter, const Centre& c, double now) const {
    if (!charging_) return;
    const double pulse = live() ? 0.55 + 0.45 * gauges::glowOpacity(now * 2, true) : 1;
    painter.setOpacity(pulse);
    design::Icons::paint(painter, c.bolt, "bolt.fill", tone_.resolved());
    painter.setOpacity(1);
}

void DialGauge::paintFigures(QPainter& painter, const Centre& c) const {
    drawText(painter, c.valueFont, design::titleInk().resolved(), c.value, c.valueText);
    if (!unit_.isEmpty()) drawText(painter, c.unitFont, design::idleGrey().resolved(), c.unit, unit_);
    if (!c.labelText.isEmpty()) drawText(painter, c.labelFont, design::mutedInk().resolved(), c.label, c.labelText);
}

void DialGauge::paintFrame(QPainter& painter) {
    const Appearance appearance = design::currentAppearance();
    painter.setRenderHint(QPainter::Antialiasing);
    const double now = referenceSeconds();
    const Centre c = centre(appearance);
    const QRectF area(rect());
    const std::optional<StillPlace> place = stillAfresh_ ? std::nullopt : stillPlace(painter, area);
    if (!place) {
        paintTrack(painter);
        paintValue(painter, now);
        paintBolt(painter, c, now);
        paintFigures(painter, c);
        return;
    }
    const StillKey key{*place,
                       int(appearance),
                       {trackColor().resolved().rgba(), design::titleInk().resolved().rgba(),
                        design::idleGrey().resolved().rgba(), design::mutedInk().resolved().rgba()},
                       c.valueText,
                       unit_,
                       c.labelText,
                       charging_};
    if (!(key == stillKey_)) {
        stillKey_ = key;
        ++stillDrawings_;
        still_[0] = drawStill(*place, area, [&](QPainter& layer) { paintTrack(layer); });
        still_[1] = drawStill(*place, area, [&](QPainter& layer) { paintFigures(layer, c); });
    }
    painter.drawImage(place->at, still_[0]);
    paintValue(painter, now);
    paintBolt(painter, c, now);
    painter.drawImage(place->at, still_[1]);
}

void DialGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintFrame(painter);
}

// --- Battery ring ----------------------------------------------------------

QVBatteryRing::QVBatteryRing(qreal size, QWidget* parent)
    : QWidget(parent), size_(boundedSize(size)), fraction_(kLiveSeconds), motion_(this) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    design::repaintOnAppearanceChange(this);
    fraction_.setTarget(0, false);
    connect(&fraction_, &design::QVLiveMotion::valueChanged, this, [this] { followFraction(); });
    motion_.setWanted(false);  // until it charges
    connect(&motion_, &design::AmbientHold::runningChanged, this, [this] { updateTimeline(); });
    frames_.setInterval(kFrameMs);
    connect(&frames_, &QTimer::timeout, this, [this] { update(); });
    setAccessibleName(QString::fromStdString(gauges::batteryAccessibleLabel(value_, charging_)));
}

void QVBatteryRing::setValue(std::optional<double> value) {
    if (value == value_) return;  // the same reading: nothing to draw again
    motion_.renew();
    // A ring that changes tone changes along its whole length; otherwise the
    // number changes and the arc's end moves.
    const bool recolours = gauges::batteryRingTone(value, charging_) != gauges::batteryRingTone(value_, charging_);
    value_ = value;
    updateTarget();
    setAccessibleName(QString::fromStdString(gauges::batteryAccessibleLabel(value_, charging_)));
    update(recolours ? rect() : centreRect());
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

QRectF QVBatteryRing::ringCircle() const { return centredSquare(centredSquare(rect(), size_), 100 * size_ / 116); }

// The percentage and the caption: inside the ring's inner edge.
QRect QVBatteryRing::centreRect() const {
    const double u = size_ / 116;
    return centredSquare(ringCircle(), std::max(100 * u - 9 * u, 0.0)).toAlignedRect();
}

QRect QVBatteryRing::arcRect(double from, double to) const {
    const auto angle = [](double fraction) { return kRingStart + 360 * std::clamp(fraction, 0.0, 1.0); };
    return arcStrokeBounds(ringCircle(), angle(from), angle(to), 9 * size_ / 116)
        .adjusted(-kGaugeAntialiasBleed, -kGaugeAntialiasBleed, kGaugeAntialiasBleed, kGaugeAntialiasBleed)
        .toAlignedRect();
}

void QVBatteryRing::followFraction() {
    const double shown = fraction_.value();
    // Under half a device pixel at the arc's outer edge the step waits for a
    // later one; the rest is always drawn.
    const double outer = (100 + 9.0) / 2 * size_ / 116;
    const double travel = std::abs(shown - drawnFraction_) * 2 * std::numbers::pi * outer * devicePixelRatioF();
    if (travel < kGaugeHalfDevicePixel && !gaugeAtRest(shown, fraction_.target())) return;
    update(arcRect(drawnFraction_, shown));
    drawnFraction_ = shown;
}

void QVBatteryRing::paintFrame(QPainter& painter) {
    const Appearance appearance = design::currentAppearance();
    const QColor ring = gauges::ringToneColor(gauges::batteryRingTone(value_, charging_)).resolved();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    const std::optional<StillPlace> place = stillAfresh_ ? std::nullopt : stillPlace(painter, area);
    if (!place) {
        paintTrack(painter, appearance);
        paintArc(painter, ring);
        paintFigures(painter, appearance);
        paintOrbit(painter, ring);
        return;
    }
    // The track and figures change only with the reading: the arc's motion
    // and the orbit go between and over pictures kept from before.
    const StillKey key{*place,
                       int(appearance),
                       value_,
                       charging_,
                       {infoBlue().resolved().rgba(), trackColor().resolved().rgba(),
                        design::titleInk().resolved().rgba(), design::mutedInk().resolved().rgba()}};
    if (!(stillKey_ == key)) {
        stillKey_ = key;
        ++stillDrawings_;
        still_[0] = drawStill(*place, area, [&](QPainter& layer) { paintTrack(layer, appearance); });
        still_[1] = drawStill(*place, area, [&](QPainter& layer) { paintFigures(layer, appearance); });
    }
    painter.drawImage(place->at, still_[0]);
    paintArc(painter, ring);
    painter.drawImage(place->at, still_[1]);
    paintOrbit(painter, ring);
}

void QVBatteryRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintFrame(painter);
}

void QVBatteryRing::paintOrbit(QPainter& painter, const QColor& ring) const {
    if (!charging_) return;
    const QRectF frame = centredSquare(rect(), size_);
    const double u = size_ / 116;
    const double phase = gauges::orbitPhase(referenceSeconds(), motion_.running());
    const QRectF orbit = centredSquare(frame, 112 * u);
    for (const double head : {gauges::orbitHeads(phase).first, gauges::orbitHeads(phase).second}) {
        strokeArc(painter, orbit, head - 29, 29, withOpacity(ring, 0.22), 2.4 * u, Qt::RoundCap);
        strokeArc(painter, orbit, head - 8, 8, withOpacity(ring, 0.9), 2.4 * u, Qt::RoundCap);
    }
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

void QVBatteryRing::paintArc(QPainter& painter, const QColor& ring) const {
    strokeArc(painter, ringCircle(), kRingStart, 360 * std::clamp(fraction_.value(), 0.0, 1.0), ring, 9 * size_ / 116,
              Qt::RoundCap);
}

void QVBatteryRing::paintFigures(QPainter& painter, Appearance appearance) const {
    const QRectF frame = centredSquare(rect(), size_);
    const QColor info = infoBlue().resolved();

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
