// The car endpoints: latest values, driving, extras, commands, history
// pages, trips, account and administration, automations, notifications,
// settings and the demo entry (Anti Mold and the battery: SettingsCarsRoutes). Answers come from the sample
// files of the data folder; what the client sends is only checked as far as a
// real server would refuse it.

#include "CarRoutes.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "AssistantRoutes.h"
#include "Clock.h"
#include "Cookies.h"
#include "Routes.h"
#include "SampleDates.h"
#include "SampleDrive.h"
#include "SettingsAccountRoutes.h"
#include "SettingsAdminRoutes.h"
#include "TeslaRoutes.h"
#include "core/url/Url.h"

namespace qv::devserver {
namespace {

Reply sampleReply(const ServerState& state, const std::string& file) {
    auto found = readSampleJson(state, file);
    if (!found) return errorReply(500, "no_sample_data", "This endpoint has no sample data.");
    return jsonReply(200, *found);
}

// The VIN of the route, checked before it names a file.
std::optional<std::string> routeVin(const RouteRequest& request) {
    auto found = request.params.find("vin");
    if (found == request.params.end() || !isValidVin(found->second)) return std::nullopt;
    return found->second;
}

bool knownCar(const ServerState& state, const std::string& vin) {
    auto summary = readSampleJson(state, "summary.json");
    if (!summary || !summary->contains("vehicles")) return false;
    for (const auto& car : (*summary)["vehicles"])
        if (car.value("vin", "") == vin) return true;
    return false;
}

std::optional<std::int64_t> wholeNumber(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::string> queryText(const RouteRequest& request, const char* name) {
    if (!request.http.has_param(name)) return std::nullopt;
    return request.http.get_param_value(name);
}

std::vector<std::string> commaList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = std::min(text.find(',', start), text.size());
        if (end > start) items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

// ---- cars -------------------------------------------------------------------

// How long a driving car may say nothing before its drive counts as stale.
constexpr double kDriveStaleAfterMs = 60'000;

// A per-car sample ("<prefix>-<vin>.json"), dated from the server's start when
// `dated`; absent for an unknown car.
std::optional<Json> carRecord(const ServerState& state, const RouteRequest& request, std::string_view prefix,
                              bool dated) {
    const auto vin = routeVin(request);
    if (!vin) return std::nullopt;
    auto found = readSampleJson(state, std::string(prefix) + "-" + *vin + ".json");
    if (found && dated) {
        dateFromStart(*found, state.startedMs());
        followSampleDrive(state, *vin, *found, SampleShape::latest, nowMs());
    }
    return found;
}

Reply carSample(const ServerState& state, const RouteRequest& request, std::string_view prefix, bool dated) {
    const auto record = carRecord(state, request, prefix, dated);
    return record ? jsonReply(200, *record) : unknownCar();
}

Reply latest(ServerState& state, const RouteRequest& request) { return carSample(state, request, "latest", true); }
Reply driving(ServerState& state, const RouteRequest& request) {
    const auto vin = routeVin(request);
    const auto record = vin ? carDrivingRecord(state, *vin) : std::nullopt;
    return record ? jsonReply(200, *record) : unknownCar();
}
// The fleet status names the key state the car list and the set-up state carry.
Reply extras(ServerState& state, const RouteRequest& request) {
    auto record = carRecord(state, request, "extras", false);
    if (!record) return unknownCar();
    if (const auto paired = keyPaired(state, *routeVin(request)); paired && record->contains("fleet_status"))
        (*record)["fleet_status"]["data"]["key_paired"] = *paired;
    return jsonReply(200, *record);
}

// ---- commands ----------------------------------------------------------------

Reply command(ServerState& state, const RouteRequest& request) {
    const auto vin = routeVin(request);
    if (!vin || !knownCar(state, *vin)) return unknownCar();
    if (!request.jsonBody()) return invalidRequest("Command arguments are a JSON object.");
    const auto name = request.params.at("command");
    auto catalogue = readSampleJson(state, "commands.json");
    if (catalogue && catalogue->contains("commands")) {
        for (const auto& spec : (*catalogue)["commands"]) {
            if (spec.value("name", "") != name) continue;
            // The sample car is locked, its port closed and it is not charging:
            // these ask for what the car already does.
            for (const char* already : {"door_lock", "charge_port_door_close", "charge_stop"})
                if (name == already) return jsonReply(200, Json{{"ok", true}, {"already", true}});
            return okReply();
        }
    }
    return errorReply(400, "unknown_command", "This server has no command named " + name + ".");
}

Reply commands(ServerState& state, const RouteRequest&) { return sampleReply(state, "commands.json"); }

Reply wake(ServerState& state, const RouteRequest& request) {
    const auto vin = routeVin(request);
    if (!vin || !knownCar(state, *vin)) return unknownCar();
    return okReply();
}

Reply refresh(ServerState&, const RouteRequest&) { return okReply(); }

// The lower-cased texts of a search item, one after another.
std::string searchableText(const Json& item) {
    std::string text;
    for (const auto& [key, value] : item.items()) {
        if (value.is_string()) text += value.get<std::string>() + " ";
    }
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The sample items that hold every word of the query (and belong to the car
// asked about); groups left empty are dropped.
Reply search(ServerState& state, const RouteRequest& request) {
    auto answer = readSampleJson(state, "search.json");
    if (!answer) return errorReply(500, "no_sample_data", "This endpoint has no sample data.");
    std::string query = queryText(request, "q").value_or("");
    const auto vin = queryText(request, "vin").value_or("");
    if (!vin.empty() && !isValidVin(vin)) return unknownCar();
    (*answer)["q"] = query;
    std::transform(query.begin(), query.end(), query.begin(), [](unsigned char c) { return std::tolower(c); });
    std::vector<std::string> words;
    std::istringstream split(query);
    for (std::string word; split >> word;) words.push_back(word);

    Json groups = Json::array();
    for (auto group : (*answer)["groups"]) {
        Json items = Json::array();
        for (const auto& item : group["items"]) {
            if (!vin.empty() && item.is_object() && item.value("vin", vin) != vin) continue;
            const std::string text = item.is_object() ? searchableText(item) : std::string();
            const bool all = std::all_of(words.begin(), words.end(),
                                         [&](const std::string& word) { return text.find(word) != std::string::npos; });
            if (all) items.push_back(item);
        }
        if (items.empty()) continue;
        group["items"] = std::move(items);
        groups.push_back(std::move(group));
    }
    (*answer)["groups"] = std::move(groups);
    return jsonReply(200, *answer);
}

// ---- history -----------------------------------------------------------------

Reply spark(ServerState& state, const RouteRequest& request) {
    const auto vin = queryText(request, "vin");
    if (!vin || !isValidVin(*vin)) return unknownCar();
    auto all = readSampleJson(state, "spark-" + *vin + ".json");
    if (!all) return unknownCar();
    Json series = Json::object();
    for (const auto& name : commaList(queryText(request, "fields").value_or("")))
        if (all->contains("series") && (*all)["series"].contains(name)) series[name] = (*all)["series"][name];
    return jsonReply(200, Json{{"series", std::move(series)}});
}

// ---- account and administration ---------------------------------------------------

Reply watchCode(ServerState&, const RouteRequest&) {
    return jsonReply(200, Json{{"code", "482913"}, {"expires_in", 300}});
}

Reply accountDeletionStatus(ServerState& state, const RouteRequest&) {
    return sampleReply(state, "account-deletion.json");
}

Reply deleteAccount(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body || body->value("confirm", "") != "DELETE") return invalidRequest("Confirm with \"DELETE\".");
    return sampleReply(state, "account-deletion-result.json");
}

// The people pages are the administrator's.
std::optional<Reply> refusedUnlessAdmin(const RouteRequest& request) {
    if (!request.member) return jsonReply(401, Json{{"error", "unauthorized"}});
    if (request.member->role != "admin") return errorReply(403, "forbidden", "Only an administrator can do this.");
    return std::nullopt;
}

Reply usage(ServerState& state, const RouteRequest& request) {
    if (auto refused = refusedUnlessAdmin(request)) return *refused;
    const Json report = usageReport(state);
    if (report.is_null()) return sampleReply(state, "usage.json");
    return jsonReply(200, report);
}

Reply dashboardCars(ServerState& state, const RouteRequest& request) {
    if (auto refused = refusedUnlessAdmin(request)) return *refused;
    const auto body = request.jsonBody();
    if (!body || !(*body)["vin"].is_string() || !(*body)["shown"].is_boolean())
        return invalidRequest("Send the car's vin and shown.");
    if (!knownCar(state, (*body)["vin"].get<std::string>())) return unknownCar();
    return okReply();
}

Reply access(ServerState& state, const RouteRequest& request) {
    if (auto refused = refusedUnlessAdmin(request)) return *refused;
    const auto body = request.jsonBody();
    if (!body || !(*body)["vin"].is_string() || !(*body)["user_id"].is_number_integer())
        return invalidRequest("Send the car's vin and the member's user_id.");
    if (!knownCar(state, (*body)["vin"].get<std::string>())) return unknownCar();
    if (body->value("revoke", false)) return okReply();
    const auto level = body->value("level", "");
    if (level != "view" && level != "control") return invalidRequest("The level is view or control.");
    return okReply();
}

// ---- automations --------------------------------------------------------

Reply automationById(ServerState&, const RouteRequest& request) {
    if (!wholeNumber(request.params.at("id"))) return errorReply(404, "not_found", "No such automation.");
    return okReply();
}

// ---- notifications and settings ------------------------------------------------------------

Reply notifyPlan(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    const auto plan = body ? body->value("plan", "") : std::string();
    auto rules = readSampleJson(state, "rules.json");
    if (rules && rules->contains("plans")) {
        for (const auto& candidate : (*rules)["plans"])
            if (candidate.value("key", "") == plan) {
                const Json planRules = candidate.value("rules", Json::object());
                // Kept, as the server keeps it: the settings, the summary and
                // the rules read afterwards all show the plan.
                state.savedSettings.save(
                    Json{{"notify_plan", plan}, {"notify_rules", planRules}, {"notify_plan_asked", true}});
                return jsonReply(200, Json{{"notify_rules", planRules}, {"plan", plan}});
            }
    }
    return invalidRequest("No such plan.");
}

Reply notifySnooze(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body || !(*body)["vin"].is_string() || !(*body)["until"].is_number())
        return invalidRequest("Send the car's vin and until.");
    auto settings = readSampleJson(state, "settings.json");
    const Json seed = settings ? settings->value("notify_snooze", Json::object()) : Json::object();
    Json snooze = state.snoozes.set(seed, (*body)["vin"].get<std::string>(), (*body)["until"]);
    return jsonReply(200, Json{{"notify_snooze", std::move(snooze)}});
}

}  // namespace

void nameTheDemoVisitor(const RouteRequest& request, Json& settings) {
    if (request.member && request.member->demo && settings.is_object()) settings["user"] = request.member->toJson();
}

namespace {

Reply settings(ServerState& state, const RouteRequest& request) {
    auto sample = readSampleJson(state, "settings.json");
    if (!sample) return errorReply(500, "no_sample_data", "This endpoint has no sample data.");
    Json answer = state.savedSettings.over(std::move(*sample));
    if (request.member && !request.member->demo && request.member->role != "admin") answer["is_admin"] = false;
    liftQuotaForAdmin(request, answer);
    nameTheDemoVisitor(request, answer);
    return jsonReply(200, answer);
}

// Keeps the patch's keys and answers the settings with them.
Reply saveSettings(ServerState& state, const RouteRequest& request) {
    auto body = request.jsonBody();
    if (!body || !body->is_object()) return invalidRequest("Settings are a JSON object.");
    // The member's own password is never kept among the settings.
    if (auto refused = takeOwnPassword(state, request, *body)) return *refused;
    auto current = readSampleJson(state, "settings.json");
    if (!current) return errorReply(500, "no_sample_data", "This endpoint has no sample data.");
    state.savedSettings.save(foldAssistantKeys(state, foldMailAndPush(state, *body)));
    Json answer = state.savedSettings.over(std::move(*current));
    nameTheDemoVisitor(request, answer);
    return jsonReply(200, answer);
}

// ---- the demo ------------------------------------------------------------------------------

// A visitor of the read-only demo: a member of its own, signed in at once.
Reply demo(ServerState& state, const RouteRequest&) {
    const auto member =
        state.accounts.signUp("demo-" + randomToken() + "@quorvel.test", randomToken(), "Demo visitor", true);
    if (!member) return errorReply(503, "demo_unavailable", "The demo is not available.");
    const auto started = state.sessions.start(member->id);
    auto reply = jsonReply(200, Json{{"ok", true}});
    reply.setCookies = {sessionCookieHeader(started.session), backCookieHeader(started.back)};
    return reply;
}

constexpr Route kCarRoutes[] = {
    {"GET", "/api/app/latest/:vin", latest},
    {"GET", "/api/app/driving/:vin", driving},
    {"GET", "/api/app/extras/:vin", extras},

    {"POST", "/api/app/command/:vin/:command", command},
    {"POST", "/api/app/wake/:vin", wake},
    {"GET", "/api/app/commands", commands},
    {"POST", "/api/app/refresh", refresh},
    {"GET", "/api/app/search", search},
    {"GET", "/api/app/spark", spark},

    {"POST", "/api/app/watchcode", watchCode},
    {"GET", "/api/app/account-deletion", accountDeletionStatus},
    {"DELETE", "/api/app/account-deletion", deleteAccount},
    {"GET", "/api/admin/usage", usage},
    {"POST", "/api/admin/dashboard-cars", dashboardCars},
    {"POST", "/api/admin/access", access},
    {"DELETE", "/api/app/automations/:id", automationById},
    {"POST", "/api/app/automations/:id/run", automationById},

    {"POST", "/api/app/notify/plan", notifyPlan},
    {"POST", "/api/app/notify/snooze", notifySnooze},
    {"GET", "/api/app/settings", settings},
    {"POST", "/api/app/settings", saveSettings},

    {"GET", "/demo", demo},
};

}  // namespace

std::optional<Json> carDrivingRecord(const ServerState& state, const std::string& vin) {
    if (!knownCar(state, vin)) return std::nullopt;
    auto record = readSampleJson(state, "driving-" + vin + ".json");
    if (!record) return std::nullopt;
    dateFromStart(*record, state.startedMs());
    followSampleDrive(state, vin, *record, SampleShape::drivingRecord, nowMs());
    // A drive whose car has said nothing for a while is stale, as a real
    // server says.
    if (const double readAt = record->value("lastReadAt", 0.0); readAt > 0) {
        const double age = std::max(nowMs() - readAt, 0.0);
        (*record)["dataAge"] = age / 1000;
        if (record->value("driving", false) && age > kDriveStaleAfterMs) {
            (*record)["driving"] = false;
            (*record)["staleDriving"] = true;
            (*record)["fresh"] = false;
        }
    }
    return record;
}

std::span<const Route> carRoutes() { return kCarRoutes; }

}  // namespace qv::devserver
