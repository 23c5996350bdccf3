#pragma once
// Where the pack card's three flow dots stand at a time: running across the
// strip in the direction of the flow, or still at a sixth, a half and five
// sixths of its width.
//
//   ●·······●·······●        still: centres at w/6, w/2, 5w/6
//   ○──●─────●─────○→        moving: each crosses in 1.2 s, 0.4 s apart,
//                            faint at the ends, full through the middle half

#include <array>

namespace qv::app::pages {

inline constexpr double kDotCrossingSeconds = 1.2;
inline constexpr double kDotDiameter = 5;
inline constexpr int kDotFrameMs = 50;  // at most 20 frames a second

struct FlowDot {
    double centre = 0;   // from the strip's left edge
    double opacity = 1;  // 0.2 at the edges … 1
    bool operator==(const FlowDot&) const = default;
};

// `seconds` is any steady clock; only the sign of `direction` counts.
std::array<FlowDot, 3> flowDots(int direction, double seconds, double width);

}  // namespace qv::app::pages
