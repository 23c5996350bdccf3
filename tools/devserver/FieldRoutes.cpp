// The catalogue describes every field a sample car reports (with the sample
// catalogue's own texts where it has them, else the label field-labels.json
// gives it, as a real server names its fields) and a few the cars never sent.
// Histories are drawn from each field's latest value: a daily swing and a
// slow drift around it (none for a reading at rest, never below nothing for
// one that cannot be, a steady rise to it for a count, and a steady fall to
// it for the charge and what follows from it, which nothing charged), one bucket per
// requested resolution (at most kMaxPoints) or per requested bucket, so that
// every range has data.

#include "FieldRoutes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "Clock.h"
#include "Days.h"
#include "Routes.h"
#include "SampleDrive.h"
#include "core/fields/FieldUnits.h"
#include "core/url/Url.h"

namespace qv::devserver {
namespace {

constexpr std::int64_t kMaxPoints = 100'000;
constexpr std::int64_t kMaxBuckets = 5'000;
constexpr double kFieldPi = 3.14159265358979323846;

// The car's latest values, by field, as "latest" answers them now; absent
// for a car this server does not know.
std::optional<Json> latestData(const ServerState& state, const std::optional<std::string>& vin) {
    if (!vin || !isValidVin(*vin)) return std::nullopt;
    auto latest = readSampleJson(state, "latest-" + *vin + ".json");
    if (!latest) return std::nullopt;
    followSampleDrive(state, *vin, *latest, SampleShape::latest, nowMs());
    return latest->value("data", Json::object());
}

std::string words(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool capital = c >= 'A' && c <= 'Z';
        if (i > 0 && capital) {
            const char before = name[i - 1];
            const bool afterLower = (before >= 'a' && before <= 'z') || (before >= '0' && before <= '9');
            const bool acronymEnd =
                before >= 'A' && before <= 'Z' && i + 1 < name.size() && name[i + 1] >= 'a' && name[i + 1] <= 'z';
            if (afterLower || acronymEnd) out += ' ';
        }
        out += c;
    }
    return out;
}

bool has(const std::string& name, std::string_view part) { return name.find(part) != std::string::npos; }

std::string categoryOf(const std::string& name) {
    if (has(name, "Tpms")) return "Tyres";
    if (has(name, "Media")) return "Media";
    if (has(name, "Weather") || has(name, "Rain") || has(name, "Sun") || has(name, "Solar")) return "Weather";
    if (has(name, "Charg") || name == "BatteryLevel" || name == "Soc" || has(name, "Energy")) return "Charging";
    if (has(name, "Pack") || has(name, "Brick") || has(name, "Module") || has(name, "Isolation")) return "Battery";
    if (has(name, "Temp") || has(name, "Hvac") || has(name, "Seat") || has(name, "Climate")) return "Climate";
    if (has(name, "Speed") || has(name, "Gear") || has(name, "Odometer") || has(name, "Heading") ||
        has(name, "Range") || has(name, "Location") || has(name, "Power"))
        return "Driving";
    if (has(name, "Door") || has(name, "Window") || has(name, "Lock") || has(name, "Sentry") || has(name, "Valet"))
        return "Security";
    if (has(name, "Version") || has(name, "SoftwareUpdate")) return "Software";
    return "Other";
}

std::string typeOf(const Json& value) {
    if (value.is_boolean()) return "bool";
    if (value.is_number()) return "number";
    if (value.is_string()) return "string";
    return "object";
}

// Fields the catalogue knows that no sample car reports.
constexpr std::string_view kCatalogueOnly[] = {"CruiseSetSpeed", "DrivePower", "HvacLeftTemperatureRequest"};

Reply fieldCatalog(ServerState& state, const RouteRequest& request) {
    const auto vin = param(request, "vin");
    const auto data = latestData(state, vin);
    if (!data) return unknownCar();
    const auto sampleCatalog = readSampleJson(state, "fields-" + *vin + ".json").value_or(Json::object());
    const auto texts = sampleCatalog.value("catalog", Json::object());
    const auto labels = readSampleJson(state, "field-labels.json").value_or(Json::object());
    Json catalog = Json::object();
    Json have = Json::array();
    auto describe = [&](const std::string& name, const Json& value) {
        if (texts.contains(name)) {
            catalog[name] = texts[name];
            return;
        }
        const auto label =
            labels.contains(name) && labels[name].is_string() ? labels[name].get<std::string>() : words(name);
        catalog[name] = Json{{"label", label}, {"type", typeOf(value)}, {"category", categoryOf(name)}};
    };
    for (const auto& [name, entry] : data->items()) {
        describe(name, entry.value("v", Json()));
        have.push_back(name);
    }
    for (const auto name : kCatalogueOnly) describe(std::string(name), Json(0));
    return jsonReply(200, Json{{"catalog", std::move(catalog)}, {"have", std::move(have)}});
}

// How far a history swings about its latest value, as a share of it.
constexpr double kSwingShare = 0.025;
// A count the car only adds to grows by this share of it a day.
constexpr double kCounterShareADay = 0.0008;

bool isCounterField(std::string_view field) {
    return field == "Odometer" || field == "LifetimeEnergyUsed" || field == "LifetimeEnergyGainedRegen";
}

// The charge, the energy left and the ranges drawn from them: without a
// charge (no sample car charges) they only fall, by this share a day.
constexpr double kChargeFallShareADay = 0.012;
constexpr std::string_view kChargeFields[] = {
    "BatteryLevel",      "Soc",       "UsableBatteryLevel", "EnergyRemaining", "EstBatteryRange",
    "IdealBatteryRange", "RatedRange"};

bool isChargeField(std::string_view field) {
    return std::find(std::begin(kChargeFields), std::end(kChargeFields), field) != std::end(kChargeFields);
}

std::uint32_t seedOf(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

}  // namespace

Reply fieldHistory(ServerState& state, const RouteRequest& request) {
    const auto vin = param(request, "vin");
    const auto data = latestData(state, vin);
    if (!data) return unknownCar();
    const auto field = param(request, "field");
    const auto from = wholeParam(request, "from");
    const auto to = wholeParam(request, "to");
    if (!field || !from || !to || *to <= *from)
        return errorReply(400, "invalid_request", "Send field, from and to (ms, from before to).");
    const auto resolution = wholeParam(request, "res").value_or(0);
    const auto buckets = std::clamp<std::int64_t>(wholeParam(request, "buckets").value_or(240), 1, kMaxBuckets);

    Json points = Json::array();
    const Json value = data->contains(*field) ? (*data)[*field].value("v", Json()) : Json();
    if (value.is_number() || value.is_boolean()) {
        const double span = double(*to - *from);
        const std::int64_t count =
            resolution > 0 ? std::clamp<std::int64_t>(std::int64_t(span / double(resolution)), 1, kMaxPoints) : buckets;
        const double width = span / double(count);
        const bool flag = value.is_boolean();
        // A module's or a cell's number names which one: it stays whole (and
        // at least the first), with no spread between numbers.
        const bool numbering = fields::isNumberingField(*field);
        const double latest = flag ? (value.get<bool>() ? 1 : 0) : value.get<double>();
        const bool counter = isCounterField(*field);
        const bool charge = isChargeField(*field);
        // Dated from now, not from the window's end, so that every window
        // tells the same fall.
        const double now = nowMs();
        // A reading at rest (no charging power, no current) stays at rest,
        // and one that cannot go below nothing never does.
        const double swing = flag ? 0.5 : counter || charge ? 0 : std::abs(latest) * kSwingShare;
        const bool neverBelowZero = latest >= 0;
        const double phase = double(seedOf(*field) % 628) / 100;
        points.get_ref<Json::array_t&>().reserve(std::size_t(count));
        for (std::int64_t i = 0; i < count; ++i) {
            const double t = double(*from) + width * (double(i) + 0.5);
            const double daily = std::sin(2 * kFieldPi * t / kDayMs + phase);
            const double drift = std::sin(2 * kFieldPi * t / (kDayMs * 9.3) + phase * 2);
            double avg = latest + swing * (0.7 * daily + 0.3 * drift) - swing * 0.7 * std::sin(phase);
            if (counter) avg = latest * (1 - kCounterShareADay * std::max(double(*to) - t, 0.0) / kDayMs);
            if (charge) avg = latest * (1 + kChargeFallShareADay * std::max(now - t, 0.0) / kDayMs);
            if (flag) avg = avg > 0.5 ? 1 : 0;
            if (numbering) avg = std::max(1.0, std::round(avg));
            const double spread = flag || numbering ? 0 : swing * 0.12 * (1.2 + std::sin(t / 3.7e6));
            double low = avg - spread;
            if (neverBelowZero) {
                avg = std::max(avg, 0.0);
                low = std::max(low, 0.0);
            }
            points.push_back(Json{{"t", std::int64_t(t)},
                                  {"avg", std::round(avg * 1000) / 1000},
                                  {"min", std::round(low * 1000) / 1000},
                                  {"max", std::round((avg + spread) * 1000) / 1000}});
        }
    }
    return jsonReply(200, Json{{"kind", "bucketed"}, {"points", std::move(points)}});
}

namespace {

constexpr Route kFieldRoutes[] = {
    {"GET", "/api/app/fields", fieldCatalog},
};

}  // namespace

std::span<const Route> fieldRoutes() { return kFieldRoutes; }

}  // namespace qv::devserver
