#include "app/kit/GaugesModel.h"

#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

#include "app/design/Palette.h"
#include "app/kit/Tones.h"

namespace qv::design::gauges {
namespace {

constexpr double kDialLine = 0.07;
constexpr double kDialSpan = 270;
constexpr double kDialStart = 135;
constexpr double kDashOn = 3;
constexpr double kDashOff = 11;
constexpr double kReferenceUnixSeconds = 978307200;  // 2001-01-01 00:00 UTC
constexpr double kOrbitSeconds = 6;
constexpr double kFlowSeconds = 1.6;
constexpr double kFlowSpacing = 32;
constexpr double kPulseLength = 14;
constexpr double kGlowSeconds = 2;
constexpr double kMarchSeconds = 1.3;
constexpr double kGlowRest = 0.1;

double positiveModulo(double value, double period) {
    const double r = std::fmod(value, period);
    return r < 0 ? r + period : r;
}

}  // namespace

double dialFraction(std::optional<double> value, double min, double max) {
    if (!value || !(min < max) || std::isnan(*value)) return 0;
    return std::clamp((*value - min) / (max - min), 0.0, 1.0);
}

double dialLineWidth(double size) { return std::max(0.0, kDialLine * size); }

double dialDiameter(double size) { return std::max(0.0, size - kDialLine * size); }

std::string dialValueText(std::optional<double> value, const FormatContext& context) {
    if (!value) return std::string(kMissing);
    return qv::formatNumber(*value, std::nullopt, context);
}

QPainterPath marchingArcPath(const QRectF& rect, double lineWidth, double phase) {
    const double radius = (std::min(rect.width(), rect.height()) - lineWidth) * 0.5;
    if (!(radius > 0)) return {};
    const QRectF circle(rect.center().x() - radius, rect.center().y() - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    // Qt counts angles counter-clockwise; the dial's run clockwise on screen.
    arc.arcMoveTo(circle, -kDialStart);
    arc.arcTo(circle, -kDialStart, -kDialSpan);
    if (!(lineWidth > 0)) return {};
    QPainterPathStroker stroker;
    stroker.setWidth(lineWidth);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(10);
    // The stroker's pattern is in units of the line width.
    stroker.setDashPattern(QList<qreal>{kDashOn / lineWidth, kDashOff / lineWidth});
    stroker.setDashOffset(-phase / lineWidth);
    return stroker.createStroke(arc);
}

double batteryLevel(std::optional<double> value) {
    if (!value || std::isnan(*value)) return 0;
    return std::clamp(*value, 0.0, 100.0);
}

RingTone batteryRingTone(std::optional<double> value, bool charging) {
    if (charging) return RingTone::Info;
    if (!value || std::isnan(*value) || *value < 10) return RingTone::Critical;
    if (*value < 20) return RingTone::Warning;
    return RingTone::Good;
}

design::Color ringToneColor(RingTone tone) {
    switch (tone) {
        case RingTone::Critical:
            return toneColor(QVTone::Critical);
        case RingTone::Warning:
            return toneColor(QVTone::Warning);
        case RingTone::Good:
            return toneColor(QVTone::Good);
        case RingTone::Info:
            break;
    }
    return toneTextColor(QVTone::Info);
}

std::string batteryPercentNumber(std::optional<double> value, const FormatContext& context) {
    if (!value) return std::string(kMissing);
    return qv::formatNumber(batteryLevel(value), std::nullopt, context);
}

std::string batteryAccessibleLabel(std::optional<double> value, bool charging, const FormatContext& context) {
    if (!value) return "Battery unknown";
    return "Battery " + batteryPercentNumber(value, context) + "%" + (charging ? ", charging" : "");
}

double secondsSinceReference(double unixSeconds) { return unixSeconds - kReferenceUnixSeconds; }

double orbitPhase(double referenceSeconds, bool running) {
    if (!running) return 0;
    return positiveModulo(referenceSeconds, kOrbitSeconds) / kOrbitSeconds;
}

std::pair<double, double> orbitHeads(double phase) {
    const double head = 360 * phase - 90;
    return {head, head + 180};
}

double flowPhase(double referenceSeconds, bool allowed) {
    if (!allowed) return 0.5;
    return positiveModulo(referenceSeconds, kFlowSeconds) / kFlowSeconds;
}

std::vector<Pulse> flowPulses(double width, double phase) {
    std::vector<Pulse> pulses;
    if (!(width >= 0)) return pulses;
    for (double base = -kFlowSpacing; base <= width + kFlowSpacing; base += kFlowSpacing) {
        const double end = base + kFlowSpacing * phase;
        pulses.push_back({end - kPulseLength, end});
    }
    return pulses;
}

double glowOpacity(double seconds, bool live) {
    if (!live) return kGlowRest;
    // There and back, easing in and out each way.
    const double t = positiveModulo(seconds, 2 * kGlowSeconds) / kGlowSeconds;
    const double leg = t <= 1 ? t : 2 - t;
    const double eased = leg < 0.5 ? 2 * leg * leg : 1 - 2 * (1 - leg) * (1 - leg);
    return kGlowRest + (1 - kGlowRest) * eased;
}

double marchPhase(double seconds, bool live) {
    if (!live) return 0;
    return -kDashPeriod * positiveModulo(seconds, kMarchSeconds) / kMarchSeconds;
}

}  // namespace qv::design::gauges
