#include "SampleDrive.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "Routes.h"
#include "SampleDates.h"
#include "SampleJourney.h"
#include "ServerState.h"
#include "core/url/Url.h"

namespace qv::devserver {
namespace {

constexpr double kKmPerMile = 1.609344;
// The driving car stood a night at home before its journey, charging.
constexpr double kNightBeforeJourneyMs = 8 * 3'600'000.0;
// The car's own range figures and pack voltage scale with its charge as the
// samples give them at 78 %.
constexpr double kEstimatedMilesPerPercent = 219.3 / 78;
constexpr double kIdealMilesPerPercent = 256.1 / 78;
constexpr double kRatedMilesPerPercent = 241.6 / 78;
constexpr double kEmptyPackVolts = 338.4;
constexpr double kVoltsPerPercent = 0.3;
// The car's own charge reading sits a little below the level it shows.
constexpr double kRawSocBelowLevel = 0.8;
// How far the accelerator is down for the power the car draws.
constexpr double kPedalPercentPerKw = 1.6;
constexpr double kPedalAtRollPercent = 8;

double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

double packVolts(const JourneyMoment& moment) { return kEmptyPackVolts + kVoltsPerPercent * moment.percent; }

// What the car draws per km now; absent while it stands.
std::optional<double> whPerKmNow(const JourneyMoment& moment) {
    if (moment.mph < 1) return std::nullopt;
    return moment.powerKw * 1000 / (moment.mph * kKmPerMile);
}

Json placeOf(const JourneyMoment& moment) {
    return Json{{"latitude", rounded(moment.latitude, 6)}, {"longitude", rounded(moment.longitude, 6)}};
}

// The driving record's place: its heading first, as the record's table has it.
Json headedPlaceOf(const JourneyMoment& moment, double readAt) {
    return Json{{"heading", std::round(moment.heading)},
                {"latitude", rounded(moment.latitude, 6)},
                {"longitude", rounded(moment.longitude, 6)},
                {"ts", readAt}};
}

struct Now {
    double readAt;
    JourneyMoment moment;
};

Now nowOf(const ServerState& state, double nowMs) {
    const double readAt = sampleDriveReadAt(state, nowMs);
    return {readAt, journeyAt((readAt - state.startedMs()) / 1000)};
}

void putDestination(Json& record, const JourneyLeg& leg, double percent) {
    record["destination"] = Json{{"name", leg.destination},
                                 {"minutes", rounded(leg.minutesToGo, 1)},
                                 {"distance", rounded(leg.milesToGo, 2)},
                                 {"trafficDelay", 0},
                                 {"lat", leg.destinationLatitude},
                                 {"lon", leg.destinationLongitude},
                                 {"arrivalPct", std::round(percent - leg.percentToGo)},
                                 {"projected", true},
                                 {"drainPct", rounded(leg.percentToGo, 1)}};
}

void putDrive(Json& record, const JourneyLeg& leg, double startedMs, double readAt) {
    Json drive = record.value("drive", Json::object());
    drive["id"] = kJourneyFirstDriveId + leg.number;
    drive["startedAt"] = std::round(startedMs + leg.startedSeconds * 1000);
    // To a few metres, so that what it grows by follows the speed.
    drive["distance"] = rounded(leg.miles, 3);
    drive["maxSpeed"] = rounded(leg.topMph, 1);
    drive["used"] = rounded(leg.usedPercent, 1);
    record["drive"] = std::move(drive);
    const double miles = std::max(leg.miles, 0.01);
    record["consumption"] = Json{{"pctPerUnit", rounded(leg.usedPercent / miles, 2)},
                                 {"distance", rounded(leg.miles, 2)},
                                 {"used", rounded(leg.usedPercent, 1)}};
    record["peak"] = Json{{"drainKw", rounded(leg.peakKw, 1)}, {"powerKw", rounded(leg.peakKw, 1)}};
    // Regeneration is a magnitude, named once the car has braked.
    if (leg.peakRegenKw > 0) record["peak"]["regenKw"] = rounded(leg.peakRegenKw, 1);
    record["usedKwh"] = rounded(leg.usedKwh, 2);
    record["whPerMile"] = std::round(leg.usedKwh * 1000 / miles);
    Json trail = Json::array();
    const double legStartedMs = startedMs + leg.startedSeconds * 1000;
    for (const JourneyPoint& point : leg.trail)
        trail.push_back(Json{{"ts", std::min(std::round(legStartedMs + point.secondsIntoLeg * 1000), readAt)},
                             {"latitude", rounded(point.latitude, 6)},
                             {"longitude", rounded(point.longitude, 6)},
                             {"whPerKm", std::round(point.whPerKm)}});
    record["trail"] = std::move(trail);
}

void followDrivingRecord(Json& record, const Now& now, double startedMs) {
    const JourneyMoment& m = now.moment;
    record["driving"] = m.driving;
    record["staleDriving"] = false;
    record["fresh"] = true;
    record["gear"] = m.driving ? "D" : "P";
    record["state"] = m.driving ? "driving" : "online";
    record["speed"] = rounded(m.mph, 2);
    record["power"] = rounded(m.powerKw, 1);
    record["heading"] = std::round(m.heading);
    record["soc"] = std::round(m.percent);
    record["range"] = rounded(m.percent * kEstimatedMilesPerPercent, 1);
    record["location"] = headedPlaceOf(m, now.readAt);
    if (m.leg) {
        putDestination(record, *m.leg, m.percent);
        putDrive(record, *m.leg, startedMs, now.readAt);
        return;
    }
    for (const char* key : {"destination", "drive", "consumption", "peak", "usedKwh", "whPerMile"}) record.erase(key);
    record["trail"] = Json::array();
}

void followLatest(Json& sample, const Now& now) {
    const JourneyMoment& m = now.moment;
    if (!sample.contains("data") || !sample["data"].is_object()) return;
    Json& data = sample["data"];
    const double volts = packVolts(m);
    const auto put = [&](const char* name, Json value) {
        data[name] = Json{{"v", std::move(value)}, {"ts", now.readAt}};
    };
    put("Gear", m.driving ? "D" : "P");
    put("VehicleSpeed", rounded(m.mph, 2));
    put("DrivePower", rounded(m.powerKw, 1));
    put("GpsHeading", std::round(m.heading));
    put("Location", placeOf(m));
    put("BatteryLevel", std::round(m.percent));
    put("Soc", rounded(m.percent - kRawSocBelowLevel, 1));
    put("EnergyRemaining", rounded(m.kwhLeft, 1));
    put("EstBatteryRange", rounded(m.percent * kEstimatedMilesPerPercent, 1));
    put("IdealBatteryRange", rounded(m.percent * kIdealMilesPerPercent, 1));
    put("RatedRange", rounded(m.percent * kRatedMilesPerPercent, 1));
    put("Odometer", rounded(m.odometerMiles, 1));
    put("PackVoltage", rounded(volts, 1));
    // Drawn from the pack is below zero, as the car reports it.
    put("PackCurrent", rounded(-m.powerKw * 1000 / volts, 1));
    put("BMSState", m.driving ? "Drive" : "Standby");
    // The car's navigation, while it has somewhere to go.
    if (m.leg) {
        put("DestinationName", m.leg->destination);
        put("MinutesToArrival", rounded(m.leg->minutesToGo, 1));
        put("MilesToArrival", rounded(m.leg->milesToGo, 2));
    } else {
        for (const char* name : {"DestinationName", "MinutesToArrival", "MilesToArrival"}) data.erase(name);
    }
}

void followCarListEntry(Json& car, const Now& now) {
    const JourneyMoment& m = now.moment;
    car["battery"] = std::round(m.percent);
    Json place = placeOf(m);
    place["ts"] = now.readAt;
    if (const auto wh = whPerKmNow(m)) place["whPerKm"] = rounded(*wh, 1);
    car["location"] = std::move(place);
    car["heading"] = std::round(m.heading);
    car["speed"] = rounded(m.mph, 2);
    car["gear"] = m.driving ? "D" : "P";
    car["status"] = m.driving ? "driving" : "online";
    car["state"] = "online";
}

// The energy left and the server's range estimate at it follow the charge,
// at the consumption the report names.
void followBatteryReport(Json& report, const Now& now) {
    const double capacity = report.value("measuredKwh", 0.0);
    if (capacity <= 0) return;
    const double left = capacity * now.moment.percent / 100;
    report["energy_left_kwh"] = rounded(left, 1);
    const auto efficiency = report.find("efficiency");
    const double whPerMile =
        efficiency != report.end() && efficiency->is_object() ? efficiency->value("whPerMile", 0.0) : 0.0;
    if (whPerMile > 0) report["est_range"] = std::round(left * 1000 / whPerMile);
}

const char* addressOf(const std::string& place) {
    return place == "Home" ? "Pariser Platz 1, 10117 Berlin" : "Tempelhofer Damm 1, 12101 Berlin";
}

Json driveRow(const std::string& vin, const JourneyDrive& drive, double startedMs) {
    Json row{{"id", kJourneyFirstDriveId + drive.number},
             {"vin", vin},
             {"started_at", std::round(startedMs + drive.startedSeconds * 1000)},
             {"distance", rounded(drive.miles, 2)},
             {"max_speed", rounded(drive.topMph, 1)},
             {"soc_start", std::round(drive.startPercent)},
             {"soc_end", std::round(drive.endPercent)},
             {"start_lat", drive.fromLatitude},
             {"start_lon", drive.fromLongitude},
             {"end_lat", rounded(drive.toLatitude, 6)},
             {"end_lon", rounded(drive.toLongitude, 6)},
             {"start_place", drive.from},
             {"start_addr", addressOf(drive.from)},
             {"max_power", std::round(drive.peakKw)},
             {"max_regen", -std::round(drive.peakRegenKw)},
             {"avg_pack_temp", 27.5},
             {"avg_outside", 4.5},
             {"avg_inside", 20.5},
             {"kwh", rounded(drive.kwh, 2)}};
    // A drive under way has not arrived: it has no end yet.
    if (!drive.underWay) row["ended_at"] = std::round(startedMs + drive.endedSeconds * 1000);
    if (!drive.to.empty()) {
        row["end_place"] = drive.to;
        row["end_addr"] = addressOf(drive.to);
    }
    return row;
}

std::vector<Json> journeyRows(const ServerState& state, double nowMs) {
    std::vector<Json> rows;
    const auto vin = sampleDrivingVin(state);
    if (!vin || !state.driveLog.upToNow()) return rows;
    const double readAt = sampleDriveReadAt(state, nowMs);
    for (const JourneyDrive& drive : journeyDrives((readAt - state.startedMs()) / 1000))
        rows.push_back(driveRow(*vin, drive, state.startedMs()));
    return rows;
}

}  // namespace

std::vector<Json> listedDrives(const ServerState& state, const std::optional<std::string>& vin, double from, double to,
                               double nowMs) {
    std::vector<Json> rows;
    std::optional<double> journeyBegan;
    std::string journeyVin;
    for (auto& row : journeyRows(state, nowMs)) {
        const double started = row["started_at"].get<double>();
        journeyBegan = std::min(journeyBegan.value_or(started), started);
        journeyVin = row.value("vin", "");
        if ((!vin || row["vin"] == *vin) && started >= from && started <= to) rows.push_back(std::move(row));
    }
    auto logged = state.driveLog.drives(vin, from, to);
    // The log's own drives of that car end a night before its journey, as
    // its battery then tells: from the last one's level up to the journey's
    // first (a drive the log has for the morning of the journey would leave
    // the car lower than it set out, at some hours of the day).
    if (journeyBegan)
        std::erase_if(logged, [&](const Json& row) {
            return row.value("vin", "") == journeyVin &&
                   row.value("ended_at", 0.0) > *journeyBegan - kNightBeforeJourneyMs;
        });
    rows.insert(rows.end(), std::make_move_iterator(logged.begin()), std::make_move_iterator(logged.end()));
    std::stable_sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) {
        return a.value("started_at", 0.0) > b.value("started_at", 0.0);
    });
    return rows;
}

