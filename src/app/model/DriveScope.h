#pragma once
// What a drive list counts: an entry's identity and drives, the drives a
// pick leaves in the totals, and the totals of such a scope. Pure functions.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/model/DriveList.h"

namespace qv::app {

using DriveIds = std::set<std::int64_t>;

// "d1234" for a single drive, the trip's id for a trip.
std::string driveItemId(const DriveItem& item);
// The drive of a single entry, or a trip's legs in leg order.
const std::vector<Drive>& driveItemLegs(const DriveItem& item, std::vector<Drive>& scratch);
DriveIds driveItemIds(const DriveItem& item);
std::vector<Drive> flattenDriveItems(const std::vector<DriveItem>& items);
// Whether the entries hold a drive at all (a trip may have no legs), without copying them.
bool holdsAnyDrive(const std::vector<DriveItem>& items);

// An entry counts when there is no pick or it holds a picked drive.
bool driveItemCounted(const DriveItem& item, const std::optional<DriveIds>& picked);
std::vector<DriveItem> pickedItems(const std::vector<DriveItem>& items, const std::optional<DriveIds>& picked);
// Only the picked drives themselves: one picked leg of a trip adds just itself.
std::vector<Drive> pickedDrives(const std::vector<DriveItem>& items, const std::optional<DriveIds>& picked);

double scopeDistance(const std::vector<Drive>& drives);  // miles
double scopeDuration(const std::vector<Drive>& drives);  // ms
// kWh over the drives with an energy; 0 when none has.
double scopeEnergyKwh(const std::vector<Drive>& drives, std::optional<double> packKwh);
// Wh per km (isKm) or per mile; absent for no positive energy or 0.5 units or less.
std::optional<double> scopeConsumption(const std::vector<Drive>& drives, std::optional<double> packKwh, bool isKm);

struct DriveList {
    std::vector<Drive> drives;
    std::vector<DriveItem> items;
};
// The fetched drives that start by the window's end (a missing start counts
// as 0), and their entries.
DriveList buildDriveList(std::vector<Drive> fetched, double windowEndMs);

}  // namespace qv::app
