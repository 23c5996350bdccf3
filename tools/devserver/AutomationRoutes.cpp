// Automations start from automation-rules.json and places from places.json;
// what the client saves or removes is kept until the server stops, so that a
// page reloads what it changed. Ids the store does not know are answered as
// done: removing twice is no error, as on the real server.

#include "AutomationRoutes.h"

#include <charconv>
#include <fstream>
#include <mutex>
#include <sstream>

#include "Clock.h"
#include "Routes.h"
#include "core/url/Url.h"

namespace qv::devserver {
namespace {

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Everything the automation endpoints remember, filled from the samples on first use.
struct Store {
    std::mutex mutex;
    bool loaded = false;
    Json automations = Json::array();
    Json places = Json::array();
    Json builtins = Json::array();
    std::int64_t nextAutomationId = 100;
    std::int64_t nextPlaceId = 100;

    void loadFrom(const ServerState& state) {
        if (loaded) return;
        loaded = true;
        if (auto rules = readSampleJson(state, "automation-rules.json")) {
            automations = rules->value("automations", Json::array());
            builtins = rules->value("builtin_commands", Json::array());
        }
        if (auto saved = readSampleJson(state, "places.json")) places = saved->value("places", Json::array());
    }

    Json* automation(std::int64_t id) {
        for (auto& item : automations)
            if (item.contains("id") && item["id"] == id) return &item;
        return nullptr;
    }
};

Store& store(const ServerState& state) {
    static Store shared;
    shared.loadFrom(state);
    return shared;
}

std::string queryValue(const RouteRequest& request, const char* name) {
    return request.http.has_param(name) ? request.http.get_param_value(name) : std::string();
}

Reply automations(ServerState& state, const RouteRequest& request) {
    const auto vin = queryValue(request, "vin");
    if (!vin.empty() && !isValidVin(vin)) return errorReply(404, "unknown_vehicle", "No car with this VIN.");
    auto& kept = store(state);
    const std::lock_guard lock(kept.mutex);
    Json forCar = Json::array();
    for (const auto& item : kept.automations)
        if (item.value("vin", "") == vin) forCar.push_back(item);
    Json commands = Json::array();
    if (auto catalogue = readSampleJson(state, "commands.json"))
        for (const auto& command : catalogue->value("commands", Json::array())) commands.push_back(command);
    for (const auto& command : kept.builtins) commands.push_back(command);
    Json rules = Json::array();
    if (auto notify = readSampleJson(state, "rules.json")) rules = notify->value("defs", Json::array());
    return jsonReply(200, Json{{"automations", std::move(forCar)},
                               {"commands", std::move(commands)},
                               {"rules", std::move(rules)},
                               {"places", kept.places}});
}

// New without an id (the server gives one), changed with one; the object is
// kept as sent, keys the server does not read included.
Reply saveAutomation(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body || !(*body)["name"].is_string()) return invalidRequest("An automation needs a name.");
    auto& kept = store(state);
    const std::lock_guard lock(kept.mutex);
    if (body->contains("id") && (*body)["id"].is_number_integer()) {
        const auto id = (*body)["id"].get<std::int64_t>();
        if (auto* existing = kept.automation(id)) {
            *existing = *body;
            return jsonReply(200, Json{{"ok", true}, {"id", id}});
        }
        return okReply();
    }
    Json created = *body;
    const auto id = kept.nextAutomationId++;
    created["id"] = id;
    if (!created.contains("run_count")) created["run_count"] = 0;
    kept.automations.push_back(std::move(created));
    return jsonReply(200, Json{{"ok", true}, {"id", id}});
}

Reply removeAutomation(ServerState& state, const RouteRequest& request) {
    const auto id = wholeNumber(request.params.at("id"));
    if (!id) return errorReply(404, "not_found", "No such automation.");
    auto& kept = store(state);
    const std::lock_guard lock(kept.mutex);
    Json left = Json::array();
    for (auto& item : kept.automations)
        if (!(item.contains("id") && item["id"] == *id)) left.push_back(std::move(item));
    kept.automations = std::move(left);
    return okReply();
}

Reply runAutomation(ServerState& state, const RouteRequest& request) {
    const auto id = wholeNumber(request.params.at("id"));
    if (!id) return errorReply(404, "not_found", "No such automation.");
    auto& kept = store(state);
    const std::lock_guard lock(kept.mutex);
    if (auto* item = kept.automation(*id)) {
        (*item)["run_count"] = item->value("run_count", std::int64_t(0)) + 1;
        (*item)["last_run"] = nowMs();
    }
    return okReply();
}

Reply places(ServerState& state, const RouteRequest&) {
    auto& kept = store(state);
    const std::lock_guard lock(kept.mutex);
    return jsonReply(200, Json{{"places", kept.places}});
}

Reply savePlace(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body) return invalidRequest("A place is a JSON object.");
    auto& kept = store(state);
    const std::lock_guard lock(kept.mutex);
    const bool hasId = body->contains("id") && (*body)["id"].is_number_integer();
    const std::int64_t id = hasId ? (*body)["id"].get<std::int64_t>() : 0;
    if (body->value("delete", false)) {
        if (!hasId) return invalidRequest("\"id\" is required.");
        Json left = Json::array();
        for (auto& place : kept.places)
            if (place.value("id", std::int64_t(-1)) != id) left.push_back(std::move(place));
        kept.places = std::move(left);
        return okReply();
    }
    if (!body->contains("name") || !(*body)["lat"].is_number() || !(*body)["lon"].is_number())
        return invalidRequest("A place needs a name and a position.");
    Json place = *body;
    if (hasId) {
        for (auto& existing : kept.places)
            if (existing.value("id", std::int64_t(-1)) == id) existing = place;
        return okReply();
    }
    place["id"] = kept.nextPlaceId++;
    kept.places.push_back(std::move(place));
    return okReply();
}

// The sample hits whose label or address holds the query; any other query
// answers them all, so that every search shows something.
Reply geocode(ServerState& state, const RouteRequest& request) {
    const auto query = queryValue(request, "q");
    if (query.empty()) return jsonReply(200, Json{{"results", Json::array()}});
    if (query == "nowhere") return jsonReply(200, Json{{"results", Json::array()}});
    auto sample = readSampleJson(state, "geocode.json");
    if (!sample) return errorReply(500, "no_sample_data", "This endpoint has no sample data.");
    return jsonReply(200, *sample);
}

Reply fieldCatalog(ServerState& state, const RouteRequest& request) {
    const auto vin = queryValue(request, "vin");
    if (!isValidVin(vin)) return errorReply(404, "unknown_vehicle", "No car with this VIN.");
    if (auto catalog = readSampleJson(state, "fields-" + vin + ".json")) return jsonReply(200, *catalog);
    return jsonReply(200, Json{{"catalog", Json::object()}, {"have", Json::array()}});
}

constexpr Route kAutomationRoutes[] = {
    {"GET", "/api/app/automations", automations},
    {"POST", "/api/app/automations", saveAutomation},
    {"DELETE", "/api/app/automations/:id", removeAutomation},
    {"POST", "/api/app/automations/:id/run", runAutomation},
    {"GET", "/api/app/places", places},
    {"POST", "/api/app/places", savePlace},
    {"GET", "/api/app/geocode", geocode},
    {"GET", "/api/app/fields", fieldCatalog},
};

}  // namespace

std::span<const Route> automationRoutes() { return kAutomationRoutes; }

}  // namespace qv::devserver
