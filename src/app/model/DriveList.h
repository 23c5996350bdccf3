#pragma once
// The list model of drives shared by the drives page and the dashboard:
// drives grouped into trips, a trip's legs summarised as one drive, and the
// totals the pages show. Pure functions of their inputs.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/model/Battery.h"
#include "core/model/Drive.h"

namespace qv::app {

// Two or more drives of one car and trip, in chronological order.
struct Trip {
    std::vector<Drive> legs;

    // "t" + the first leg's VIN + "-" + its trip id truncated ("tABC-17").
    std::string id() const;
    bool operator==(const Trip&) const = default;
};

// One entry of a drive list: a single drive or a trip.
using DriveItem = std::variant<Drive, Trip>;

// Sorted by start (a missing start counts as 0), then by id.
void sortDrivesChronologically(std::vector<Drive>& drives);

// Drives of the same car and trip id (two or more) become one trip where the
// first of them stands; every other drive stays a single entry, in order.
std::vector<DriveItem> groupDrivesIntoItems(const std::vector<Drive>& drives);

// Milliseconds: the legs with both times and the start before the end.
double totalDriveDuration(const std::vector<Drive>& legs);
// Miles over the legs that have a distance; 0 when none has.
double totalDriveDistance(const std::vector<Drive>& legs);
// Percentage points over the legs with both levels; absent when none has.
std::optional<double> totalSocUsed(const std::vector<Drive>& legs);
// The first non-empty trip name in leg order.
std::optional<std::string> firstTripName(const std::vector<Drive>& legs);

// The peaks over the legs; absent when no leg has the value. Regeneration is
// reported negative, so its peak is the smallest value.
std::optional<double> tripPeakSpeed(const std::vector<Drive>& legs);
std::optional<double> tripPeakPower(const std::vector<Drive>& legs);
std::optional<double> tripPeakRegen(const std::vector<Drive>& legs);
// Milliseconds from the first leg's start to the last leg's end, stops
// included; absent unless both exist and the start comes first.
std::optional<double> tripDoorToDoor(const std::vector<Drive>& legs);
// Percentage points charged between legs: rises of at least one point only.
double tripChargeAdded(const std::vector<Drive>& legs);
// Weighted by each leg's driving time; legs without a span or a value do not count.
std::optional<double> durationWeightedAverage(std::optional<double> Drive::*field, const std::vector<Drive>& legs);

// The pack size for energy estimates: measured, else original capacity,
// each only when above 0: a stored 0 means "not known", never an empty pack.
// Every page that shows a pack size or an energy estimate asks this.
std::optional<double> packCapacityKwh(const BatteryHealth* battery);
// Below this a stored energy is noise: the levels times the pack are used.
inline constexpr double kMeasuredEnergyFloorKwh = 0.05;
// The measured energy when above the floor, else the levels times the pack.
std::optional<double> driveEnergyKwh(const Drive& drive, std::optional<double> packKwh);
// The sum over the legs that have an energy; absent when none has.
std::optional<double> tripEnergyKwh(const std::vector<Drive>& legs, std::optional<double> packKwh);

// One drive that stands for the whole trip: the first leg's start, the last
// leg's end, summed distance and energy, the peaks, no battery levels.
// `legs` holds at least one drive.
Drive combineTripLegs(const std::vector<Drive>& legs, std::optional<double> packKwh);

}  // namespace qv::app
