#include "app/model/DriveFigures.h"

#include <algorithm>
#include <cmath>

#include "app/model/DriveList.h"
#include "app/model/DriveTexts.h"
#include "core/text/Format.h"
#include "core/text/UnitConstants.h"

namespace qv::app {

namespace {

// Milliseconds driven, when both times exist and the end comes later.
std::optional<double> drivenMs(const Drive& drive) {
    if (!drive.started_at || !drive.ended_at || !(*drive.ended_at > *drive.started_at)) return std::nullopt;
    return *drive.ended_at - *drive.started_at;
}

std::optional<std::string> temperature(std::optional<double> celsius, const fields::UnitPreferences& units) {
    if (!celsius) return std::nullopt;
    const fields::UserValue shown = fields::serverUnitToUserUnits("°C", units, *celsius);
    return formatNumber(shown.value) + " " + shown.unit;
}

// The address reads better than the place's short name where both exist.
std::optional<std::string> endName(const std::optional<std::string>& address, const std::optional<std::string>& place) {
    return address ? address : place;
}
// From where `first` began to where `last` ended, the end's time said
// against the start's day.
DriveEnds routeEnds(const Drive& first, const Drive& last) {
    DriveEnds ends;
    ends.from = {"Departed", endName(first.start_addr, first.start_place),
                 first.started_at ? formatTimeRange(first.started_at, std::nullopt) : std::nullopt, first.start_lat,
                 first.start_lon};
    ends.to = {"Arrived", endName(last.end_addr, last.end_place),
               last.ended_at ? formatTimeRange(last.ended_at, first.started_at) : std::nullopt, last.end_lat,
               last.end_lon};
    return ends;
}
}  // namespace

std::optional<double> drivenEnergy(const Drive& drive, std::optional<double> packKwh) {
    const auto energy = driveEnergyKwh(drive, packKwh);
    return energy && *energy > 0 ? energy : std::nullopt;
}

DriveEnds driveRouteEnds(const Drive& drive) { return routeEnds(drive, drive); }

std::vector<DriveSummaryFigure> driveSummaryFigures(const Drive& drive, std::optional<double> packKwh,
                                                    const fields::UnitPreferences& units) {
    std::vector<DriveSummaryFigure> figures{{"Distance", formatDriveDistance(drive.distance.value_or(0), units)}};
    if (const auto ms = drivenMs(drive))
        if (const auto duration = formatDurationMinutes(*ms)) figures.push_back({"Duration", *duration});
    if (const auto energy = drivenEnergy(drive, packKwh)) {
        const bool measured = drive.kwh && *drive.kwh > kMeasuredEnergyFloorKwh;
        figures.push_back({measured ? "Energy used" : "Energy (est.)", formatNumber(*energy, 2) + " kWh"});
    }
    return figures;
}

std::optional<SocSpan> driveSocSpan(const Drive& drive) {
    if (!drive.soc_start || !drive.soc_end || *drive.soc_start == *drive.soc_end) return std::nullopt;
    return SocSpan{*drive.soc_start, *drive.soc_end};
}

std::vector<TripFigure> driveFigures(const Drive& drive, std::optional<double> packKwh,
                                     const fields::UnitPreferences& units) {
    std::vector<TripFigure> figures;
    const auto add = [&](const char* label, const char* symbol, std::string text,
                         std::optional<std::string> note = std::nullopt) {
        if (text.empty() || text == "\u2014") return;
        figures.push_back({label, symbol, std::move(text), std::move(note)});
    };
    const auto ms = drivenMs(drive);
    const auto energy = drivenEnergy(drive, packKwh);
    const double distance = drive.distance.value_or(0);
    const bool km = units.distance == "km";

    if (ms && distance > 0) add("Average speed", "speedometer", formatDriveSpeed(distance / (*ms / kMsPerHour), units));
    if (drive.max_speed) add("Top speed", "hare.fill", formatDriveSpeed(drive.max_speed, units));
    if (energy && distance > kShortestFigureConsumptionMiles)
        add("Consumption", "leaf.fill",
            formatNumber(*energy * 1000 / (distance * (km ? kKmPerMile : 1))) + " Wh/" + (km ? "km" : "mi"));
    // A change of charge shows as the summary's span instead.
    if (drive.soc_start && drive.soc_end && *drive.soc_start == *drive.soc_end)
        add("Battery used", "battery.50percent", "0%");
    if (energy && ms) add("Average power", "bolt", formatNumber(*energy / (*ms / kMsPerHour), 1) + " kW");
    if (drive.max_power && *drive.max_power > 0) add("Max power", "bolt.fill", formatNumber(*drive.max_power) + " kW");
    if (drive.max_regen && *drive.max_regen < 0)
        add("Max regen", "leaf.arrow.triangle.circlepath", formatNumber(std::fabs(*drive.max_regen)) + " kW");
    if (drive.odo_end) {
        std::optional<std::string> note;
        if (drive.odo_start) note = "from " + formatDriveDistance(drive.odo_start, units);
        add("Odometer", "car.side.fill", formatDriveDistance(drive.odo_end, units), note);
    }
    return figures;
}

std::optional<std::vector<TempReading>> driveTemperatures(const Drive& drive, const fields::UnitPreferences& units) {
    const auto outside = drive.avg_outside ? drive.avg_outside : drive.avg_temp;
    return tempTrioReadings(temperature(drive.avg_pack_temp, units), temperature(outside, units),
                            temperature(drive.avg_inside, units));
}

DriveEnds tripRouteEnds(const std::vector<Drive>& legs) {
    if (legs.empty()) return {};
    return routeEnds(legs.front(), legs.back());
}

std::vector<DriveSummaryFigure> tripSummaryFigures(const std::vector<Drive>& legs, std::optional<double> packKwh,
                                                   const fields::UnitPreferences& units) {
    std::vector<DriveSummaryFigure> figures{{"Distance", formatDriveDistance(totalDriveDistance(legs), units)}};
    if (const auto d2d = tripDoorToDoor(legs))
        if (const auto duration = formatDurationMinutes(*d2d)) figures.push_back({"Door to door", *duration});
    if (const auto energy = tripEnergyKwh(legs, packKwh)) {
        const bool measured = !legs.empty() && std::all_of(legs.begin(), legs.end(), [](const Drive& leg) {
            return leg.kwh && *leg.kwh > kMeasuredEnergyFloorKwh;
        });
        figures.push_back({measured ? "Energy used" : "Energy (est.)", formatNumber(*energy, 2) + " kWh"});
    }
    return figures;
}

std::optional<std::vector<TempReading>> tripTemperatures(const std::vector<Drive>& legs,
                                                         const fields::UnitPreferences& units) {
    return tempTrioReadings(temperature(durationWeightedAverage(&Drive::avg_pack_temp, legs), units),
                            temperature(durationWeightedAverage(&Drive::avg_outside, legs), units),
                            temperature(durationWeightedAverage(&Drive::avg_inside, legs), units));
}

}  // namespace qv::app
