#include "RouteTracks.h"

#include <algorithm>
#include <cmath>

namespace qv::devserver {
namespace {

constexpr int kMinimumPoints = 600;
constexpr int kMaximumPoints = 6000;

struct Sample {
    double ts, lat, lon, mph, kw, whPerKm, soc, outside, pack, inside, usedKwh;
    bool stopped;
};

// A small deterministic noise from the drive's id, so every drive winds its own way.
double wave(double seed, double x) {
    return std::sin(x * 2.1 + seed) * 0.5 + std::sin(x * 5.3 + seed * 1.7) * 0.3 +
           std::sin(x * 11.9 + seed * 0.3) * 0.2;
}

std::vector<Sample> samples(const Json& drive) {
    const double start = drive.value("started_at", 0.0);
    const double end = std::max(drive.value("ended_at", start + 600000.0), start + 60000.0);
    const double lat0 = drive.value("start_lat", 52.52), lon0 = drive.value("start_lon", 13.40);
    double lat1 = drive.value("end_lat", lat0 + 0.05), lon1 = drive.value("end_lon", lon0 + 0.05);
    if (lat1 == lat0 && lon1 == lon0) {  // a round trip: out to a turning point and back
        lat1 += 0.02;
        lon1 += 0.03;
    }
    const double seed = double(drive.value("id", std::int64_t(1)) % 997);
    const double socStart = drive.value("soc_start", 80.0), socEnd = drive.value("soc_end", 70.0);
    const double kwh = drive.value("kwh", 3.0);
    const double outside = drive.value("avg_outside", drive.value("avg_temp", 12.0));
    const double pack = drive.value("avg_pack_temp", 25.0);
    const int count = std::clamp(int((end - start) / 1000), kMinimumPoints, kMaximumPoints);
    const double dLat = lat1 - lat0, dLon = lon1 - lon0;
    std::vector<Sample> out;
    out.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const double f = double(i) / (count - 1);
        // Sideways wander, zero at both ends, so the road starts and ends at the places.
        const double side = std::sin(f * M_PI) * wave(seed, f * 3) * 0.18;
        const double lat = lat0 + dLat * f - dLon * side;
        const double lon = lon0 + dLon * f + dLat * side;
        // Two red lights on the way, and a gentle start and stop.
        const bool stopped = std::abs(f - 0.33) < 0.01 || std::abs(f - 0.71) < 0.008;
        const double cruise = 22 + 30 * (0.5 + 0.5 * wave(seed + 3, f * 4));
        const double mph = stopped ? 0 : cruise * std::min({1.0, f * 25, (1 - f) * 25});
        const double accel = wave(seed + 7, f * 40);
        const double kw = stopped ? 0.4 : mph * 0.9 + accel * 45;
        const double whPerKm = stopped ? 0 : std::clamp(150 + accel * 140 + mph * 0.8, -120.0, 420.0);
        out.push_back({std::round(start + (end - start) * f), lat, lon, mph, kw, whPerKm,
                       socStart + (socEnd - socStart) * f, outside + wave(seed + 9, f) * 1.5,
                       pack + f * 4 + wave(seed + 11, f) * 0.6, 20.5, kwh * f, stopped});
    }
    return out;
}

double round6(double v) { return std::round(v * 1e6) / 1e6; }
double round1(double v) { return std::round(v * 10) / 10; }

}  // namespace

Json trackPoints(const Json& drive) {
    Json points = Json::array();
    for (const auto& s : samples(drive)) {
        points.push_back(Json{{"ts", s.ts},
                              {"Location", Json{{"latitude", round6(s.lat)},
                                                {"longitude", round6(s.lon)},
                                                {"ts", s.ts},
                                                {"whPerKm", round1(s.whPerKm)}}},
                              {"VehicleSpeed", round1(s.mph)},
                              {"DrivePower", round1(s.kw)},
                              {"BatteryLevel", round1(s.soc)},
                              {"RatedRange", round1(s.soc * 3.1)},
                              {"OutsideTemp", round1(s.outside)},
                              {"InsideTemp", s.inside},
                              {"ModuleTempMax", round1(s.pack + 1.5)},
                              {"ModuleTempMin", round1(s.pack - 1.5)},
                              {"UsedKwh", std::round(s.usedKwh * 100) / 100}});
    }
    return points;
}

Json routeRecord(const Json& drive, int step, const std::string& metric) {
    Json segments = Json::array();
    Json segment = Json::array();
    const auto all = samples(drive);
    bool wasStopped = false;
    for (std::size_t i = 0; i < all.size(); i += std::size_t(std::max(step, 1))) {
        const auto& s = all[i];
        if (s.stopped && !wasStopped && segment.size() > 1) {  // the recorder pauses while the car stands
            segments.push_back(std::move(segment));
            segment = Json::array();
        }
        wasStopped = s.stopped;
        Json c{{"latitude", round6(s.lat)}, {"longitude", round6(s.lon)}, {"ts", s.ts}, {"whPerKm", round1(s.whPerKm)}};
        if (metric == "speed") c["value"] = round1(s.mph);
        if (metric == "power") c["value"] = round1(s.kw);
        if (metric == "soc") c["value"] = round1(s.soc);
        if (metric == "outside") c["value"] = round1(s.outside);
        if (metric == "pack") c["value"] = round1(s.pack);
        segment.push_back(std::move(c));
    }
    if (!segment.empty()) segments.push_back(std::move(segment));
    return Json{{"id", drive.value("id", std::int64_t(0))}, {"segments", std::move(segments)}};
}

}  // namespace qv::devserver
