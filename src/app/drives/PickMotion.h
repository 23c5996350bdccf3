#pragma once
// How a change of the picks moves the list: which spring a change rides
// (quick for a toggle or a range, soft for entering or leaving pick mode,
// "Show all", pick-to-merge and the reset after a merge, none for "All" and
// "None"), and a row's look part of the way from its old look to its new.
// Pure functions; the page runs the time.

#include <optional>

#include "app/design/Motion.h"

namespace qv::app::pages {

enum class PickChange { toggle, range, pickMode, showAll, pickToMerge, mergeReset, allOrNone };

inline constexpr double kQuickSpringResponse = 0.18;
inline constexpr double kSoftSpringResponse = 0.5;
inline constexpr double kPickSpringDamping = 0.85;

// The spring of a change; none when it jumps (also whenever motion is not live).
std::optional<design::motion::Curve> pickSpring(PickChange change, bool motionLive);

// What a row shows of the picks.
struct PickLook {
    bool showCheck = false;
    bool counted = true;
    bool dimmed = false;
    bool operator==(const PickLook&) const = default;
};

// The row `progress` of the way (a spring may pass 1 a little) from `from` to `to`.
struct PickFrame {
    double rowOpacity = 1;    // 0.45 when dimmed
    double checkOpacity = 1;  // the check mark fades in and out
    double checkFill = 1;     // 1: the counted disc, 0: the empty ring
    bool checkShown = false;  // the mark keeps its place while it fades out
    bool operator==(const PickFrame&) const = default;
};
inline constexpr double kDimmedRowOpacity = 0.45;
PickFrame pickFrame(const PickLook& from, const PickLook& to, double progress);

}  // namespace qv::app::pages
