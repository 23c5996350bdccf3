#include "app/dashboard/cards/DriveCardModel.h"

#include <array>

#include "app/dashboard/DashCards.h"
#include "app/dashboard/DashFormat.h"
#include "core/geo/Compass.h"
#include "core/text/Format.h"
#include "core/text/UnitConstants.h"

namespace qv::app::pages {

namespace {}  // namespace

SpeedGauge speedGauge(const Latest* latest, const fields::UnitPreferences& units) {
    const bool metric = units.distance == "km";
    const double mph = latest ? latest->number("VehicleSpeed").value_or(0) : 0;
    return {metric ? mph * kKmPerMile : mph, metric ? 200.0 : 120.0, metric ? "km/h" : "mph"};
}

std::vector<CardStat> motionStats(const Latest* latest) {
    std::vector<CardStat> stats;
    const auto gear = latest ? latest->string("Gear") : std::nullopt;
    stats.push_back({gear.value_or("P"), "gear", true});
    if (const auto heading = latest ? latest->number("GpsHeading") : std::nullopt)
        stats.push_back({geo::compassPoint(*heading), "heading", true});
    if (const auto power = latest ? latest->number("DrivePower") : std::nullopt; power && *power != 0)
        stats.push_back({withTrueMinus(formatNumber(*power)) + " kW", "power", true});
    return stats;
}

std::vector<CardRow> arrivalRows(const Latest* latest, const fields::UnitPreferences& units) {
    std::vector<CardRow> rows;
    if (!latest) return rows;
    if (const auto name = latest->string("DestinationName"); name && !name->empty())
        rows.push_back({"Destination", *name, {}, {}});
    if (const auto minutes = latest->number("MinutesToArrival"); minutes && *minutes > 0) {
        std::string value = formatNumber(*minutes) + " min";
        if (const auto miles = latest->number("MilesToArrival")) value += " · " + cardDistance(units, miles);
        rows.push_back({"Arrival", value, {}, {}});
    }
    return rows;
}

std::optional<std::string> motionCaption(const Latest* latest) {
    if (!latest) return std::nullopt;
    std::vector<std::string> parts;
    if (const auto gear = latest->string("Gear"); gear && !gear->empty()) parts.push_back("Gear " + *gear);
    if (const auto heading = latest->number("GpsHeading")) parts.push_back("heading " + geo::compassPoint(*heading));
    if (parts.empty()) return std::nullopt;
    return parts.size() == 1 ? parts[0] : parts[0] + " · " + parts[1];
}

std::string coordinateText(double latitude, double longitude) {
    return fixedText(latitude, 5) + ", " + fixedText(longitude, 5);
}

DriveCardContent driveCard(const Latest* latest, const Vehicle* car, const fields::UnitPreferences& units) {
    DriveCardContent content;
    content.gauge = speedGauge(latest, units);
    content.stats = motionStats(latest);
    content.arrival = arrivalRows(latest, units);
    content.position = carCoordinate(latest);
    content.caption = motionCaption(latest);
    if (content.position) content.coordinates = coordinateText(content.position->first, content.position->second);
    const std::string name = car ? car->name.wrappedValue.value_or(std::string()) : std::string();
    content.markerTitle = !car ? "Car" : !name.empty() ? name : car->vin;
    return content;
}

}  // namespace qv::app::pages
