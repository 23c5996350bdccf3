// Anti Mold, the battery baseline and re-pricing: what a member changes is
// kept in the server's state until a reset, so a reload of the settings (and
// `make run`) shows it.

#include "SettingsCarsRoutes.h"

#include <cmath>

#include "Clock.h"
#include "SampleDrive.h"
#include "core/url/Url.h"

namespace qv::devserver {
namespace {

constexpr double kMinuteMs = 60'000;
constexpr std::int64_t kDefaultRunMinutes = 5;

Json antiMoldSeed(const ServerState& state) { return readSampleJson(state, "antimold.json").value_or(Json::object()); }

// A run ends by itself at its end: the car reads as not running from then
// on, and a running car counts its minutes down.
Json settledRun(Json car, double now) {
    if (!car.value("running", false)) return car;
    const double endsAt = car.contains("ends_at") && car["ends_at"].is_number() ? car["ends_at"].get<double>() : 0;
    if (endsAt > now) {
        car["minutes_left"] = std::int64_t(std::ceil((endsAt - now) / kMinuteMs));
        return car;
    }
    car["running"] = false;
    car["minutes_left"] = nullptr;
    return car;
}

Json settledList(ServerState& state) {
    Json list = state.carSettings.antiMold(antiMoldSeed(state));
    for (auto& car : list["cars"]) car = settledRun(std::move(car), nowMs());
    return list;
}

// The route's VIN when it names a car of the sample account.
std::optional<std::string> accountVin(const ServerState& state, const RouteRequest& request) {
    const auto found = request.params.find("vin");
    if (found == request.params.end() || !isValidVin(found->second)) return std::nullopt;
    const auto summary = readSampleJson(state, "summary.json");
    if (!summary || !summary->contains("vehicles")) return std::nullopt;
    for (const auto& car : (*summary)["vehicles"])
        if (car.value("vin", "") == found->second) return found->second;
    return std::nullopt;
}

Reply antiMoldList(ServerState& state, const RouteRequest&) { return jsonReply(200, settledList(state)); }

// One car's choices: a switch, whole minutes, or the air mode.
Reply antiMoldChange(ServerState& state, const RouteRequest& request) {
    const auto vin = accountVin(state, request);
    if (!vin) return unknownCar();
    const auto body = request.jsonBody();
    if (!body || !body->is_object()) return invalidRequest("Anti Mold settings are a JSON object.");
    for (const auto& [key, value] : body->items()) {
        const bool fits = (key == "enabled" && value.is_boolean()) ||
                          ((key == "delayMinutes" || key == "minutes") && value.is_number_integer() &&
                           value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= 240) ||
                          (key == "mode" && (value == "fan" || value == "warm"));
        if (!fits) return invalidRequest("Not an Anti Mold setting: " + key + ".");
    }
    const auto car = state.carSettings.changeAntiMold(antiMoldSeed(state), *vin, *body);
    if (!car) return unknownCar();
    return jsonReply(200, settledRun(*car, nowMs()));
}

// A run lasts the car's chosen minutes from now; a stop ends it and its
// countdown.
Reply antiMoldRun(ServerState& state, const RouteRequest& request, bool start) {
    const auto vin = accountVin(state, request);
    if (!vin) return unknownCar();
    Json change{{"running", false},
                {"cleanup_pending", false},
                {"started_at", nullptr},
                {"ends_at", nullptr},
                {"minutes_left", nullptr}};
    if (start) {
        std::int64_t minutes = kDefaultRunMinutes;
        std::int64_t runs = 0;
        // The list is a copy: it must live while its cars are walked.
        const Json cars = settledList(state).value("cars", Json::array());
        for (const auto& car : cars) {
            if (car.value("vin", "") != *vin) continue;
            if (car.contains("minutes") && car["minutes"].is_number_integer())
                minutes = car["minutes"].get<std::int64_t>();
            if (car.contains("runs") && car["runs"].is_number_integer()) runs = car["runs"].get<std::int64_t>();
        }
        const auto now = std::int64_t(nowMs());
        change = Json{{"running", true},
                      {"cleanup_pending", false},
                      {"started_at", now},
                      {"ends_at", now + minutes * std::int64_t(kMinuteMs)},
                      {"minutes_left", minutes},
                      {"last_run_at", now},
                      {"last_run_minutes", minutes},
                      {"last_run_reason", "manual"},
                      {"runs", runs + 1}};
    }
    if (!state.carSettings.changeAntiMold(antiMoldSeed(state), *vin, change)) return unknownCar();
    return okReply();
}

Reply antiMoldStart(ServerState& state, const RouteRequest& request) { return antiMoldRun(state, request, true); }
Reply antiMoldStop(ServerState& state, const RouteRequest& request) { return antiMoldRun(state, request, false); }

// The car's battery report, with the member's "when new" capacity when one was
// entered (0 stands for the reference table).
Reply battery(ServerState& state, const RouteRequest& request) {
    const auto vin = accountVin(state, request);
    if (!vin) return unknownCar();
    auto report = readSampleJson(state, "battery-" + *vin + ".json");
    if (!report) return unknownCar();
    if (const auto baseline = state.carSettings.baseline(*vin)) {
        const double kwh = baseline->value("original_kwh", 0.0);
        if (kwh > 0) (*report)["originalKwh"] = kwh;
    }
    followSampleDrive(state, *vin, *report, SampleShape::batteryReport, nowMs());
    return jsonReply(200, *report);
}

Reply batteryBaseline(ServerState& state, const RouteRequest& request) {
    const auto vin = accountVin(state, request);
    if (!vin) return unknownCar();
    const auto body = request.jsonBody();
    if (!body || !(*body)["original_kwh"].is_number() || !(*body)["original_range_mi"].is_number())
        return invalidRequest("Send original_kwh and original_range_mi as numbers.");
    state.carSettings.setBaseline(
        *vin, Json{{"original_kwh", (*body)["original_kwh"]}, {"original_range_mi", (*body)["original_range_mi"]}});
    return okReply();
}

Reply applyRates(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body || !body->is_object()) return invalidRequest("Send an empty JSON object.");
    auto answer = readSampleJson(state, "rates-apply.json");
    if (!answer) return errorReply(500, "no_sample_data", "This endpoint has no sample data.");
    return jsonReply(200, *answer);
}

constexpr Route kSettingsCarsRoutes[] = {
    {"GET", "/api/app/antimold", antiMoldList},
    {"POST", "/api/app/antimold/:vin", antiMoldChange},
    {"POST", "/api/app/antimold/:vin/start", antiMoldStart},
    {"POST", "/api/app/antimold/:vin/stop", antiMoldStop},
    {"GET", "/api/app/battery/:vin", battery},
    {"POST", "/api/app/battery/:vin", batteryBaseline},
    {"POST", "/api/app/rates/apply", applyRates},
};

}  // namespace

std::span<const Route> settingsCarsRoutes() { return kSettingsCarsRoutes; }

std::optional<Json> antiMoldSummary(ServerState& state, const std::string& vin) {
    const Json cars = settledList(state).value("cars", Json::array());
    for (const auto& car : cars) {
        if (car.value("vin", "") != vin) continue;
        Json summary = Json::object();
        for (const char* key : {"enabled", "running", "cleanup_pending", "ends_at", "minutes"})
            if (car.contains(key) && !car[key].is_null()) summary[key] = car[key];
        return summary;
    }
    return std::nullopt;
}

}  // namespace qv::devserver
