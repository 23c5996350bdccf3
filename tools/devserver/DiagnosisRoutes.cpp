#include "DiagnosisRoutes.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "Clock.h"
#include "Routes.h"
#include "core/url/Url.h"

namespace qv::devserver {
namespace {

constexpr double kDiagnosisHourMs = 3'600'000.0;
constexpr int kSampleHours = 6;
constexpr int kDiagnosisDays = 30;
constexpr const char* kSickCar = "7SAYGDEE9PF000002";

// One value per sample, oldest first; `step` runs from 0 (thirty days ago) to 1 (now).
template <class Value>
Json samples(double now, Value value) {
    Json points = Json::array();
    const int count = kDiagnosisDays * 24 / kSampleHours;
    const double start = std::floor(now / kDiagnosisHourMs) * kDiagnosisHourMs - kDiagnosisDays * 24 * kDiagnosisHourMs;
    for (int i = 0; i <= count; ++i) {
        const double step = double(i) / count;
        points.push_back(
            Json{{"t", start + i * kSampleHours * kDiagnosisHourMs}, {"v", std::round(value(step, i) * 1000) / 1000}});
    }
    return points;
}

// The diagnosis series of a car: the healthy one steady, the sick one drifting.
std::optional<Json> diagnosisSeries(const std::string& vin, const std::string& field, double now) {
    const bool sick = vin == kSickCar;
    const auto wave = [](int i, double size) { return size * (0.7 * std::sin(i * 0.21) + 0.3 * std::sin(i * 1.3)); };
    if (field == "ModuleTempMax")
        return samples(now, [&](double, int i) { return (sick ? 30 : 24) + wave(i, sick ? 9 : 6); });
    if (field == "IsolationResistance")
        return samples(now, [&](double step, int i) { return (sick ? 2600 - 900 * step : 4100) + wave(i, 60); });
    if (field == "BrickVoltageMax")
        return samples(now, [&](double step, int i) { return 3.9 + (sick ? 0.15 * step : 0.012) + wave(i, 0.004); });
    if (field == "BrickVoltageMin") return samples(now, [&](double, int i) { return 3.885 + wave(i, 0.004); });
    if (field.rfind("TpmsPressure", 0) == 0) {
        const bool leaking = sick && field == "TpmsPressureRl";
        return samples(now, [&](double step, int i) { return (leaking ? 2.95 - 0.6 * step : 2.9) + wave(i, 0.03); });
    }
    return std::nullopt;
}

std::vector<std::string> commaList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream list(text);
    for (std::string item; std::getline(list, item, ',');)
        if (!item.empty()) items.push_back(item);
    return items;
}

// The sample series of the car, with the diagnosis series made for now.
Reply spark(ServerState& state, const RouteRequest& request) {
    const auto vin = param(request, "vin");
    if (!vin || !isValidVin(*vin)) return unknownCar();
    auto all = readSampleJson(state, "spark-" + *vin + ".json");
    if (!all) return unknownCar();
    const double now = nowMs();
    Json series = Json::object();
    for (const auto& name : commaList(param(request, "fields").value_or(""))) {
        if (auto made = diagnosisSeries(*vin, name, now))
            series[name] = std::move(*made);
        else if (all->contains("series") && (*all)["series"].contains(name))
            series[name] = (*all)["series"][name];
    }
    return jsonReply(200, Json{{"series", std::move(series)}});
}

}  // namespace

// "Version" changes once, ten days ago; "BatteryLevel" swings between charges.
Reply diagnosisHistory(ServerState& state, const RouteRequest& request) {
    const auto vin = param(request, "vin");
    if (!vin || !isValidVin(*vin)) return unknownCar();
    const auto field = param(request, "field").value_or("");
    const double now = nowMs();
    if (field == "Version") {
        const bool sick = *vin == kSickCar;
        Json points = Json::array();
        points.push_back(Json{{"ts", now - 25 * 24 * kDiagnosisHourMs}, {"v", sick ? "2026.32.3" : "2026.38.6"}});
        points.push_back(Json{{"ts", now - 10 * 24 * kDiagnosisHourMs}, {"v", sick ? "2026.38.6" : "2026.44.25"}});
        return jsonReply(200, Json{{"kind", "text"}, {"points", std::move(points)}});
    }
    if (field == "BatteryLevel") {
        Json points =
            samples(now, [&](double, int i) { return 55 + 30 * std::sin(i * 0.35) + (*vin == kSickCar ? 10 : 0); });
        for (auto& point : points) point = Json{{"t", point["t"]}, {"avg", point["v"]}};
        return jsonReply(200, Json{{"kind", "numeric"}, {"points", std::move(points)}});
    }
    if (auto sampleFile = readSampleJson(state, "history-" + *vin + ".json")) return jsonReply(200, *sampleFile);
    return jsonReply(200, Json{{"kind", "numeric"}, {"points", Json::array()}});
}

namespace {

constexpr Route kDiagnosisRoutes[] = {
    {"GET", "/api/app/spark", spark},
};

}  // namespace

std::span<const Route> diagnosisRoutes() { return kDiagnosisRoutes; }

}  // namespace qv::devserver
