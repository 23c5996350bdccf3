#pragma once
// The set-point dial's geometry apart from its widget: a 270° arc open at
// the bottom, from 135° (lower left) clockwise over the top to 45° (lower
// right); angles from the positive x axis with y growing downward.
//
//              270°
//          ╭────┼────╮
//        ╱      │      ╲
//   180° ┤      ●      ├ 0° / 360°
//        ╲             ╱
//   135°  ╰─╴  gap  ╶─╯  45° (405°)
//            115° split: left of it the lower bound, right the upper

#include <cstdint>

namespace qv::app::pages {

struct DialRange {
    double lower = 15;
    double upper = 28;
    double step = 0.5;
};

// (value − lower) / span, unclamped; 0 for an empty range.
double dialFraction(double value, const DialRange& range);
// 135° + 270° × the fraction.
double knobAngle(double value, const DialRange& range);
// The value under a touch at (dx, dy) from the centre: along the arc,
// rounded to the step, held to the range.
double valueAtOffset(double dx, double dy, const DialRange& range);
// One accessibility step up (+1) or down (−1), held to the range, not rounded.
double adjustedValue(double value, int direction, const DialRange& range);
// The whole number the dial shows: halves away from zero.
std::int64_t shownWhole(double value);

struct DialGeometry {
    double side = 0;
    double lineWidth = 0;
    double knobRadius = 0;  // the knob's centre from the dial's centre
};
DialGeometry dialGeometry(double width, double height);

}  // namespace qv::app::pages
