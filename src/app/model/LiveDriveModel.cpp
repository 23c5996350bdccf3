#include "app/model/LiveDriveModel.h"

#include <cmath>
#include <utility>

#include "app/model/DriveTexts.h"
#include "core/geo/Compass.h"
#include "core/text/Format.h"
#include "core/text/UnitConstants.h"

namespace qv::app {

namespace {

bool hasNamedDestination(const DrivingInfo& info) {
    return info.destination && info.destination->name && !info.destination->name->empty();
}

std::optional<geo::Coordinate> coordinateIn(const JSONValue& value, const char* latKey, const char* lonKey) {
    const auto* object = value.asObject();
    if (!object) return std::nullopt;
    const auto lat = object->find(latKey);
    const auto lon = object->find(lonKey);
    if (lat == object->end() || lon == object->end()) return std::nullopt;
    const double* latitude = lat->second.asNumber();
    const double* longitude = lon->second.asNumber();
    if (!latitude || !longitude) return std::nullopt;
    return geo::Coordinate{*latitude, *longitude};
}

std::string liveTemperatureText(double celsius, const fields::UnitPreferences& units) {
    const auto shown = fields::serverUnitToUserUnits("°C", units, celsius);
    return formatNumber(shown.value) + " " + shown.unit;
}

}  // namespace

design::LiveArrival liveArrival(const DrivingDestination& destination) {
    design::LiveArrival arrival;
    if (!destination.arrivalPct) return arrival;
    arrival.percent = destination.arrivalPct;
    arrival.charge = QString::fromStdString(formatNumber(*destination.arrivalPct)) + QLatin1Char('%');
    if (destination.drainPct)
        arrival.drain = QStringLiteral("  \u00b7 uses ") + QString::fromStdString(formatNumber(*destination.drainPct)) +
                        QLatin1Char('%');
    arrival.source = destination.projected.value_or(false) ? QStringLiteral("  estimated from this drive")
                                                           : QStringLiteral("  from the car");
    return arrival;
}

std::vector<QString> liveDriveLines(const DrivingSession& drive, const fields::UnitPreferences& units) {
    std::string first = "This drive: " + formatDriveDistance(drive.distance.value_or(0), units);
    if (drive.used && *drive.used > 0) first += " \u00b7 " + formatNumber(*drive.used, 1) + "% used";
    first += " \u00b7 started " + formatAgo(drive.startedAt);
    std::vector<QString> lines{QString::fromStdString(first)};
    std::string averages;
    const std::pair<const char*, std::optional<double>> parts[] = {{" \u00b7 battery ", drive.avgPackTemp},
                                                                   {" \u00b7 outside ", drive.avgOutside},
                                                                   {" \u00b7 inside ", drive.avgInside}};
    for (const auto& [label, value] : parts)
        if (value) averages += label + liveTemperatureText(*value, units);
    if (!averages.empty()) lines.push_back(QString::fromStdString("Averages this drive" + averages));
    return lines;
}

std::vector<design::LiveTile> liveTiles(const DrivingInfo& info, const fields::UnitPreferences& units) {
    const bool isKm = units.distance == "km";
    const QString unit = isKm ? QStringLiteral("km") : QStringLiteral("mi");
    const double perMile = isKm ? kKmPerMile : 1;
    std::vector<design::LiveTile> tiles;
    const bool regen = info.power && *info.power < 0;
    tiles.push_back(
        {0, info.power ? QString::fromStdString(formatNumber(std::abs(*info.power), 0)) : QStringLiteral("\u2014"),
         regen ? QStringLiteral("regen") : QStringLiteral("power"), QStringLiteral("kW"), regen});
    tiles.push_back(
        {1,
         info.soc ? QString::fromStdString(formatNumber(*info.soc)) + QLatin1Char('%') : QStringLiteral("\u2014"),
         QStringLiteral("battery"),
         {},
         false});
    if (hasNamedDestination(info) && info.destination->distance)
        tiles.push_back({2,
                         QString::fromStdString(formatNumber(*info.destination->distance * perMile, 1)),
                         unit + QStringLiteral(" to go"),
                         {},
                         false});
    else
        tiles.push_back(
            {2,
             info.range ? QString::fromStdString(formatNumber(*info.range * perMile, 0)) : QStringLiteral("\u2014"),
             unit + QStringLiteral(" left"),
             {},
             false});
    if (info.whPerMile)
        tiles.push_back({3,
                         QString::fromStdString(formatNumber(*info.whPerMile / perMile, 0)),
                         QStringLiteral("Wh/") + unit,
                         {},
                         false});
    if (info.usedKwh) {
        std::optional<double> share;
        if (info.consumption && info.consumption->used)
            share = info.consumption->used;
        else if (info.drive)
            share = info.drive->used;
        QString label = QStringLiteral("used");
        if (share && *share > 0)
            label += QStringLiteral(" \u00b7 ") + QString::fromStdString(formatNumber(*share, 1)) + QLatin1Char('%');
        tiles.push_back(
            {4, QString::fromStdString(formatNumber(*info.usedKwh, 1)), label, QStringLiteral("kWh"), false});
    }
    if (info.packTemp && info.packTemp->max)
        tiles.push_back({5,
                         QString::fromStdString(liveTemperatureText(*info.packTemp->max, units)),
                         QStringLiteral("pack temp"),
                         {},
                         false});
    return tiles;
}

std::optional<geo::Coordinate> liveCarCoordinate(const DrivingInfo& info, const Latest* latest) {
    if (info.location)
        if (auto at = coordinateIn(*info.location, "latitude", "longitude")) return at;
    if (!latest || !latest->data) return std::nullopt;
    const auto found = latest->data->find("Location");
    if (found == latest->data->end() || !found->second.v) return std::nullopt;
    return coordinateIn(*found->second.v, "latitude", "longitude");
}

std::optional<double> routeProgress(std::optional<double> remainingMiles, const std::optional<std::string>& vin,
                                    std::map<std::string, double>& routeStart) {
    if (!remainingMiles || !vin) return std::nullopt;
    double& longest = routeStart[*vin];
    longest = std::max(longest, *remainingMiles);
    if (longest <= 0) return std::nullopt;
    return std::clamp(1 - *remainingMiles / longest, 0.0, 1.0);
}

design::LiveDriveCardData liveDriveCardData(const DrivingInfo& info, const Latest* latest, bool streamLive,
                                            const fields::UnitPreferences& units, const std::optional<std::string>& vin,
                                            std::map<std::string, double>& routeStart) {
    const bool isKm = units.distance == "km";
    design::LiveDriveCardData data;
    data.source = streamLive ? QStringLiteral("LIVE") : QStringLiteral("POLLING");
    const double mph = info.speed.value_or(0);
    data.speed = QString::fromStdString(formatNumber(isKm ? mph * kKmPerMile : mph, 0));
    data.speedUnit = isKm ? QStringLiteral("km/h") : QStringLiteral("mph");
    // An absent or negative heading reads as north.
    const double heading = info.heading && *info.heading >= 0 ? *info.heading : 0;
    QStringList caption;
    if (info.gear && !info.gear->empty()) caption << QString::fromStdString(*info.gear);
    caption << QString::fromStdString(geo::compassPoint(heading));
    data.caption = caption.join(QStringLiteral(" \u00b7 "));
    data.tiles = liveTiles(info, units);
    data.map.trail = info.trail.value_or(std::vector<TrailPoint>{});
    data.map.car = liveCarCoordinate(info, latest);
    data.map.km = isKm;
    if (info.destination && info.destination->lat && info.destination->lon)
        data.map.destination = geo::Coordinate{*info.destination->lat, *info.destination->lon};
    if (hasNamedDestination(info)) {
        const auto& d = *info.destination;
        design::LiveDestination destination;
        destination.name = QString::fromStdString(*d.name);
        if (d.trafficDelay && *d.trafficDelay > 0)
            destination.traffic = QStringLiteral("+") + QString::fromStdString(formatNumber(*d.trafficDelay, 0)) +
                                  QStringLiteral(" min traffic");
        destination.progress = routeProgress(d.distance, vin, routeStart);
        if (d.minutes)
            destination.minutes = QString::fromStdString(formatNumber(*d.minutes, 0)) + QStringLiteral(" min away");
        if (d.distance) destination.distance = QString::fromStdString(formatDriveDistance(d.distance, units));
        destination.arrival = liveArrival(d);
        data.destination = destination;
    }
    if (info.drive) data.driveLines = liveDriveLines(*info.drive, units);
    return data;
}

}  // namespace qv::app
