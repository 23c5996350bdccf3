#pragma once
// The drive and trip sheets' texts: the energy a drive used, its two route
// ends, the figures of its summary, the grid of derived figures and the
// average temperatures. Pure functions of the drives, the pack size and the
// units.

#include <optional>
#include <string>
#include <vector>

#include "app/model/TripFigures.h"
#include "core/fields/FieldUnits.h"
#include "core/model/Drive.h"
#include "core/text/DetailFormat.h"

namespace qv::app {

// kWh: the measured energy above 0.05, else the charge the drive took out of
// the pack times the pack size; none when the charge did not fall.
std::optional<double> drivenEnergy(const Drive& drive, std::optional<double> packKwh);

// "Departed" and "Arrived", each with the address before the place name.
struct DriveEnds {
    RouteEnd from;
    RouteEnd to;
};
DriveEnds driveRouteEnds(const Drive& drive);

// The summary's figures: the distance always, the duration and the energy
// when known.
struct DriveSummaryFigure {
    std::string label;
    std::string value;
    bool operator==(const DriveSummaryFigure&) const = default;
};
std::vector<DriveSummaryFigure> driveSummaryFigures(const Drive& drive, std::optional<double> packKwh,
                                                    const fields::UnitPreferences& units);

// The charge span when both levels are known and differ.
struct SocSpan {
    double from = 0;
    double to = 0;
};
std::optional<SocSpan> driveSocSpan(const Drive& drive);

// The grid's figures that apply, in its order; the same cells as a trip's.
std::vector<TripFigure> driveFigures(const Drive& drive, std::optional<double> packKwh,
                                     const fields::UnitPreferences& units);

// Battery, outside (else the average) and cabin temperatures; none when the
// drive has none of them.
std::optional<std::vector<TempReading>> driveTemperatures(const Drive& drive, const fields::UnitPreferences& units);

// A trip's header and trio, over its legs in driving order (at least one):
// departed where and when the first leg started, arrived where the last one
// ended, the time said against the start's day.
DriveEnds tripRouteEnds(const std::vector<Drive>& legs);
// The distance always, door to door and the energy when known: "Energy used"
// when every leg measured its own, else "Energy (est.)".
std::vector<DriveSummaryFigure> tripSummaryFigures(const std::vector<Drive>& legs, std::optional<double> packKwh,
                                                   const fields::UnitPreferences& units);
// The legs' averages weighted by how long each drove; none when none is known.
std::optional<std::vector<TempReading>> tripTemperatures(const std::vector<Drive>& legs,
                                                         const fields::UnitPreferences& units);

}  // namespace qv::app
