#include "app/model/DriveList.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace qv::app {

namespace {

// 2^63: the first double past the signed 64-bit range.
constexpr double kWholeLimit = 9223372036854775808.0;

std::int64_t truncatedTripId(std::optional<double> tripId) {
    if (!tripId || !std::isfinite(*tripId)) return 0;
    const double whole = std::trunc(*tripId);
    if (whole >= kWholeLimit || whole < -kWholeLimit) return 0;
    return static_cast<std::int64_t>(whole);
}

bool hasSpan(const Drive& drive) { return drive.started_at && drive.ended_at && *drive.started_at < *drive.ended_at; }

std::optional<double> extreme(const std::vector<Drive>& legs, std::optional<double> Drive::*field, bool largest) {
    std::optional<double> best;
    for (const Drive& leg : legs) {
        const auto& value = leg.*field;
        if (!value) continue;
        if (!best || (largest ? *value > *best : *value < *best)) best = value;
    }
    return best;
}

}  // namespace

std::optional<double> durationWeightedAverage(std::optional<double> Drive::*field, const std::vector<Drive>& legs) {
    double sum = 0;
    double weight = 0;
    for (const Drive& leg : legs) {
        if (!(leg.*field) || !hasSpan(leg)) continue;
        const double span = *leg.ended_at - *leg.started_at;
        sum += span * *(leg.*field);
        weight += span;
    }
    if (weight > 0) return sum / weight;
    return std::nullopt;
}

std::optional<double> tripPeakSpeed(const std::vector<Drive>& legs) { return extreme(legs, &Drive::max_speed, true); }
std::optional<double> tripPeakPower(const std::vector<Drive>& legs) { return extreme(legs, &Drive::max_power, true); }
std::optional<double> tripPeakRegen(const std::vector<Drive>& legs) { return extreme(legs, &Drive::max_regen, false); }

std::optional<double> tripDoorToDoor(const std::vector<Drive>& legs) {
    if (legs.empty()) return std::nullopt;
    const auto& start = legs.front().started_at;
    const auto& end = legs.back().ended_at;
    if (start && end && *start < *end) return *end - *start;
    return std::nullopt;
}

double tripChargeAdded(const std::vector<Drive>& legs) {
    double added = 0;
    for (std::size_t i = 1; i < legs.size(); ++i) {
        const auto& before = legs[i - 1].soc_end;
        const auto& after = legs[i].soc_start;
        if (before && after && *after - *before >= 1) added += *after - *before;
    }
    return added;
}

std::string Trip::id() const {
    const Drive& first = legs.front();
    return "t" + first.vin.value_or("") + "-" + std::to_string(truncatedTripId(first.trip_id));
}

void sortDrivesChronologically(std::vector<Drive>& drives) {
    std::stable_sort(drives.begin(), drives.end(), [](const Drive& a, const Drive& b) {
        const double startA = a.started_at.value_or(0);
        const double startB = b.started_at.value_or(0);
        if (startA != startB) return startA < startB;
        return a.id < b.id;
    });
}

std::vector<DriveItem> groupDrivesIntoItems(const std::vector<Drive>& drives) {
    // Keyed by the trip id as sent: a fractional id is its own trip.
    using Key = std::pair<std::string, double>;
    std::map<Key, std::vector<Drive>> buckets;
    for (const Drive& drive : drives)
        if (drive.trip_id) buckets[{drive.vin.value_or(""), *drive.trip_id}].push_back(drive);

    std::vector<DriveItem> items;
    std::set<Key> emitted;
    for (const Drive& drive : drives) {
        if (!drive.trip_id) {
            items.emplace_back(drive);
            continue;
        }
        const Key key{drive.vin.value_or(""), *drive.trip_id};
        const auto& bucket = buckets[key];
        if (bucket.size() < 2) {
            items.emplace_back(drive);
            continue;
        }
        if (!emitted.insert(key).second) continue;
        Trip trip{bucket};
        sortDrivesChronologically(trip.legs);
        items.emplace_back(std::move(trip));
    }
    return items;
}

double totalDriveDuration(const std::vector<Drive>& legs) {
    double total = 0;
    for (const Drive& leg : legs)
        if (hasSpan(leg)) total += *leg.ended_at - *leg.started_at;
    return total;
}

double totalDriveDistance(const std::vector<Drive>& legs) {
    double total = 0;
    for (const Drive& leg : legs) total += leg.distance.value_or(0);
    return total;
}

std::optional<double> totalSocUsed(const std::vector<Drive>& legs) {
    std::optional<double> total;
    for (const Drive& leg : legs)
        if (leg.soc_start && leg.soc_end) total = total.value_or(0) + (*leg.soc_start - *leg.soc_end);
    return total;
}

std::optional<std::string> firstTripName(const std::vector<Drive>& legs) {
    for (const Drive& leg : legs)
        if (leg.trip_name && !leg.trip_name->empty()) return leg.trip_name;
    return std::nullopt;
}

std::optional<double> packCapacityKwh(const BatteryHealth* battery) {
    if (!battery) return std::nullopt;
    if (battery->measuredKwh && *battery->measuredKwh > 0) return battery->measuredKwh;
    if (battery->originalKwh && *battery->originalKwh > 0) return battery->originalKwh;
    return std::nullopt;
}

std::optional<double> driveEnergyKwh(const Drive& drive, std::optional<double> packKwh) {
    if (drive.kwh && *drive.kwh > kMeasuredEnergyFloorKwh) return drive.kwh;
    if (drive.soc_start && drive.soc_end && packKwh) return (*drive.soc_start - *drive.soc_end) / 100 * *packKwh;
    return std::nullopt;
}

std::optional<double> tripEnergyKwh(const std::vector<Drive>& legs, std::optional<double> packKwh) {
    std::optional<double> total;
    for (const Drive& leg : legs)
        if (const auto energy = driveEnergyKwh(leg, packKwh)) total = total.value_or(0) + *energy;
    return total;
}

Drive combineTripLegs(const std::vector<Drive>& legs, std::optional<double> packKwh) {
    const Drive& first = legs.front();
    const Drive& last = legs.back();
    Drive trip;
    trip.id = first.id;
    trip.vin = first.vin;
    trip.started_at = first.started_at;
    trip.ended_at = last.ended_at;
    trip.distance = totalDriveDistance(legs);
    trip.max_speed = tripPeakSpeed(legs);
    trip.avg_temp = first.avg_temp;
    trip.odo_start = first.odo_start;
    trip.odo_end = last.odo_end;
    trip.start_lat = first.start_lat;
    trip.start_lon = first.start_lon;
    trip.start_place = first.start_place;
    trip.start_addr = first.start_addr;
    trip.end_lat = last.end_lat;
    trip.end_lon = last.end_lon;
    trip.end_place = last.end_place;
    trip.end_addr = last.end_addr;
    trip.max_power = tripPeakPower(legs);
    trip.max_regen = tripPeakRegen(legs);
    trip.avg_pack_temp = durationWeightedAverage(&Drive::avg_pack_temp, legs);
    trip.avg_outside = durationWeightedAverage(&Drive::avg_outside, legs);
    trip.avg_inside = durationWeightedAverage(&Drive::avg_inside, legs);
    trip.kwh = tripEnergyKwh(legs, packKwh);
    trip.trip_id = first.trip_id;
    trip.trip_name = first.trip_name;
    return trip;
}

}  // namespace qv::app
