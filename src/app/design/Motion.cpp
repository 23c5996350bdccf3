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

constexpr double kFlashRest = 0.001;

constexpr double kSwitchStartVelocity = -10;  // per second

constexpr double kStaggerQuickDelayCap = 0.06;
constexpr double kStaggerQuick = 0.22;
constexpr double kStaggerQuickCalm = 0.12;
constexpr double kStaggerCalm = 0.2;
constexpr double kStaggerResponse = 0.45;
constexpr double kStaggerOffset = 10;
constexpr double kStaggerQuickOffset = 4;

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

double springProgress(double seconds, double response, double dampingFraction) {
    if (dampingFraction >= 1) return springProgress(seconds, response);
    if (seconds <= 0) return 0;
    if (response <= 0) return 1;
    const double omega = 2 * std::numbers::pi / response;
    const double zeta = std::max(0.0, dampingFraction);
    const double damped = omega * std::sqrt(1 - zeta * zeta);
    const double decay = std::exp(-zeta * omega * seconds);
    return 1 - decay * (std::cos(damped * seconds) + zeta * omega / damped * std::sin(damped * seconds));
}

double springSettleSeconds(double response, double dampingFraction) {
    if (dampingFraction >= 1) return springSettleSeconds(response);
    // The swings stay inside their fading envelope: wait for the envelope.
    const double omega = 2 * std::numbers::pi / response;
    const double zeta = std::max(0.01, dampingFraction);
    const double amplitude = 1 + zeta / std::sqrt(1 - zeta * zeta);
    return std::log(amplitude / kSpringTolerance) / (zeta * omega);
}

double Curve::progress(double seconds) const {
    if (kind == Kind::Spring) return springProgress(seconds, response, damping);
    return motion::easeOut(seconds, duration);
}

double Curve::seconds() const {
    if (kind == Kind::Spring) return response > 0 ? springSettleSeconds(response, damping) : 0;
    return std::max(0.0, duration);
}

StaggerMotion staggerMotion(double delay, bool quick, bool reduceMotion) {
    if (quick) {
        return {reduceMotion ? 0 : std::min(delay, kStaggerQuickDelayCap),
                Curve::easeOut(reduceMotion ? kStaggerQuickCalm : kStaggerQuick)};
    }
    return {delay, reduceMotion ? Curve::easeOut(kStaggerCalm) : Curve::spring(kStaggerResponse, 1.0)};
}

double staggerOffset(bool quick, bool reduceMotion) {
    if (reduceMotion) return 0;
    return quick ? kStaggerQuickOffset : kStaggerOffset;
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

double easeOut(double seconds, double duration) {
    if (!(duration > 0) || seconds >= duration) return 1;
    const double t = std::clamp(seconds / duration, 0.0, 1.0);
    const double rest = 1 - t;
    return 1 - rest * rest * rest;
}

RollDirection rollDirection(std::optional<double> from, std::optional<double> toward) {
    if (!from || !toward) return RollDirection::Up;
    return *toward < *from ? RollDirection::Down : RollDirection::Up;
}

double animatedSeconds(double duration, bool reduceMotion) {
    if (reduceMotion || !(duration > 0)) return 0;
    return duration;
}

double switchDip(double secondsSinceSwitch) {
    if (secondsSinceSwitch < 0 || secondsSinceSwitch >= kSwitchSeconds) return 0;
    // Cubic Hermite from 1 to 0 over the keyframe; tangents are in value per
    // unit of normalised time.
    const double s = secondsSinceSwitch / kSwitchSeconds;
    const double m0 = kSwitchStartVelocity * kSwitchSeconds;
    const double h00 = 2 * s * s * s - 3 * s * s + 1;
    const double h10 = s * s * s - 2 * s * s + s;
    return h00 + h10 * m0;
}

double switchOpacity(double secondsSinceSwitch, bool enabled) {
    if (!enabled) return 1;
    return 1 - kSwitchDepth * std::clamp(switchDip(secondsSinceSwitch), 0.0, 1.0);
}

bool switchEffectEnabled(bool reduceMotion, bool sceneActive, bool reduceTransparency) {
    return !reduceMotion && sceneActive && !reduceTransparency;
}

SwitchKey switchKey(std::string_view page, std::optional<std::string_view> car) {
    return {std::string(page), std::string(car.value_or(""))};
}

}  // namespace qv::design::motion
