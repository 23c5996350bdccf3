#pragma once
// The state-of-charge span of a charge or a drive, apart from drawing it.
//
//   0          x0               x1                    w
//   |##########|:::::span::::::|                      |
//    kept       gradient (rise: accent 55 % -> 100 %,
//    charge     fall: orange 100 % -> 55 %)
//              ^ tick, 1.5 wide, centred on x0 when x0 > 2

#include <optional>
#include <string>

#include "core/text/DetailFormat.h"

namespace qv::design::chargespan {

inline constexpr double kMinimumSpanWidth = 3.0;
inline constexpr double kTickWidth = 1.5;
inline constexpr double kTickVisibleFrom = 2.0;

struct Geometry {
    double keptWidth = 0;  // from 0 to x0
    double spanX = 0;      // x0
    double spanWidth = 0;  // at least 3
    double tickX = 0;      // left edge of the tick
    bool tickVisible = false;
    bool rise = true;  // to >= from
};
// Percentages outside 0…100 are clamped; a non-finite one counts as 0.
Geometry geometry(double from, double to, double width);

struct Texts {
    std::string from;    // "20%"
    std::string to;      // "80.5%"
    std::string change;  // "+60.5%", "−50%" (U+2212)
    bool rise = true;
    std::string accessibleLabel;  // "Battery 20 to 80.5 percent"
};
Texts texts(double from, double to, const FormatContext& context = {});

}  // namespace qv::design::chargespan
