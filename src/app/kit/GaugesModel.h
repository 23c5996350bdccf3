#pragma once
// The gauges' numbers and shapes as plain functions: fill fractions, ring
// colours, texts, the dashed arc and the clock-driven phases of the moving
// pieces. The widgets only draw what these compute.
//
//   dial (270°, gap at the bottom)        battery ring (full circle)
//
//          .-""""-.                              .-""-.  <- starts at the top,
//        /    72   \   <- value, unit            /      \    runs clockwise
//       |    km/h   |  <- label                 |  56.5% |
//        \         /                             \      /
//     135° `-.  .-' 405°                          `-..-'

#include <QPainterPath>
#include <QRectF>
#include <optional>
#include <string>
#include <vector>

#include "app/design/Colors.h"
#include "core/text/Format.h"

namespace qv::design::gauges {

// Dial: the share of the 270° arc, 0 … 1; 0 without a value or a range.
double dialFraction(std::optional<double> value, double min, double max);
// The track's and the value arc's stroke width and diameter.
double dialLineWidth(double size);
double dialDiameter(double size);  // never below 0
std::string dialValueText(std::optional<double> value, const FormatContext& context = {});

// The dial's dashes: a 270° arc from 135° (lower left) clockwise to 405°,
// dashed 3 on, 11 off and shifted by `phase` (−14 is one period forward),
// as the outline of its stroke so that filling paints the dashes. Empty
// when the radius is not positive.
inline constexpr double kDashPeriod = 14;
QPainterPath marchingArcPath(const QRectF& rect, double lineWidth, double phase);

// Battery ring: the level 0 … 100 (absent counts 0); the colour red below 10
// (and for no value), amber below 20, green from 20, info blue while
// charging.
double batteryLevel(std::optional<double> value);
enum class RingTone { Critical, Warning, Good, Info };
RingTone batteryRingTone(std::optional<double> value, bool charging);
design::Color ringToneColor(RingTone tone);
std::string batteryPercentNumber(std::optional<double> value, const FormatContext& context = {});
std::string batteryAccessibleLabel(std::optional<double> value, bool charging, const FormatContext& context = {});

// Moving pieces, keyed to the wall clock so that pausing never jumps back.
// Seconds since 1 January 2001 (the reference the rhythm is counted from).
double secondsSinceReference(double unixSeconds);
// Orbit: one turn every 6 s; 0 while stopped.
double orbitPhase(double referenceSeconds, bool running);
// The two comet heads, in screen-clockwise degrees (−90 is the top).
std::pair<double, double> orbitHeads(double phase);
// Flow line: 0 … 1 every 1.6 s while motion is allowed, 0.5 otherwise.
double flowPhase(double referenceSeconds, bool allowed);
struct Pulse {
    double start;
    double end;
};
// Pulses of 14 points every 32 points, moved right by 32 × phase.
std::vector<Pulse> flowPulses(double width, double phase);

// Dial while charging: the glow's opacity (0.1 … 1, easing in and out every
// 2 s) and the dash phase (0 … −14 every 1.3 s); at rest 0.1 and 0.
double glowOpacity(double seconds, bool live);
double marchPhase(double seconds, bool live);

}  // namespace qv::design::gauges
