#pragma once
// Small drives for the drive list tests: a start time in minutes and a trip.

#include <optional>
#include <string>

#include "core/fields/FieldUnits.h"
#include "core/model/Drive.h"

namespace qv::app::testing {

constexpr double kMinute = 60'000;

// Kilometres and °C.
inline fields::UnitPreferences metricUnits() {
    fields::UnitPreferences units;
    units.distance = "km";
    units.temperature = "C";
    return units;
}

inline Drive leg(std::int64_t id, double startMinute, std::optional<double> trip = std::nullopt, std::string vin = "V",
                 double minutes = 10) {
    Drive d;
    d.id = id;
    d.vin = std::move(vin);
    d.started_at = startMinute * kMinute;
    d.ended_at = (startMinute + minutes) * kMinute;
    d.trip_id = trip;
    return d;
}

}  // namespace qv::app::testing