std::optional<Json> journeyDrive(const ServerState& state, std::int64_t id, double nowMs) {
    for (auto& row : journeyRows(state, nowMs))
        if (row.value("id", std::int64_t{0}) == id) return std::move(row);
    return std::nullopt;
}

std::optional<std::string> sampleDrivingVin(const ServerState& state) {
    const auto summary = readSampleJson(state, "summary.json");
    if (!summary || !summary->contains("vehicles") || !(*summary)["vehicles"].is_array()) return std::nullopt;
    for (const auto& car : (*summary)["vehicles"]) {
        const std::string vin = car.value("vin", std::string());
        if (!isValidVin(vin)) continue;
        const auto driving = readSampleJson(state, "driving-" + vin + ".json");
        if (driving && driving->is_object() && driving->value("driving", false)) return vin;
    }
    return std::nullopt;
}

namespace {
double lastReportAt(const ServerState& state, double nowMs, std::chrono::milliseconds gap) {
    const double since = std::max(nowMs - state.startedMs(), 0.0);
    return state.startedMs() + std::floor(since / double(gap.count())) * double(gap.count());
}
}  // namespace

double sampleDriveReadAt(const ServerState& state, double nowMs) {
    return lastReportAt(state, nowMs, state.streams.readingGap());
}

void followSampleDrive(const ServerState& state, const std::string& vin, Json& sample, SampleShape shape,
                       double nowMs) {
    if (sampleDrivingVin(state) != vin) return;
    const Now now = nowOf(state, nowMs);
    moveReadings(sample, now.readAt - state.startedMs());
    switch (shape) {
        case SampleShape::drivingRecord:
            followDrivingRecord(sample, now, state.startedMs());
            break;
        case SampleShape::latest:
            followLatest(sample, now);
            break;
        case SampleShape::carListEntry:
            followCarListEntry(sample, now);
            break;
        case SampleShape::batteryReport:
            followBatteryReport(sample, now);
            break;
    }
}

