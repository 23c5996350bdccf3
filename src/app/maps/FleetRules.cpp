#include "app/maps/FleetRules.h"

#include <algorithm>
#include <cmath>

#include "core/fields/FieldUnits.h"
#include "core/geo/Compass.h"
#include "core/stream/LiveStaleness.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {

constexpr double kDegrees = M_PI / 180;
constexpr double kMovingSpeed = 0.5;

std::string carName(const Vehicle& vehicle) {
    const auto& name = vehicle.name.wrappedValue;
    return name && !name->empty() ? *name : vehicle.vin;
}

bool validTrailEnd(const TrailPoint& p) {
    return p.latitude && p.longitude && std::isfinite(*p.latitude) && std::isfinite(*p.longitude) &&
           std::abs(*p.latitude) <= 85 && std::abs(*p.longitude) <= 180;
}

geo::CoordinateRegion centredOn(const geo::Coordinate& at, double latitudeDelta, double longitudeDelta) {
    return {at, {latitudeDelta, longitudeDelta}};
}

std::string speedText(double speed, const std::optional<ServerSettings>& settings) {
    const auto converted = fields::serverValueToUserUnits("VehicleSpeed", settings, speed);
    return formatNumber(converted.value) + " " + converted.unit;
}

}  // namespace

std::vector<FleetMapCar> fleetCars(const std::vector<Vehicle>& vehicles, const std::vector<FleetFix>& fixes) {
    std::vector<FleetMapCar> cars;
    for (std::size_t i = 0; i < vehicles.size() && i < fixes.size(); ++i) {
        const FleetFix& fix = fixes[i];
        if (!fix.latitude || !fix.longitude) continue;
        cars.push_back({vehicles[i].vin, carName(vehicles[i]), vehicles[i].state, fix});
    }
    return cars;
}

std::optional<std::set<std::string>> parseFleetCarFilter(const std::string& text) {
    std::set<std::string> vins;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) vins.insert(text.substr(start, comma - start));
        start = comma + 1;
    }
    if (vins.empty()) return std::nullopt;
    return vins;
}

std::string fleetCarFilterText(const std::optional<std::set<std::string>>& selection,
                               const std::vector<std::string>& allVins) {
    if (!selection || selection->empty()) return {};
    const bool everyCar =
        selection->size() == allVins.size() &&
        std::all_of(allVins.begin(), allVins.end(), [&](const std::string& vin) { return selection->count(vin) > 0; });
    if (everyCar) return {};
    std::string text;
    for (const auto& vin : *selection) {  // a std::set is already in ascending order
        if (!text.empty()) text += ',';
        text += vin;
    }
    return text;
}

std::vector<FleetMapCar> shownCars(const std::vector<FleetMapCar>& cars,
                                   const std::optional<std::set<std::string>>& filter) {
    if (!filter) return cars;
    std::vector<FleetMapCar> shown;
    for (const auto& car : cars)
        if (filter->count(car.vin)) shown.push_back(car);
    return shown;
}

std::string toggleFleetCar(const std::string& stored, const std::string& vin, const std::vector<std::string>& allVins) {
    auto selection = parseFleetCarFilter(stored);
    std::set<std::string> set = selection ? *selection : std::set<std::string>(allVins.begin(), allVins.end());
    if (!set.erase(vin)) set.insert(vin);
    return fleetCarFilterText(set, allVins);
}

std::string fleetFilterTitle(const std::string& stored, const std::vector<Vehicle>& vehicles) {
    const auto filter = parseFleetCarFilter(stored);
    if (!filter) return "All cars";
    std::vector<const Vehicle*> matches;
    for (const auto& vehicle : vehicles)
        if (filter->count(vehicle.vin)) matches.push_back(&vehicle);
    if (matches.size() == 1) return carName(*matches.front());
    if (matches.size() == vehicles.size()) return "All cars";
    return std::to_string(matches.size()) + " of " + std::to_string(vehicles.size()) + " cars";
}

