#include "app/model/DriveScope.h"

#include <algorithm>

#include "core/text/UnitConstants.h"

namespace qv::app {

namespace {
constexpr double kShortestScopeConsumptionDistance = 0.5;
}  // namespace

std::string driveItemId(const DriveItem& item) {
    if (const auto* drive = std::get_if<Drive>(&item)) return "d" + std::to_string(drive->id);
    return std::get<Trip>(item).id();
}

const std::vector<Drive>& driveItemLegs(const DriveItem& item, std::vector<Drive>& scratch) {
    if (const auto* trip = std::get_if<Trip>(&item)) return trip->legs;
    scratch.assign(1, std::get<Drive>(item));
    return scratch;
}

DriveIds driveItemIds(const DriveItem& item) {
    if (const auto* drive = std::get_if<Drive>(&item)) return {drive->id};
    DriveIds ids;
    for (const Drive& leg : std::get<Trip>(item).legs) ids.insert(leg.id);
    return ids;
}

std::vector<Drive> flattenDriveItems(const std::vector<DriveItem>& items) {
    std::size_t count = 0;
    for (const DriveItem& item : items)
        count += std::holds_alternative<Drive>(item) ? 1 : std::get<Trip>(item).legs.size();
    std::vector<Drive> drives;
    drives.reserve(count);
    for (const DriveItem& item : items) {
        if (const auto* drive = std::get_if<Drive>(&item))
            drives.push_back(*drive);
        else
            for (const Drive& leg : std::get<Trip>(item).legs) drives.push_back(leg);
    }
    return drives;
}

bool holdsAnyDrive(const std::vector<DriveItem>& items) {
    return std::any_of(items.begin(), items.end(), [](const DriveItem& item) {
        return std::holds_alternative<Drive>(item) || !std::get<Trip>(item).legs.empty();
    });
}

bool driveItemCounted(const DriveItem& item, const std::optional<DriveIds>& picked) {
    if (!picked) return true;
    const DriveIds ids = driveItemIds(item);
    return std::any_of(ids.begin(), ids.end(), [&](std::int64_t id) { return picked->contains(id); });
}

std::vector<DriveItem> pickedItems(const std::vector<DriveItem>& items, const std::optional<DriveIds>& picked) {
    std::vector<DriveItem> kept;
    for (const DriveItem& item : items)
        if (driveItemCounted(item, picked)) kept.push_back(item);
    return kept;
}

std::vector<Drive> pickedDrives(const std::vector<DriveItem>& items, const std::optional<DriveIds>& picked) {
    std::vector<Drive> drives = flattenDriveItems(items);
    if (picked) std::erase_if(drives, [&](const Drive& drive) { return !picked->contains(drive.id); });
    return drives;
}

double scopeDistance(const std::vector<Drive>& drives) { return totalDriveDistance(drives); }
double scopeDuration(const std::vector<Drive>& drives) { return totalDriveDuration(drives); }

double scopeEnergyKwh(const std::vector<Drive>& drives, std::optional<double> packKwh) {
    return tripEnergyKwh(drives, packKwh).value_or(0);
}

std::optional<double> scopeConsumption(const std::vector<Drive>& drives, std::optional<double> packKwh, bool isKm) {
    const double distance = scopeDistance(drives) * (isKm ? kKmPerMile : 1);
    const double energy = scopeEnergyKwh(drives, packKwh);
    if (energy > 0 && distance > kShortestScopeConsumptionDistance) return energy * 1000 / distance;
    return std::nullopt;
}

DriveList buildDriveList(std::vector<Drive> fetched, double windowEndMs) {
    std::erase_if(fetched, [&](const Drive& drive) { return drive.started_at.value_or(0) > windowEndMs; });
    DriveList list;
    list.items = groupDrivesIntoItems(fetched);
    list.drives = std::move(fetched);
    return list;
}

}  // namespace qv::app
