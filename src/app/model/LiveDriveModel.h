#pragma once
// The "Driving now" card's content from the driving record: the speed and
// its caption, the live tiles, the car's position, the route progress and the
// destination lines. Pure functions; the card only renders what they give.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/mapview/LiveDriveCard.h"
#include "core/fields/FieldUnits.h"
#include "core/model/Driving.h"
#include "core/model/Latest.h"

namespace qv::app {

std::vector<design::LiveTile> liveTiles(const DrivingInfo& info, const fields::UnitPreferences& units);

// The driving record's position, else the car's latest reported one; only
// numbers count.
std::optional<geo::Coordinate> liveCarCoordinate(const DrivingInfo& info, const Latest* latest);

// The share of the route done against the longest distance to go seen for
// the car, which `routeStart` keeps (and this call raises).
std::optional<double> routeProgress(std::optional<double> remainingMiles, const std::optional<std::string>& vin,
                                    std::map<std::string, double>& routeStart);

// The charge on arrival as the server gives it; no percent: not reported yet.
design::LiveArrival liveArrival(const DrivingDestination& destination);
// "This drive: 3.1 km · 2.5% used · started 8m ago", then the drive's
// average temperatures when it has any.
std::vector<QString> liveDriveLines(const DrivingSession& drive, const fields::UnitPreferences& units);

design::LiveDriveCardData liveDriveCardData(const DrivingInfo& info, const Latest* latest, bool streamLive,
                                            const fields::UnitPreferences& units, const std::optional<std::string>& vin,
                                            std::map<std::string, double>& routeStart);

}  // namespace qv::app