std::optional<StreamItem> sampleDriveReading(const ServerState& state, double nowMs, std::chrono::milliseconds gap) {
    const auto vin = sampleDrivingVin(state);
    if (!vin) return std::nullopt;
    // The hub asks under its own lock, so it hands over the gap. The stream
    // tells the same report the car's endpoints answer, or a client reading
    // both would see every figure change twice, by a little, each report.
    const double readAt = lastReportAt(state, nowMs, gap);
    const JourneyMoment m = journeyAt((readAt - state.startedMs()) / 1000);
    const double volts = packVolts(m);
    // Below nothing only while the car brakes and regenerates.
    const bool braking = m.driving && m.powerKw < 0;
    const double pedal = m.driving && !braking
                             ? rounded(std::clamp(m.powerKw * kPedalPercentPerKw + kPedalAtRollPercent, 0.0, 100.0), 1)
                             : 0.0;
    Json data{{"Gear", m.driving ? "D" : "P"},
              {"VehicleSpeed", rounded(m.mph, 2)},
              {"DrivePower", rounded(m.powerKw, 1)},
              {"PackVoltage", rounded(volts, 1)},
              {"PackCurrent", rounded(-m.powerKw * 1000 / volts, 1)},
              {"BrakePedal", braking},
              {"PedalPosition", pedal},
              {"BatteryLevel", std::round(m.percent)},
              {"GpsHeading", std::round(m.heading)},
              {"Location", placeOf(m)}};
    const Json message{{"vin", *vin}, {"ts", readAt}, {"data", std::move(data)}};
    return StreamItem{"data", dumpJson(message), {}};
}

}  // namespace qv::devserver
