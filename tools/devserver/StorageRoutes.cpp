// The stored history as the administrator trims it: the storage report is
// seeded from its sample and kept, and each deletion takes its share of the
// chosen cars' rows (or of the access log) off the report it answers with.

#include <cmath>
#include <map>

#include "Routes.h"

namespace qv::devserver {
namespace {

// The share of rows a deletion by age takes; none: not an age the server knows.
std::optional<double> shareOf(const std::map<std::string, double>& shares, const std::string& keep) {
    const auto found = shares.find(keep);
    return found == shares.end() ? std::nullopt : std::optional(found->second);
}

double numberAt(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_number() ? found->get<double>() : 0;
}

Json changeReport(ServerState& state, const std::function<void(Json&)>& change) {
    return state.operations.change(
        "storage", [&] { return readSampleJson(state, "storage.json"); }, change);
}

Reply storage(ServerState& state, const RouteRequest&) {
    return jsonReply(200, changeReport(state, [](Json&) {}));
}

// {"keep": "year" | "month" | "week" (absent: everything), "vins": [...] (empty: every car)}
Reply clearHistory(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body || !body->is_object() || !body->contains("vins") || !(*body)["vins"].is_array())
        return invalidRequest("Send the cars as vins.");
    std::optional<double> share = 1.0;
    if (body->contains("keep")) {
        const auto& keep = (*body)["keep"];
        share = keep.is_string() ? shareOf({{"year", 0.1}, {"month", 0.6}, {"week", 0.85}}, keep.get<std::string>())
                                 : std::nullopt;
    }
    if (!share) return invalidRequest("Keep a year, a month or a week.");
    std::vector<std::string> vins;
    for (const auto& vin : (*body)["vins"])
        if (vin.is_string()) vins.push_back(vin.get<std::string>());
    // The car counts and the report's tables by the names the answer uses.
    const std::pair<const char*, const char*> tables[] = {
        {"telemetry", "telemetry"}, {"events", "events"}, {"drives", "drives"}, {"charges", "charge_sessions"}};
    Json removed = Json::object();
    for (const auto& [count, table] : tables) removed[table] = 0;
    const Json changed = changeReport(state, [&](Json& report) {
        double bytesRemoved = 0;
        for (auto& car : report["cars"]) {
            const bool chosen = vins.empty() || std::find(vins.begin(), vins.end(), car.value("vin", "")) != vins.end();
            if (!chosen) continue;
            for (const auto& [count, table] : tables) {
                const double gone = std::floor(numberAt(car, count) * *share);
                car[count] = numberAt(car, count) - gone;
                removed[table] = removed[table].get<double>() + gone;
                report["rows"][table] = std::max(0.0, numberAt(report["rows"], table) - gone);
            }
            const double bytes = std::floor(numberAt(car, "bytes") * *share);
            car["bytes"] = numberAt(car, "bytes") - bytes;
            bytesRemoved += bytes;
            if (*share >= 1) car.erase("oldest");
        }
        report["bytes"] = std::max(0.0, numberAt(report, "bytes") - bytesRemoved);
    });
    return jsonReply(200, Json{{"ok", true}, {"removed", removed}, {"storage", changed}});
}

// {"keep": "quarter" | "month" | "week" | "all"}; administrators only.
Reply clearAccessLog(ServerState& state, const RouteRequest& request) {
    if (!request.member) return jsonReply(401, Json{{"error", "unauthorized"}});
    if (request.member->role != "admin") return errorReply(403, "forbidden", "Only administrators may do this.");
    const auto body = request.jsonBody();
    const auto keep =
        body && body->is_object() && (*body)["keep"].is_string() ? (*body)["keep"].get<std::string>() : "";
    const auto share = shareOf({{"quarter", 0.3}, {"month", 0.6}, {"week", 0.85}, {"all", 1.0}}, keep);
    if (!share) return invalidRequest("Keep a quarter, a month or a week, or delete all.");
    double gone = 0;
    const Json changed = changeReport(state, [&](Json& report) {
        Json& log = report["accessLog"];
        gone = std::floor(numberAt(log, "rows") * *share);
        const double bytes = std::floor(numberAt(log, "bytes") * *share);
        log["rows"] = numberAt(log, "rows") - gone;
        log["bytes"] = numberAt(log, "bytes") - bytes;
        if (*share >= 1) log.erase("oldest");
        report["bytes"] = std::max(0.0, numberAt(report, "bytes") - bytes);
    });
    return jsonReply(200, Json{{"ok", true}, {"removed", gone}, {"storage", changed}});
}

constexpr Route kStorageRoutes[] = {
    {"GET", "/api/app/storage", storage},
    {"POST", "/api/app/clear_history", clearHistory},
    {"POST", "/api/admin/access-log/clear", clearAccessLog},
};

}  // namespace

std::span<const Route> storageRoutes() { return kStorageRoutes; }

}  // namespace qv::devserver
