#pragma once
// Timing of the kit's motion modifiers as plain functions, so that they can
// be checked without a running animation.

#include <optional>
#include <string>
#include <string_view>

namespace qv::kit::motion {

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

}  // namespace qv::kit::motion
