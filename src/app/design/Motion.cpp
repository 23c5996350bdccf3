#include "app/design/Motion.h"

#include <QEasingCurve>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv::design::motion {
namespace {
constexpr double kSpringTolerance = 0.001;

constexpr double kAirflowStagger = 0.18;
constexpr double kAirflowHalfCycle = 0.7;

constexpr double kPulseMinimum = 0.4;
constexpr double kPulseGrowth = 1.4;  // to 2.4 times the size
constexpr double kPulseOpacity = 0.6;

constexpr double kFlashRest = 0.001;

const QEasingCurve& flashCurve() {
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.32, 0.72), QPointF(0, 1), QPointF(1, 1));
        return c;
    }();
    return curve;
}
}  // namespace

double springProgress(double seconds, double response) {
    if (seconds <= 0) return 0;
    if (response <= 0) return 1;
    const double omega = 2 * std::numbers::pi / response;
    return 1 - (1 + omega * seconds) * std::exp(-omega * seconds);
}

double springSettleSeconds(double response) {
    double t = 0;
    const double step = response / 100;
    while (1 - springProgress(t, response) > kSpringTolerance) t += step;
    return t;
}

double airflowLevel(int bar, double seconds) {
    const double t = seconds - kAirflowStagger * bar;
    if (t <= 0) return kAirflowRest;
    const double cycle = std::fmod(t, 2 * kAirflowHalfCycle);
    const double half = cycle < kAirflowHalfCycle ? cycle / kAirflowHalfCycle : 2 - cycle / kAirflowHalfCycle;
    static const QEasingCurve easeInOut(QEasingCurve::InOutQuad);
    return kAirflowRest + (1 - kAirflowRest) * easeInOut.valueForProgress(half);
}

double pulseDuration(double period) { return std::max(kPulseMinimum, std::round(period * 4) / 4); }

PulseFrame pulseFrame(double seconds, double duration) {
    if (seconds < 0 || duration <= 0) return {1, kPulseOpacity};
    static const QEasingCurve easeOut(QEasingCurve::OutQuad);
    const double p = easeOut.valueForProgress(std::fmod(seconds, duration) / duration);
    return {1 + kPulseGrowth * p, kPulseOpacity * (1 - p)};
}

bool FlashGate::take(const QString& scope, const QString& value, bool reduceMotion) {
    const bool flashes = seenScope_ && *seenScope_ == scope && seen_ && *seen_ != value && !reduceMotion;
    if (flashes) ++stamp_;
    seen_ = value;
    seenScope_ = scope;
    return flashes;
}

double flashProgress(double seconds) {
    if (seconds <= 0) return 1;
    if (seconds >= kFlashSeconds) return 0;
    return 1 - flashCurve().valueForProgress(seconds / kFlashSeconds);
}

QColor mix(const QColor& a, const QColor& b, double t) {
    if (t <= kFlashRest) return b;
    if (t >= 1 - kFlashRest) return a;
    const QColor ra = a.isValid() ? a.toRgb() : QColor(Qt::black);
    const QColor rb = b.isValid() ? b.toRgb() : QColor(Qt::black);
    const auto blend = [t](float from, float to) { return from + (to - from) * static_cast<float>(t); };
    return QColor::fromRgbF(blend(rb.redF(), ra.redF()), blend(rb.greenF(), ra.greenF()), blend(rb.blueF(), ra.blueF()),
                            blend(rb.alphaF(), ra.alphaF()));
}

}  // namespace qv::design::motion
