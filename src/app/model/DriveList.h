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

// The pack size for energy estimates: measured, else original capacity,
// each only when above 0.
std::optional<double> packCapacityKwh(const BatteryHealth* battery);
// The measured energy when above 0.05 kWh, else the levels times the pack.
std::optional<double> driveEnergyKwh(const Drive& drive, std::optional<double> packKwh);
// The sum over the legs that have an energy; absent when none has.
std::optional<double> tripEnergyKwh(const std::vector<Drive>& legs, std::optional<double> packKwh);

// One drive that stands for the whole trip: the first leg's start, the last
// leg's end, summed distance and energy, the peaks, no battery levels.
// `legs` holds at least one drive.
Drive combineTripLegs(const std::vector<Drive>& legs, std::optional<double> packKwh);

}  // namespace qv::app
