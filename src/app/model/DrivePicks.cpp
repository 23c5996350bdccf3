#include "app/model/DrivePicks.h"

#include <algorithm>
#include <set>

namespace qv::app {

namespace {

bool holdsAny(const DriveIds& set, const DriveIds& ids) {
    return std::any_of(ids.begin(), ids.end(), [&](std::int64_t id) { return set.contains(id); });
}

// Removes the entry's drives when any is in the set, else adds them all.
void toggleInto(DriveIds& set, const DriveItem& item) {
    const DriveIds ids = driveItemIds(item);
    if (holdsAny(set, ids))
        for (std::int64_t id : ids) set.erase(id);
    else
        set.insert(ids.begin(), ids.end());
}

bool holdsAll(const DriveIds& set, const DriveIds& all) {
    return std::all_of(all.begin(), all.end(), [&](std::int64_t id) { return set.contains(id); });
}

std::optional<std::size_t> positionOf(const std::vector<DriveItem>& shown, const std::string& id) {
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (driveItemId(shown[i]) == id) return i;
    return std::nullopt;
}

}  // namespace

void DrivePicks::togglePick(const DriveItem& item, const DriveIds& allLoaded) {
    DriveIds set = picked.value_or(allLoaded);
    toggleInto(set, item);
    anchor = driveItemId(item);
    // Out of pick mode a check mark that brings every drive back ends the pick.
    if (!selecting && holdsAll(set, allLoaded))
        picked.reset();
    else
        picked = std::move(set);
}

bool DrivePicks::tap(const DriveItem& item, ClickModifiers modifiers, const std::vector<DriveItem>& shown,
                     const DriveIds& allLoaded) {
    if (modifiers.shift || modifiers.ctrl) {
        DriveIds set;
        const std::string id = driveItemId(item);
        if (selecting) {
            set = picked.value_or(allLoaded);
            const auto from = anchor && modifiers.shift ? positionOf(shown, *anchor) : std::nullopt;
            const auto to = from ? positionOf(shown, id) : std::nullopt;
            if (from && to) {
                // A range only adds; the anchor stays where it was.
                for (std::size_t i = std::min(*from, *to); i <= std::max(*from, *to); ++i) {
                    const DriveIds ids = driveItemIds(shown[i]);
                    set.insert(ids.begin(), ids.end());
                }
            } else {
                toggleInto(set, item);
                anchor = id;
            }
        } else {
            toggleInto(set, item);
            anchor = id;
        }
        selecting = true;
        picked = std::move(set);
        return false;
    }
    if (selecting) {
        togglePick(item, allLoaded);
        return false;
    }
    return true;
}

void DrivePicks::togglePickMode(const DriveIds& allLoaded) {
    if (!selecting) {
        selecting = true;
        if (!picked) picked = allLoaded;
        return;
    }
    selecting = false;
    if (picked && (picked->empty() || holdsAll(*picked, allLoaded))) picked.reset();
}

void DrivePicks::pickToMerge(const Drive& drive, const DriveItem& item) {
    selecting = true;
    picked = DriveIds{drive.id};
    anchor = driveItemId(item);
}

void DrivePicks::leavePickMode() {
    selecting = false;
    picked.reset();
}

std::optional<MergePlan> mergePlan(const DrivePicks& picks, const std::vector<DriveItem>& shown,
                                   const std::vector<Drive>& loaded) {
    if (!picks.selecting || !picks.picked) return std::nullopt;
    DriveIds chosen;
    for (const Drive& drive : pickedDrives(shown, picks.picked)) chosen.insert(drive.id);
    if (chosen.empty()) return std::nullopt;

    std::vector<Drive> sorted = loaded;
    sortDrivesChronologically(sorted);
    std::size_t lo = sorted.size();
    std::size_t hi = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (!chosen.contains(sorted[i].id)) continue;
        lo = std::min(lo, i);
        hi = i;
    }
    if (lo == sorted.size()) return std::nullopt;

    // A trip touched by the span comes in whole, with whatever lies between its legs.
    for (bool moved = true; moved;) {
        moved = false;
        std::set<double> trips;
        for (std::size_t i = lo; i <= hi; ++i)
            if (sorted[i].trip_id) trips.insert(*sorted[i].trip_id);
        if (trips.empty()) break;
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (!sorted[i].trip_id || !trips.contains(*sorted[i].trip_id)) continue;
            if (i < lo) lo = i, moved = true;
            if (i > hi) hi = i, moved = true;
        }
    }

    MergePlan plan;
    plan.legs.assign(sorted.begin() + std::ptrdiff_t(lo), sorted.begin() + std::ptrdiff_t(hi) + 1);
    if (plan.legs.size() < 2) return std::nullopt;
    const auto& firstTrip = plan.legs.front().trip_id;
    const bool oneTrip = firstTrip && std::all_of(plan.legs.begin(), plan.legs.end(),
                                                  [&](const Drive& leg) { return leg.trip_id == firstTrip; });
    if (oneTrip) return std::nullopt;
    // A trip is one car's: the server would refuse a merge across cars.
    const auto& firstCar = plan.legs.front().vin;
    if (!std::all_of(plan.legs.begin(), plan.legs.end(), [&](const Drive& leg) { return leg.vin == firstCar; }))
        return std::nullopt;
    for (const Drive& leg : plan.legs)
        if (!chosen.contains(leg.id)) ++plan.extra;
    return plan;
}

}  // namespace qv::app
