#include "SampleDrive.h"

#include <cmath>

#include "Routes.h"
#include "SampleDates.h"
#include "ServerState.h"
#include "core/url/Url.h"

namespace qv::devserver {

std::optional<std::string> sampleDrivingVin(const ServerState& state) {
    if (state.drive.startedAt()) return std::nullopt;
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

double sampleDriveReadAt(const ServerState& state, double nowMs) {
    const double gap = double(state.streams.readingGap().count());
    const double since = std::max(nowMs - state.startedMs(), 0.0);
    return state.startedMs() + std::floor(since / gap) * gap;
}

void dateSampleDrive(const ServerState& state, const std::string& vin, Json& sample, double nowMs) {
    if (sampleDrivingVin(state) != vin) return;
    moveReadings(sample, sampleDriveReadAt(state, nowMs) - state.startedMs());
}

std::optional<StreamItem> sampleDriveReading(const ServerState& state, double nowMs) {
    const auto vin = sampleDrivingVin(state);
    if (!vin) return std::nullopt;
    const auto record = readSampleJson(state, "driving-" + *vin + ".json");
    if (!record) return std::nullopt;
    Json data{{"Gear", record->value("gear", "D")}};
    if (const auto speed = record->find("speed"); speed != record->end()) data["VehicleSpeed"] = *speed;
    if (const auto power = record->find("power"); power != record->end()) data["DrivePower"] = *power;
    if (const auto soc = record->find("soc"); soc != record->end()) data["BatteryLevel"] = *soc;
    if (const auto heading = record->find("heading"); heading != record->end()) data["GpsHeading"] = *heading;
    if (const auto place = record->find("location"); place != record->end() && place->is_object())
        data["Location"] =
            Json{{"latitude", place->value("latitude", 0.0)}, {"longitude", place->value("longitude", 0.0)}};
    const Json message{{"vin", *vin}, {"ts", nowMs}, {"data", std::move(data)}};
    return StreamItem{"data", dumpJson(message), {}};
}

}  // namespace qv::devserver
