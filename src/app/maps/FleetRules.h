#pragma once
// The fleet map's rules, without widgets: the located cars, the stored car
// filter ("qv.mapcars": VINs joined by ","; empty means every car), the
// trails recorded while the page is open, where the camera goes, and the
// short texts of markers and the callout.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/geo/Mercator.h"
#include "core/model/Car.h"
#include "core/model/Driving.h"
#include "core/model/ServerSettings.h"

namespace qv::app::pages {

struct FleetMapCar {
    std::string vin;
    std::string name;  // the car's name, else its VIN
    std::optional<std::string> state;
    FleetFix fix;
    geo::Coordinate coordinate() const { return {*fix.latitude, *fix.longitude}; }
    bool operator==(const FleetMapCar&) const = default;
};

// One car per listed car whose fix has a latitude and a longitude, in list order.
std::vector<FleetMapCar> fleetCars(const std::vector<Vehicle>& vehicles, const std::vector<FleetFix>& fixes);

// ---- the car filter ----------------------------------------------------------
// Absent: every car. Splits at "," and drops empty parts; nothing is trimmed.
std::optional<std::set<std::string>> parseFleetCarFilter(const std::string& text);
// Empty for no selection, an empty one or one that holds exactly every listed
// car; else the VINs sorted and joined by ",".
std::string fleetCarFilterText(const std::optional<std::set<std::string>>& selection,
                               const std::vector<std::string>& allVins);
std::vector<FleetMapCar> shownCars(const std::vector<FleetMapCar>& cars,
                                   const std::optional<std::set<std::string>>& filter);
// A row of the cars menu clicked: the text to store.
std::string toggleFleetCar(const std::string& stored, const std::string& vin, const std::vector<std::string>& allVins);
// "All cars", the one car's name, or "2 of 5 cars"; every listed car counts.
std::string fleetFilterTitle(const std::string& stored, const std::vector<Vehicle>& vehicles);
// "3 cars · trail shows movement since you opened this tab".
std::string fleetStatusLine(std::size_t shown);

// ---- trails -----------------------------------------------------------------
inline constexpr std::size_t kTrailLimit = 1200;
inline constexpr double kTrailStepMeters = 8;
using FleetTrails = std::map<std::string, std::vector<TrailPoint>>;
// Appends each car's new position to its trail unless it moved 8 m or less;
// a fix in "P" starts a new piece of the trail. Returns whether any trail grew.
bool recordTrails(FleetTrails& trails, const std::map<std::string, geo::Coordinate>& positions,
                  const std::vector<FleetMapCar>& cars);
double haversineMeters(const geo::Coordinate& a, const geo::Coordinate& b);

// ---- camera -----------------------------------------------------------------
// No coordinate: central Europe; one: a close span; more: their box × 1.5.
geo::CoordinateRegion fleetFitRegion(const std::vector<geo::Coordinate>& coordinates);
// Where "Locate me" goes: the own position, no wider than 0.012 degrees but
// keeping a closer zoom.
geo::CoordinateRegion locateRegion(const geo::Coordinate& me, const std::optional<geo::CoordinateRegion>& seen);
// Where a tapped car moves the camera; nothing when it already sits well in view.
std::optional<geo::CoordinateRegion> followRegion(const geo::Coordinate& car,
                                                  const std::optional<geo::CoordinateRegion>& seen);

// ---- texts ------------------------------------------------------------------
// The fix as the map shows it at `nowMs`: a speed whose reading (`ts`)
// outlived the live stream's keep-alive is dropped, since the car has been
// silent longer than a live one may be and its drive is over.
FleetFix liveFix(FleetFix fix, double nowMs);
// The reading time whose outliving the keep-alive next changes what the map
// shows: the oldest of the fixes that still show a speed; absent when none does.
std::optional<double> speedGoesStaleWith(const std::vector<FleetMapCar>& cars);
// How long until a "5s ago" text of an age (ms) reads differently: to the next
// whole second under a minute, the next minute under an hour, and so on;
// for a time ahead of the clock ("now"), until it is reached. At least 1 ms,
// at most a day.
int msUntilAgoTextChanges(double ageMs);
// The state of a car last heard of on the move whose reading outlived the
// keep-alive: it may still be driving, or long parked, and the map cannot tell.
inline constexpr const char* kOutOfContactState = "out of contact";
// `fleetCars` as the map shows them at `nowMs`, from each listed car's
// freshest fix (in list order) taken through `liveFix`; a car whose fix
// showed it moving when its reading outlived the keep-alive is out of
// contact, whatever state the car list still gives it.
std::vector<FleetMapCar> liveFleetCars(const std::vector<Vehicle>& vehicles, std::vector<FleetFix> fixes, double nowMs);
bool fleetCarMoving(const FleetFix& fix);
// "48 km/h": only while moving in a gear other than "P".
std::optional<std::string> markerSpeedText(const FleetFix& fix, const std::optional<ServerSettings>& settings);
// State · battery · speed · compass point, the parts that are known.
std::string calloutLine(const FleetMapCar& car, const std::optional<ServerSettings>& settings);
// The marker's battery text ("79.5%"), the menu row's whole percent ("80%").
std::optional<std::string> markerBatteryText(const FleetFix& fix);
std::optional<std::string> menuBatteryText(const Vehicle& vehicle);

}  // namespace qv::app::pages
