#pragma once
// The trip sheet's texts: the line between two legs (how long the car stood,
// where, and what it charged) and the grid of figures over the whole trip.
// Pure functions of the legs.

#include <optional>
#include <string>
#include <vector>

#include "app/model/DriveList.h"
#include "core/fields/FieldUnits.h"

namespace qv::app {

// Over a shorter way (miles) a sheet shows no consumption: the figure would be noise.
inline constexpr double kShortestFigureConsumptionMiles = 0.15;

// "Stopped 25m · Home · charged 20% → 80%"; "Stopped briefly" under a minute
// (and when a time is missing).
std::string tripStopLine(const Drive& before, const Drive& after);

struct TripFigure {
    std::string label;  // also its identity in the grid
    std::string symbol;
    std::string text;  // "12.3 kWh": the figure, then the unit
    std::optional<std::string> note;
    bool operator==(const TripFigure&) const = default;
};
// The figures that apply, in the grid's order.
std::vector<TripFigure> tripFigures(const std::vector<Drive>& legs, std::optional<double> packKwh,
                                    const fields::UnitPreferences& units);

}  // namespace qv::app
