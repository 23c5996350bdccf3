// A year of charging for the two sample cars, made up from the day number so
// that every run shows the same habits: the first car charges at home most
// nights (EUR), at a supercharger on long trips (billed in CHF or USD) and
// now and then free at work or at public posts without a price; the second
// charges at home in CHF. Curves follow a session's kind: a DC taper from
// about 150 kW, a flat AC line, and public posts that report only the
// calculated power.

#include "ChargingRoutes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Clock.h"
#include "Days.h"
#include "core/url/Url.h"

namespace qv::devserver {
namespace {

constexpr std::size_t kPageSize = 3;
constexpr double kHourMs = 3'600'000;
constexpr int kDays = 365;

struct SampleCar {
    const char* vin;
    const char* homeCurrency;
    double homeRate;
};
constexpr SampleCar kCars[] = {{"5YJ3E7EB2NF000001", "EUR", 0.31}, {"7SAYGDEE9PF000002", "CHF", 0.27}};

bool yearOn() {
    const char* flag = std::getenv("QUORVEL_SAMPLE_CHARGING_YEAR");
    return flag && std::string_view(flag) == "1";
}

// A steady pseudo-random fraction of a day and a salt.
double roll(int day, int salt) {
    std::uint32_t x = std::uint32_t(day) * 2654435761u ^ std::uint32_t(salt) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return double(x % 10000) / 10000.0;
}

double todayStartMs() { return std::floor(nowMs() / kDayMs) * kDayMs; }

Json generatedSession(const SampleCar& car, int carIndex, int day, double dayStart) {
    const double r = roll(day, carIndex * 7 + 1);
    const bool dc = carIndex == 0 && day % 12 == 5;
    const bool work = carIndex == 0 && !dc && day % 9 == 3;
    const bool publicPost = !dc && !work && day % 17 == 8;
    std::string kind = dc ? "supercharger" : work ? "work" : publicPost ? "public" : "home";
    const double socStart = std::round(15 + r * 35);
    const double socEnd = dc ? std::round(70 + r * 15) : 80;
    const double kwh = std::round((socEnd - socStart) * 0.78 * 100) / 100;
    const double kw = dc ? 95 : publicPost ? 22 : 10.5;
    const double start = dayStart + (dc ? 13 : work ? 9 : 20) * kHourMs + r * kHourMs;
    const double end = start + std::max(0.3, kwh / kw) * kHourMs;
    Json s{{"id", "gen_" + std::string(car.vin).substr(13) + "_" + std::to_string(day)},
           {"vin", car.vin},
           {"started_at", start},
           {"ended_at", end},
           {"kwh", kwh},
           {"soc_start", socStart},
           {"soc_end", socEnd},
           {"site_type", kind},
           {"miles_added", std::round(kwh * 3.9 * 10) / 10},
           {"avg_pack_temp", dc ? 34.5 : 22.0},
           {"avg_outside", 4 + 18 * r},
           {"avg_inside", 19.5}};
    if (kind == "home") {
        s["place"] = "Home";
        s["cost"] = std::round(kwh * car.homeRate * 100) / 100;
        s["currency"] = car.homeCurrency;
        s["cost_source"] = "rate";
        s["efficiency"] = 0.88 + r * 0.06;
        s["charger_input_kwh"] = std::round(kwh / (0.88 + r * 0.06) * 100) / 100;
        s["charger_battery_kwh"] = kwh;
        s["lat"] = carIndex == 0 ? 52.5163 : 47.3769;
        s["lon"] = carIndex == 0 ? 13.3777 : 8.5417;
        s["address"] = carIndex == 0 ? "Pariser Platz 1, 10117 Berlin" : "Bahnhofstrasse 1, 8001 Z\u00fcrich";
    } else if (dc) {
        const bool francs = day % 24 == 5;
        s["location"] = francs ? "Supercharger Basel" : "Supercharger Leipzig";
        s["place"] = francs ? "Basel Supercharger" : "Leipzig Supercharger";
        s["cost"] = std::round(kwh * 0.52 * 100) / 100;
        s["currency"] = "EUR";
        s["cost_in"] = std::round(kwh * (francs ? 0.49 : 0.58) * 100) / 100;
        s["currency_in"] = francs ? "CHF" : "USD";
        s["cost_source"] = "tesla";
        s["efficiency_reason"] = "dc";
        s["lat"] = francs ? 47.5596 : 51.3397;
        s["lon"] = francs ? 7.5886 : 12.3731;
    } else if (work) {
        s["place"] = "Office car park";
        s["address"] = "Friedrichstra\u00dfe 100, 10117 Berlin";
        s["cost"] = 0;  // free: no price shown
        s["currency"] = "EUR";
    } else {
        s["location"] = "City posts, Alexanderplatz";
    }
    return s;
}

// Every session of the sample, newest first.
Json allSessions(const Json& answer) {
    Json sessions = answer.contains("sessions") ? answer["sessions"] : Json::array();
    if (yearOn()) {
        const double today = todayStartMs();
        for (int carIndex = 0; carIndex < 2; ++carIndex)
            for (int day = 1; day <= kDays; ++day) {
                // The second car charges every third day; the first most days.
                if (carIndex == 1 && day % 3 != 0) continue;
                if (carIndex == 0 && day % 12 != 5 && roll(day, 3) < 0.35) continue;
                sessions.push_back(generatedSession(kCars[carIndex], carIndex, day, today - day * kDayMs));
            }
    }
    std::stable_sort(sessions.begin(), sessions.end(), [](const Json& a, const Json& b) {
        return a.value("started_at", 0.0) > b.value("started_at", 0.0);
    });
    return sessions;
}

Reply charging(ServerState& state, const RouteRequest& request) {
    const auto from = wholeParam(request, "from");
    const auto to = wholeParam(request, "to");
    const auto start = wholeParam(request, "offset").value_or(0);
    if (!from || !to || start < 0)
        return errorReply(400, "invalid_request", "Send from, to and offset as whole numbers.");
    const auto vin = param(request, "vin");
    if (vin && !isValidVin(*vin)) return errorReply(404, "unknown_vehicle", "No car with this VIN on this account.");
    auto answer = readSampleJson(state, "charging.json");
    if (!answer) return errorReply(500, "no_sample_data", "This endpoint has no sample data.");
    Json rows = Json::array();
    for (const auto& row : allSessions(*answer)) {
        if (vin && row.value("vin", "") != *vin) continue;
        const double started = row.value("started_at", 0.0);
        if (started < double(*from) || started > double(*to)) continue;
        rows.push_back(row);
    }
    // Whole years ask for bigger pages, so that a year is a handful of requests.
    const std::size_t size = yearOn() ? 60 : kPageSize;
    Json page = Json::array();
    const auto first = std::size_t(start);
    for (std::size_t i = first; i < rows.size() && i < first + size; ++i) page.push_back(rows[i]);
    (*answer)["sessions"] = std::move(page);
    answer->erase("nextOffset");
    if (first + size < rows.size()) (*answer)["nextOffset"] = first + size;
    return jsonReply(200, *answer);
}

// The session of the car that covers most of the window.
std::optional<Json> sessionIn(const ServerState& state, const std::string& vin, double from, double to) {
    auto answer = readSampleJson(state, "charging.json");
    if (!answer) return std::nullopt;
    for (const auto& s : allSessions(*answer)) {
        if (s.value("vin", "") != vin) continue;
        const double start = s.value("started_at", 0.0);
        const double end = s.value("ended_at", start);
        if (start < to && end > from) return s;
    }
    return std::nullopt;
}

}  // namespace

Json chargingSessions(const ServerState& state) {
    const auto answer = readSampleJson(state, "charging.json");
    return answer ? allSessions(*answer) : Json::array();
}

std::optional<Reply> chargingCurveHistory(ServerState& state, const RouteRequest& request) {
    const auto vin = param(request, "vin");
    const auto field = param(request, "field").value_or("");
    const auto from = wholeParam(request, "from");
    const auto to = wholeParam(request, "to");
    const auto buckets = std::clamp<std::int64_t>(wholeParam(request, "buckets").value_or(240), 1, 2000);
    if (!vin || !isValidVin(*vin)) return errorReply(404, "unknown_vehicle", "No car with this VIN on this account.");
    if (!from || !to || *to < *from) return errorReply(400, "invalid_request", "Send from and to as whole numbers.");
    Json points = Json::array();
    const auto session = sessionIn(state, *vin, double(*from), double(*to));
    const bool curveField = field == "DCChargingPower" || field == "ACChargingPower" || field == "ChargePowerCalc" ||
                            field == "BatteryLevel";
    if (!session || !curveField) return std::nullopt;  // not a charge curve: the general history answers
    // The charge sheet asks for its session's own window; a longer one (a graph
    // over days that merely holds a session) is the general history's.
    if (double(*from) < session->value("started_at", 0.0) - kHourMs ||
        double(*to) > session->value("ended_at", 0.0) + kHourMs)
        return std::nullopt;
    {
        const std::string kind = session->value("site_type", "");
        const bool dc = kind == "supercharger";
        const bool calculatedOnly = kind == "public";
        const bool native =
            (field == "DCChargingPower" && dc) || (field == "ACChargingPower" && !dc && !calculatedOnly);
        const bool power = native || (field == "ChargePowerCalc" && calculatedOnly);
        const bool level = field == "BatteryLevel";
        const double start = session->value("started_at", 0.0);
        const double end = session->value("ended_at", start);
        const double socStart = session->value("soc_start", 20.0);
        const double socEnd = session->value("soc_end", 80.0);
        const double kwh = session->value("kwh", 10.0);
        const double flat = kwh / std::max((end - start) / kHourMs, 0.1);
        const double step = (end - start) / double(buckets);
        for (std::int64_t i = 0; (power || level) && i < buckets && step > 0; ++i) {
            const double t = start + (double(i) + 0.5) * step;
            const double x = (t - start) / (end - start);
            double value = 0;
            if (level) {
                value = socStart + (socEnd - socStart) * (dc ? 1 - (1 - x) * (1 - x) : x);
            } else if (dc) {
                value = std::max(20.0, 150 * (1 - 0.75 * x) - 10 * std::sin(x * 9));  // the taper
            } else {
                value = flat * (x > 0.94 ? (1 - x) / 0.06 : 1) + 0.2 * std::sin(double(i));
            }
            Json point{{"t", t}, {"avg", std::round(value * 100) / 100}};
            if (!level) point["max"] = std::round((value * 1.04) * 100) / 100;
            points.push_back(std::move(point));
        }
    }
    return jsonReply(200, Json{{"kind", "numeric"}, {"points", std::move(points)}});
}

namespace {

constexpr Route kChargingRoutes[] = {
    {"GET", "/api/app/charging", charging},
};

}  // namespace

std::span<const Route> chargingRoutes() { return kChargingRoutes; }

}  // namespace qv::devserver
