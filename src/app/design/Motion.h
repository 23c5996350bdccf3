#pragma once
// The timing rules of the animated pieces, as plain functions of time so
// that they can be checked without a running animation. Every animation
// that the member's reduce-motion choice stops asks `animatedSeconds`.

#include <QColor>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace qv::design::motion {

// The interval of an animation's frames: some sixty a second.
inline constexpr int kFrameMs = 16;

// A critically damped spring (no overshoot) from 0 to 1 after `seconds`,
// with the given response (the period of the undamped spring).
double springProgress(double seconds, double response);
// When the spring is within a thousandth of its target.
double springSettleSeconds(double response);
// A spring with a damping fraction: 1 is critical, less overshoots a little
// and settles with a few fading swings.
double springProgress(double seconds, double response, double dampingFraction);
double springSettleSeconds(double response, double dampingFraction);

// The curve of an animation: an ease-out (cubic) over a duration, or a spring.
struct Curve {
    enum class Kind { EaseOut, Spring };
    Kind kind = Kind::EaseOut;
    double duration = 0;   // ease-out
    double response = 0;   // spring
    double damping = 1.0;  // spring

    static Curve easeOut(double duration) { return {Kind::EaseOut, duration, 0, 1.0}; }
    static Curve spring(double response, double damping) { return {Kind::Spring, 0, response, damping}; }
    // 0 … 1 `seconds` after the start (a spring may pass 1 on its way).
    double progress(double seconds) const;
    // When it has come to rest.
    double seconds() const;
};

// Stagger, the entrance of a block: hidden it is transparent and sits lower
// (10 points, 4 when quick, none under reduce motion); a change of shown
// animates after a delay. Quick: an ease-out of 0.22 s (0.12 s under reduce
// motion) after min(delay, 0.06) s (no delay under reduce motion). Not
// quick: a spring (response 0.45, damping 1) after the delay, or under
// reduce motion an ease-out of 0.2 s after the same delay.
struct StaggerMotion {
    double delay = 0;
    Curve curve;
};
StaggerMotion staggerMotion(double delay, bool quick, bool reduceMotion);
double staggerOffset(bool quick, bool reduceMotion);

// Airflow bars: bar i waits 0.18 s × i, then eases between 55 % and 100 %
// and back, 0.7 s each way, for ever. The height fraction and the opacity
// are both this level.
inline constexpr double kAirflowRest = 0.55;
double airflowLevel(int bar, double seconds);

// Pulse ring: one pulse lasts the period rounded to the nearest quarter
// second (halves away from zero), at least 0.4 s.
double pulseDuration(double period);

// Value flash: whether a newly displayed value flashes. The first value, a
// value that arrives with a new scope, a repeated value and any change under
// reduce motion do not; the last value and scope are taken in every time.
class FlashGate {
public:
    bool take(const QString& scope, const QString& value, bool reduceMotion);
    int stamp() const { return stamp_; }

private:
    std::optional<QString> seen_;
    std::optional<QString> seenScope_;
    int stamp_ = 0;
};

// The flash's strength `seconds` after it started: 1, then down to 0 over
// 0.7 s along the cubic Bézier (0.32, 0.72), (0, 1).
inline constexpr double kFlashSeconds = 0.7;
double flashProgress(double seconds);

// b + (a − b) × t per sRGB component; b at t ≤ 0.001, a at t ≥ 0.999.
QColor mix(const QColor& a, const QColor& b, double t);

// Ease-out (cubic) progress `seconds` into an animation of `duration`; 1 at
// and after the end, and at once when the duration is not positive.
double easeOut(double seconds, double duration);

// Rolling digits: the direction the digits travel when a number text
// changes. Up when the new number is larger, or when it is not known which
// way the value went (no number to roll toward, or none before).
enum class RollDirection { Up, Down };
RollDirection rollDirection(std::optional<double> from, std::optional<double> toward);

// How long a change animates: nothing under reduce motion (the content then
// changes at once).
double animatedSeconds(double duration, bool reduceMotion);

// The page-switch dip: 0.18 s during which the content fades to 86 % and
// back. v starts at 1 and returns to 0 along a cubic with a start velocity
// of −10 per second and an end velocity of 0.
inline constexpr double kSwitchSeconds = 0.18;
inline constexpr double kSwitchDepth = 0.14;
double switchDip(double secondsSinceSwitch);
// Opacity of the content; always 1 unless the effect is enabled.
double switchOpacity(double secondsSinceSwitch, bool enabled);
bool switchEffectEnabled(bool reduceMotion, bool sceneActive, bool reduceTransparency);

// What a switch is keyed on: the page and the selected car, where no car and
// an empty car are the same.
struct SwitchKey {
    std::string page;
    std::string car;
    bool operator==(const SwitchKey&) const = default;
};
SwitchKey switchKey(std::string_view page, std::optional<std::string_view> car);

}  // namespace qv::design::motion
