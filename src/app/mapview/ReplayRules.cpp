#include "app/mapview/ReplayRules.h"

#include <algorithm>
#include <cmath>

#include "core/text/DateText.h"
#include "core/text/Format.h"
#include "core/text/UnitConstants.h"

namespace qv::design {

namespace {

std::optional<geo::Coordinate> positionOf(const DrivePoint& point) {
    if (!point.Location || !point.Location->latitude || !point.Location->longitude) return std::nullopt;
    return geo::Coordinate{*point.Location->latitude, *point.Location->longitude};
}

bool fahrenheit(const fields::UnitPreferences& units) { return units.temperature == "F"; }
double converted(double celsius, const fields::UnitPreferences& units) {
    return fahrenheit(units) ? celsius * 9 / 5 + 32 : celsius;
}

}  // namespace

ReplayRoute replayRoute(const std::optional<DriveDetail>& detail) {
    ReplayRoute route;
    if (detail && detail->points)
        for (const auto& point : *detail->points)
            if (point.Location && point.Location->latitude) route.points.push_back(point);
    route.runs = buildConsumptionRuns(driveRouteCoordinates(route.points), geo::RouteMetric::wh, kRouteChunks);
    if (!route.points.empty()) {
        route.start = positionOf(route.points.front());
        route.end = positionOf(route.points.back());
    }
    return route;
}

std::optional<std::size_t> ReplayCursor::current() const {
    if (count_ == 0) return std::nullopt;
    return std::min(count_ - 1, static_cast<std::size_t>(index_));
}

double ReplayCursor::scrubEnd() const { return std::max(double(count_) - 1, 1.0); }

void ReplayCursor::play() {
    playing_ = true;
    if (static_cast<double>(static_cast<std::size_t>(index_)) >= double(count_) - 1) index_ = 0;
}

bool ReplayCursor::tick() {
    if (!playing_) return false;
    if (double(static_cast<std::size_t>(index_)) < double(count_) - 1) {
        index_ += 1;
        return true;
    }
    pause();
    return false;
}

fields::UnitPreferences replayUnits(const std::optional<ServerSettings>& settings) {
    fields::UnitPreferences units = fields::unitPreferences(settings);
    units.temperature = settings && settings->units_temp == "F" ? "F" : "C";
    return units;
}

std::string replayTemperatureText(double celsius, const fields::UnitPreferences& units) {
    return formatNumber(converted(celsius, units)) + (fahrenheit(units) ? " \u00b0F" : " \u00b0C");
}

std::optional<std::string> replayPackTemperatureText(const DrivePoint* point, const fields::UnitPreferences& units) {
    if (!point || !point->ModuleTempMax) return std::nullopt;
    const double high = *point->ModuleTempMax;
    if (point->ModuleTempMin && std::abs(high - *point->ModuleTempMin) >= 0.5)
        return formatNumber(converted(*point->ModuleTempMin, units), 0) + "\u2013" + replayTemperatureText(high, units);
    return replayTemperatureText(high, units);
}

std::vector<ReadoutCell> replayReadout(const DrivePoint* point, const fields::UnitPreferences& units) {
    const std::string missing(kMissing);
    const bool km = units.distance == "km";
    if (!point)
        return {{missing, "speed"}, {missing, "battery"}, {missing, "power"}, {missing, "range"}, {missing, "outside"}};
    std::vector<ReadoutCell> cells;
    const auto& p = *point;
    cells.push_back({p.VehicleSpeed ? (km ? formatNumber(*p.VehicleSpeed * kKmPerMile) + " km/h"
                                          : formatNumber(*p.VehicleSpeed) + " mph")
                                    : missing,
                     "speed"});
    cells.push_back({p.BatteryLevel ? formatNumber(std::round(*p.BatteryLevel)) + "%" : missing, "battery"});
    if (p.DrivePower)
        cells.push_back({formatNumber(std::abs(*p.DrivePower), 0) + " kW", *p.DrivePower < 0 ? "regen" : "power"});
    else
        cells.push_back({missing, "power"});
    if (p.UsedKwh) cells.push_back({formatNumber(*p.UsedKwh, 2) + " kWh", "used"});
    std::string range = missing;
    if (p.RatedRange) {
        const auto value = fields::serverUnitToUserUnits("mi", units, *p.RatedRange);
        range = formatNumber(value.value) + " " + value.unit;
    }
    cells.push_back({range, "range"});
    if (const auto pack = replayPackTemperatureText(point, units)) cells.push_back({*pack, "battery temp"});
    if (p.InsideTemp) cells.push_back({replayTemperatureText(*p.InsideTemp, units), "inside"});
    cells.push_back({p.OutsideTemp ? replayTemperatureText(*p.OutsideTemp, units) : missing, "outside"});
    return cells;
}

QString replayTimeText(const DrivePoint* point) {
    if (!point) return {};
    return QString::fromStdString(formatClockTime(point->ts));
}

}  // namespace qv::design