std::string fleetStatusLine(std::size_t shown) {
    return std::to_string(shown) + " car" + (shown == 1 ? "" : "s") +
           " \u00b7 trail shows movement since you opened this tab";
}

double haversineMeters(const geo::Coordinate& a, const geo::Coordinate& b) {
    const double phi1 = a.latitude * kDegrees, phi2 = b.latitude * kDegrees;
    const double dPhi = (b.latitude - a.latitude) * kDegrees;
    const double dLambda = (b.longitude - a.longitude) * kDegrees;
    const double h =
        std::pow(std::sin(dPhi / 2), 2) + std::cos(phi1) * std::cos(phi2) * std::pow(std::sin(dLambda / 2), 2);
    return 12742000.0 * std::asin(std::min(std::sqrt(h), 1.0));
}

bool recordTrails(FleetTrails& trails, const std::map<std::string, geo::Coordinate>& positions,
                  const std::vector<FleetMapCar>& cars) {
    bool grew = false;
    for (const auto& [vin, at] : positions) {
        auto& trail = trails[vin];
        if (!trail.empty() && validTrailEnd(trail.back()) &&
            haversineMeters({*trail.back().latitude, *trail.back().longitude}, at) <= kTrailStepMeters)
            continue;
        TrailPoint point;
        point.latitude = at.latitude;
        point.longitude = at.longitude;
        point.breakBefore = false;
        const auto car = std::find_if(cars.begin(), cars.end(), [&](const FleetMapCar& c) { return c.vin == vin; });
        if (car != cars.end()) {
            point.ts = car->fix.locationTs;
            point.whPerKm = car->fix.whPerKm;
            point.breakBefore = car->fix.gear == std::optional<std::string>("P");
        }
        if (trail.size() >= kTrailLimit) trail.erase(trail.begin());
        trail.push_back(point);
        grew = true;
    }
    return grew;
}

geo::CoordinateRegion fleetFitRegion(const std::vector<geo::Coordinate>& coordinates) {
    if (coordinates.empty()) return centredOn({48.0, 12.0}, 24.0, 24.0);
    if (coordinates.size() == 1) return centredOn(coordinates.front(), 0.025, 0.025);
    double minLat = coordinates.front().latitude, maxLat = minLat;
    double minLon = coordinates.front().longitude, maxLon = minLon;
    for (const auto& c : coordinates) {
        minLat = std::min(minLat, c.latitude);
        maxLat = std::max(maxLat, c.latitude);
        minLon = std::min(minLon, c.longitude);
        maxLon = std::max(maxLon, c.longitude);
    }
    const geo::Coordinate centre{(minLat + maxLat) / 2, (minLon + maxLon) / 2};
    const double latitudeDelta = std::max(0.012, (maxLat - minLat) * 1.5);
    const double longitudeDelta =
        std::max(0.012 / std::max(std::cos(centre.latitude * kDegrees), 0.2), (maxLon - minLon) * 1.5);
    return centredOn(centre, latitudeDelta, longitudeDelta);
}

geo::CoordinateRegion locateRegion(const geo::Coordinate& me, const std::optional<geo::CoordinateRegion>& seen) {
    const double lat = seen ? std::min(0.012, seen->span.latitudeDelta) : 0.012;
    const double lon = seen ? std::min(0.012, seen->span.longitudeDelta) : 0.012;
    return centredOn(me, lat, lon);
}

std::optional<geo::CoordinateRegion> followRegion(const geo::Coordinate& car,
                                                  const std::optional<geo::CoordinateRegion>& seen) {
    if (!seen || seen->span.latitudeDelta <= 0 || seen->span.longitudeDelta <= 0) return centredOn(car, 0.03, 0.03);
    const auto& s = *seen;
    const double fx = (car.longitude - (s.center.longitude - s.span.longitudeDelta / 2)) / s.span.longitudeDelta;
    const double fy = (car.latitude - (s.center.latitude - s.span.latitudeDelta / 2)) / s.span.latitudeDelta;
    if (fx < 0.34 || fx > 0.66 || fy < 0.1 || fy > 0.58)
        return centredOn(car, s.span.latitudeDelta, s.span.longitudeDelta);
    return std::nullopt;
}

