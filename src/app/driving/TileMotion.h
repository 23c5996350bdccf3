#pragma once
// How a reading tile moves when its figure changes: the new figure rolls in
// over 0.18 s (ease-out) the way the number went, while the figure glows and
// grows a little and settles over 0.7 s. Pure timing, so the painting only
// asks where a change is `seconds` after it happened.

#include <optional>
#include <string>

#include "app/design/Motion.h"

namespace qv::app::pages {

inline constexpr double kTileRollSeconds = 0.18;

struct TileMotion {
    double roll = 1;   // 0: the old figure in place, 1: the new one
    double flash = 0;  // glow strength, 0 at rest
    bool operator==(const TileMotion&) const = default;
};

// The tile's motion `seconds` after its figure changed; at rest from
// design::motion::kFlashSeconds on (and before the change).
TileMotion tileMotionAt(double seconds);
bool tileMotionDone(double seconds);

// The number a figure text starts with ("12.5 kWh" → 12.5, "−3 kW" → −3),
// in the current locale; nothing when it starts with no number.
std::optional<double> leadingNumber(const std::string& text);

// Which way the digits roll from one figure text to the next.
design::motion::RollDirection tileRollDirection(const std::string& from, const std::string& to);

}  // namespace qv::app::pages
