#pragma once
// Picking entries of a drive list: the pick set with its plain, Shift and
// Ctrl clicks and the anchor of a range, pick mode, and the merge plan that
// the picks make. The page holds one `DrivePicks` and renders from it.

#include <optional>
#include <string>
#include <vector>

#include "app/model/DriveScope.h"

namespace qv::app {

struct ClickModifiers {
    bool shift = false;
    bool ctrl = false;
};

// The drives a merge joins, in chronological order (two or more), and how
// many of them were not picked but lie between picks.
struct MergePlan {
    std::vector<Drive> legs;
    int extra = 0;
    bool operator==(const MergePlan&) const = default;
};

struct DrivePicks {
    // Absent: every drive counts. A set: only its drives count.
    std::optional<DriveIds> picked;
    bool selecting = false;
    // The entry last toggled; a Shift click picks the range up to it.
    std::optional<std::string> anchor;

    // `allLoaded`: every loaded drive id, also those a search hides.
    void togglePick(const DriveItem& item, const DriveIds& allLoaded);
    // A click on a row. True when it was not a pick: the caller opens the
    // entry's sheet. `shown`: the entries on screen, in order.
    bool tap(const DriveItem& item, ClickModifiers modifiers, const std::vector<DriveItem>& shown,
             const DriveIds& allLoaded);
    void togglePickMode(const DriveIds& allLoaded);
    void pickToMerge(const Drive& drive, const DriveItem& item);
    void pickAll(const DriveIds& allLoaded) { picked = allLoaded; }
    void pickNone() { picked = DriveIds{}; }
    void clearPicks() { picked.reset(); }
    void leavePickMode();
    void reset() { *this = DrivePicks{}; }
};

// The plan of the current picks, or absent when no merge is possible: out of
// pick mode, nothing picked, fewer than two legs, the span already exactly one
// trip, or legs of more than one car. The span widens to whole trips.
std::optional<MergePlan> mergePlan(const DrivePicks& picks, const std::vector<DriveItem>& shown,
                                   const std::vector<Drive>& loaded);

}  // namespace qv::app