FleetFix liveFix(FleetFix fix, double nowMs) {
    if (readingOutlivedKeepAlive(fix.ts, nowMs)) fix.speed.reset();
    return fix;
}

std::optional<double> speedGoesStaleWith(const std::vector<FleetMapCar>& cars) {
    std::optional<double> oldest;
    for (const auto& car : cars)
        if (car.fix.speed && keepAliveOutlivedAt(car.fix.ts) && (!oldest || *car.fix.ts < *oldest)) oldest = car.fix.ts;
    return oldest;
}

int msUntilAgoTextChanges(double ageMs) {
    constexpr double kDayMs = 86'400'000;
    if (!std::isfinite(ageMs)) return int(kDayMs);
    if (ageMs < 0) return int(std::clamp(std::ceil(-ageMs), 1.0, kDayMs));
    const double step = ageMs < 60'000 ? 1'000 : ageMs < 3'600'000 ? 60'000 : ageMs < kDayMs ? 3'600'000 : kDayMs;
    const double next = (std::floor(ageMs / step) + 1) * step;
    return int(std::clamp(std::ceil(next - ageMs), 1.0, kDayMs));
}

std::vector<FleetMapCar> liveFleetCars(const std::vector<Vehicle>& vehicles, std::vector<FleetFix> fixes,
                                       double nowMs) {
    std::set<std::string> silent;
    for (std::size_t i = 0; i < vehicles.size() && i < fixes.size(); ++i) {
        FleetFix& fix = fixes[i];
        // On the move as the callout tells it: a speed, in any gear but "P".
        const bool moving = fix.speed && *fix.speed > kMovingSpeed && fix.gear != std::optional<std::string>("P");
        if (moving && readingOutlivedKeepAlive(fix.ts, nowMs)) silent.insert(vehicles[i].vin);
        fix = liveFix(std::move(fix), nowMs);
    }
    auto cars = fleetCars(vehicles, fixes);
    for (auto& car : cars)
        if (silent.count(car.vin)) car.state = kOutOfContactState;
    return cars;
}

bool fleetCarMoving(const FleetFix& fix) {
    return fix.speed && *fix.speed > kMovingSpeed && fix.gear && *fix.gear != "P";
}

std::optional<std::string> markerSpeedText(const FleetFix& fix, const std::optional<ServerSettings>& settings) {
    if (!fleetCarMoving(fix)) return std::nullopt;
    return speedText(*fix.speed, settings);
}

std::string calloutLine(const FleetMapCar& car, const std::optional<ServerSettings>& settings) {
    std::vector<std::string> parts;
    if (car.state && !car.state->empty()) parts.push_back(*car.state);
    if (car.fix.battery) parts.push_back(formatNumber(*car.fix.battery) + "%");
    if (car.fix.speed && *car.fix.speed > kMovingSpeed) parts.push_back(speedText(*car.fix.speed, settings));
    if (car.fix.heading && std::isfinite(*car.fix.heading)) parts.push_back(geo::compassPoint(*car.fix.heading));
    std::string line;
    for (const auto& part : parts) line += (line.empty() ? "" : " \u00b7 ") + part;
    return line;
}

std::optional<std::string> markerBatteryText(const FleetFix& fix) {
    if (!fix.battery) return std::nullopt;
    return formatNumber(*fix.battery) + "%";
}

std::optional<std::string> menuBatteryText(const Vehicle& vehicle) {
    if (!vehicle.battery || !std::isfinite(*vehicle.battery) || std::abs(*vehicle.battery) > 1e15) return std::nullopt;
    return std::to_string(static_cast<long long>(std::round(*vehicle.battery))) + "%";
}

}  // namespace qv::app::pages
