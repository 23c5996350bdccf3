#include "app/model/TripFigures.h"

#include <cmath>

#include "app/model/DriveTexts.h"
#include "core/text/DetailFormat.h"
#include "core/text/Format.h"
#include "core/text/UnitConstants.h"

namespace qv::app {

std::string tripStopLine(const Drive& before, const Drive& after) {
    std::string line = "Stopped briefly";
    if (before.ended_at && after.started_at && *after.started_at - *before.ended_at >= kMsPerMinute)
        line = "Stopped " + formatDurationMinutes(*after.started_at - *before.ended_at).value_or("");
    if (before.end_place && !before.end_place->empty()) line += " \u00b7 " + *before.end_place;
    if (before.soc_end && after.soc_start && *after.soc_start - *before.soc_end >= 1)
        line += " \u00b7 charged " + formatNumber(*before.soc_end) + "% \u2192 " + formatNumber(*after.soc_start) + "%";
    return line;
}

std::vector<TripFigure> tripFigures(const std::vector<Drive>& legs, std::optional<double> packKwh,
                                    const fields::UnitPreferences& units) {
    std::vector<TripFigure> figures;
    const auto add = [&](const char* label, const char* symbol, std::optional<std::string> text,
                         std::optional<std::string> note = std::nullopt) {
        if (!text || text->empty() || *text == "\u2014") return;
        figures.push_back({label, symbol, std::move(*text), std::move(note)});
    };
    if (legs.empty()) return figures;
    const double driving = totalDriveDuration(legs);
    const double distance = totalDriveDistance(legs);
    const auto energy = tripEnergyKwh(legs, packKwh);
    const bool km = units.distance == "km";

    add("Driving", "steeringwheel", formatDurationMinutes(driving));
    if (const auto d2d = tripDoorToDoor(legs); d2d && *d2d - driving >= kMsPerMinute)
        add("Stopped", "pause.circle", formatDurationMinutes(*d2d - driving));
    if (driving > 0 && distance > 0)
        add("Average speed", "speedometer", formatDriveSpeed(distance / (driving / kMsPerHour), units));
    if (const auto peak = tripPeakSpeed(legs)) add("Top speed", "hare.fill", formatDriveSpeed(peak, units));
    if (energy && distance > kShortestFigureConsumptionMiles) {
        const double perUnit = *energy * 1000 / (distance * (km ? kKmPerMile : 1));
        add("Consumption", "leaf.fill", formatNumber(perUnit) + " Wh/" + units.distance);
    }
    if (const auto used = totalSocUsed(legs)) add("Battery used", "battery.50percent", formatNumber(*used) + "%");
    if (const double added = tripChargeAdded(legs); added >= 1)
        add("Charged on the way", "battery.100.bolt", "+" + formatNumber(added) + "%");
    if (energy && driving > 0) add("Average power", "bolt", formatNumber(*energy / (driving / kMsPerHour), 1) + " kW");
    if (const auto power = tripPeakPower(legs); power && *power > 0)
        add("Max power", "bolt.fill", formatNumber(*power) + " kW");
    if (const auto regen = tripPeakRegen(legs); regen && *regen < 0)
        add("Max regen", "leaf.arrow.triangle.circlepath", formatNumber(std::fabs(*regen)) + " kW");
    if (const auto& odo = legs.back().odo_end) {
        std::optional<std::string> note;
        if (const auto& from = legs.front().odo_start) note = "from " + formatDriveDistance(from, units);
        add("Odometer", "car.side.fill", formatDriveDistance(odo, units), note);
    }
    return figures;
}

}  // namespace qv::app
