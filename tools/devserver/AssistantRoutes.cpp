#include "AssistantRoutes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "AlertRoutes.h"
#include "CarRoutes.h"
#include "app/model/AlertTitle.h"

namespace qv::devserver {
// Named, not unnamed: the server's files compile in batches.
namespace assistant_routes {

constexpr const char* kLoginPrefix = "login-";

// Device-code logins under way: polls seen per login id. One server per
// process, so a table of the file is enough.
struct SignIns {
    std::mutex mutex;
    std::map<std::string, int> polls;
    std::map<std::string, std::string> providers;
    int next = 1;
};
SignIns& signIns() {
    static SignIns book;
    return book;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool has(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

Json currentSettings(const ServerState& state) {
    return state.savedSettings.over(readSampleJson(state, "settings.json").value_or(Json::object()));
}

bool administrator(const RouteRequest& request) {
    return request.member && !request.member->demo && request.member->role == "admin";
}

std::optional<Reply> refuseNonAdmin(const RouteRequest& request) {
    if (!request.member) return jsonReply(401, Json{{"error", "unauthorized"}});
    if (request.member->role != "admin") return errorReply(403, "forbidden", "Only administrators may do this.");
    return std::nullopt;
}

// ---- the chat -------------------------------------------------------------------

Json firstOf(const ServerState& state, const char* file, const char* list) {
    auto sample = readSampleJson(state, file);
    if (!sample || !sample->contains(list) || !(*sample)[list].is_array() || (*sample)[list].empty()) return nullptr;
    return (*sample)[list][0];
}

// The car as the member's car list names it, as a real server writes on a card.
std::string carNameOf(const ServerState& state, const std::string& vin) {
    const auto summary = readSampleJson(state, "summary.json");
    if (summary && summary->contains("vehicles"))
        for (const auto& car : (*summary)["vehicles"])
            if (car.value("vin", "") == vin && car.contains("name") && car["name"].is_string())
                return car["name"].get<std::string>();
    return vin;
}

Json driveCard(const ServerState& state) {
    Json drive = firstOf(state, "drives.json", "drives");
    if (drive.is_null()) return nullptr;
    Json route = Json::array();
    Json segment = Json::array();
    const double lat0 = drive.value("start_lat", 52.5163), lon0 = drive.value("start_lon", 13.3777);
    const double lat1 = drive.value("end_lat", 52.5251), lon1 = drive.value("end_lon", 13.3694);
    for (int i = 0; i <= 12; ++i) {
        const double t = i / 12.0;
        segment.push_back(Json::array({lat0 + (lat1 - lat0) * t + 0.002 * std::sin(t * 6), lon0 + (lon1 - lon0) * t}));
    }
    route.push_back(std::move(segment));
    return Json{{"key", "drive-" + std::to_string(drive.value("id", 0))},
                {"type", "drive"},
                {"car", carNameOf(state, drive.value("vin", ""))},
                {"drive", drive},
                {"route", std::move(route)}};
}

Json chargeCard(const ServerState& state) {
    Json charge = firstOf(state, "charging.json", "sessions");
    if (charge.is_null()) return nullptr;
    return Json{{"key", "charge-" + charge.value("id", std::string("1"))},
                {"type", "charge"},
                {"car", carNameOf(state, charge.value("vin", ""))},
                {"charge", charge}};
}

Json followUps(std::initializer_list<const char*> labels) {
    Json choices = Json::array();
    for (const char* label : labels) choices.push_back(Json{{"label", label}});
    return choices;
}

// The alert as the app names it ("doorOpen" reads "Door opened"); one this
// server does not hold, or holds without a name, is "This alert", never a number.
std::string alertTitleOf(const ServerState& state, std::int64_t eventId) {
    const auto event = eventWithId(state, eventId);
    const auto name =
        event && (*event)["name"].is_string() ? std::optional((*event)["name"].get<std::string>()) : std::nullopt;
    if (!name || name->empty()) return "This alert";
    return app::notify::alertTitle(name, std::nullopt);
}

Json alertAnalysis(const ServerState& state, std::int64_t eventId) {
    return Json{
        {"text", "**" + alertTitleOf(state, eventId) +
                     "** looks harmless:\n\n1. The pack cooled down overnight.\n2. The reading came back within an "
                     "hour.\n\n- Nothing to do now\n- I'll keep an eye on it"},
        {"sources", Json::array({Json{{"title", "Battery care"}, {"url", "https://example.com/battery-care"}}})},
        {"choices", followUps({"Show the readings", "Was it cold?"})}};
}

// The car as it is now, as the dashboard shows it: its charge, and where it
// drives to or that it is parked.
std::string carStateLines(const ServerState& state, const std::string& vin) {
    const auto driving = carDrivingRecord(state, vin);
    if (!driving) return "- I can't read " + carNameOf(state, vin) + " right now";
    std::string lines = "- " + carNameOf(state, vin);
    if (const auto& soc = (*driving)["soc"]; soc.is_number())
        lines += " at *" + std::to_string(std::lround(soc.get<double>())) + "%*";
    if (!driving->value("driving", false)) return lines + "\n- Parked";
    const auto& destination = (*driving)["destination"];
    if (destination.is_object() && destination["name"].is_string()) {
        lines += "\n- Driving to `" + destination["name"].get<std::string>() + "`";
        if (destination["minutes"].is_number())
            lines += ", " + std::to_string(std::lround(destination["minutes"].get<double>())) + " min to go";
        return lines;
    }
    return lines + "\n- Driving";
}

// The car the member asks about: the one named in the request, else the
// first of the car list.
std::string askedCar(const ServerState& state, const Json& body) {
    if (body.contains("vin") && body["vin"].is_string()) return body["vin"].get<std::string>();
    const auto summary = readSampleJson(state, "summary.json");
    if (summary && (*summary)["vehicles"].is_array() && !(*summary)["vehicles"].empty())
        return (*summary)["vehicles"][0].value("vin", "");
    return {};
}

Json chatAnswer(const ServerState& state, const std::string& question, const std::string& vin) {
    if (has(question, "drive")) {
        Json cards = Json::array({driveCard(state)});
        return Json{{"text", "Your **last drive** went from Home to the Office."},
                    {"cards", std::move(cards)},
                    {"choices", followUps({"How efficient was it?", "Show the charge"})}};
    }
    if (has(question, "charge")) {
        return Json{{"text", "The last charge added *24.6 kWh* at home."},
                    {"cards", Json::array({chargeCard(state)})},
                    {"choices", followUps({"What did it cost?"})}};
    }
    if (has(question, "lock")) {
        return Json{{"text", "I can lock the car for you."},
                    {"confirmations",
                     Json::array({Json{{"id", "act-lock-1"},
                                       {"title", "Lock Nova"},
                                       {"message", "Lock all doors now?"},
                                       {"expires_at", 1797400000},
                                       {"kind", "command"},
                                       {"confirm_label", "Lock"},
                                       {"details", Json::array({Json{{"label", "Car"}, {"value", "Nova"}}})}}})}};
    }
    if (has(question, "remove")) {
        return Json{
            {"text", "Removing a car also stops its logging."},
            {"confirmations",
             Json::array({Json{{"id", "act-remove-1"},
                               {"title", "Remove Comet"},
                               {"message", "Remove this car from the account?"},
                               {"expires_at", 1797400000},
                               {"kind", "remove_car"},
                               {"danger", true},
                               {"confirm_label", "Remove"},
                               {"details", Json::array({Json{{"label", "History"}, {"value", "kept"}},
                                                        Json{{"label", "VIN"}, {"value", "7SAYGDEE9PF000002"}}})}}})}};
    }
    if (has(question, "rename")) {
        return Json{{"text", "Done."}, {"changes", Json::array({"Renamed Nova to Blue", "Saved the new name"})}};
    }
    if (has(question, "source")) {
        return Json{{"text", "Here is what I found about *cold weather range*."},
                    {"sources", Json::array({Json{{"title", "Winter driving"},
                                                  {"url", "https://example.com/winter"},
                                                  {"snippet", "Range drops when the pack is cold."}},
                                             Json{{"title", "Preconditioning"}, {"url", "https://example.com/pre"}}})}};
    }
    return Json{{"text", "Here is the **short version**:\n\n" + carStateLines(state, vin) +
                             "\n\n1. Plug in tonight\n2. Precondition at 7:30\n\nMore at [the "
                             "guide](https://example.com/guide)."},
                {"choices", followUps({"Show my last drive", "Lock the car", "Show the last charge"})}};
}

std::optional<Reply> requestedError(const std::string& question) {
    for (const int status : {403, 404, 429, 503}) {
        if (has(question, "error " + std::to_string(status)))
            return errorReply(status, status == 429 ? "ai_quota" : "error", status == 429 ? "ai_quota" : "refused");
    }
    return std::nullopt;
}

Reply chat(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body || !body->contains("history") || !(*body)["history"].is_array())
        return invalidRequest("A chat needs its history.");
    const Json& history = (*body)["history"];
    std::string question;
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (it->is_object() && it->value("role", "") == "user") {
            question = lowered(it->value("content", ""));
            break;
        }
    }
    if (auto error = requestedError(question)) return *error;

    Json settings = currentSettings(state);
    Json quota = settings.value("ai_quota", Json::object());
    const std::int64_t used = quota.value("used", 0), limit = administrator(request) ? 0 : quota.value("limit", 0);
    if (limit > 0 && used >= limit) return errorReply(429, "ai_quota", "ai_quota");
    if (limit > 0) state.savedSettings.save(Json{{"ai_quota", Json{{"used", used + 1}, {"limit", limit}}}});

    if (body->contains("event_id") && (*body)["event_id"].is_number_integer())
        return jsonReply(200, alertAnalysis(state, (*body)["event_id"].get<std::int64_t>()));
    return jsonReply(200, chatAnswer(state, question, askedCar(state, *body)));
}

Reply starters(ServerState&, const RouteRequest& request) {
    const std::string view = param(request, "view").value_or("dashboard");
    const auto greet = [](const char* text, std::initializer_list<const char*> labels) {
        return Json{{"greeting", text}, {"starters", followUps(labels)}};
    };
    if (view == "drives")
        return jsonReply(200,
                         greet("Ask me about your drives.", {"Show my last drive", "Which drive was most efficient?"}));
    if (view == "charges")
        return jsonReply(
            200, greet("Questions about charging?", {"Show the last charge", "What did charging cost this month?"}));
    if (view == "alerts") return jsonReply(200, greet("I can explain any alert.", {"What do my alerts mean?"}));
    if (view == "controls")
        return jsonReply(200, greet("I can run commands after you confirm.", {"Lock the car", "Remove a car"}));
    return jsonReply(
        200, greet("Hi, I'm Ohmie. Ask me about your car.",
                   {"How is my battery?", "Show my last drive", "Lock the car", "Find sources on winter range"}));
}

Reply action(ServerState&, const RouteRequest& request, bool confirm) {
    const std::string id = request.params.at("id");
    if (!confirm) {
        if (id.starts_with("act-")) return jsonReply(200, Json{{"ok", true}});
        return errorReply(404, "expired", "This card has expired. Ask Ohmie again.");
    }
    if (id == "act-lock-1") return jsonReply(200, Json{{"ok", true}, {"summary", "Locked Nova."}});
    if (id == "act-remove-1")
        return jsonReply(200, Json{{"ok", true},
                                   {"removed", Json::array({"7SAYGDEE9PF000002"})},
                                   {"history_deleted", false},
                                   {"revocation_required", true},
                                   {"revocation_url", "https://example.com/revoke"},
                                   {"warnings", Json::array({"Its schedules were turned off."})}});
    if (id == "act-fail") return jsonReply(200, Json{{"ok", false}});
    return errorReply(409, "expired", "This card has expired. Ask Ohmie again.");
}

Reply confirmAction(ServerState& state, const RouteRequest& request) { return action(state, request, true); }
Reply declineAction(ServerState& state, const RouteRequest& request) { return action(state, request, false); }

// ---- the administrator's provider -------------------------------------------------

Json modelsOf(const std::string& provider) {
    if (provider == "openai") return Json::array({"gpt-4.1-mini", "gpt-4.1", "o4-mini"});
    if (provider == "anthropic") return Json::array({"claude-sonnet", "claude-haiku"});
    if (provider == "openrouter") return Json::array({"openrouter/auto"});
    if (provider == "chatgpt") return Json::array({"gpt-5-codex"});
    return Json::array({"grok-4", "grok-3-mini"});
}

Reply models(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const auto body = request.jsonBody();
    if (!body || !(*body).contains("provider") || !(*body)["provider"].is_string())
        return invalidRequest("Name a provider.");
    const std::string provider = (*body)["provider"];
    if (provider.empty()) return invalidRequest("Name a provider.");
    const Json status = currentSettings(state).value("ai", Json::object());
    const bool signedIn = (provider == "xai" && status.value("has_oauth", false)) ||
                          (provider == "chatgpt" && status.value("has_chatgpt", false));
    const bool keyed =
        body->contains("key") || (status.value("provider", "") == provider && status.value("has_key", false));
    if (!signedIn && !keyed) return errorReply(400, "no_key", "Paste the provider's API key first.");
    return jsonReply(200, Json{{"models", modelsOf(provider)}});
}

Json withStatus(const ServerState& state, const std::function<void(Json&)>& change) {
    Json status = currentSettings(state).value("ai", Json::object());
    change(status);
    return status;
}

Reply connect(ServerState&, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    auto& book = signIns();
    const std::scoped_lock lock(book.mutex);
    const std::string id = kLoginPrefix + std::to_string(book.next++);
    book.polls[id] = 0;
    book.providers[id] = request.params.at("segment");
    return jsonReply(200, Json{{"login_id", id},
                               {"user_code", "QVRL-7K2F"},
                               {"verification_uri", "https://example.com/device"},
                               {"verification_uri_complete", "https://example.com/device?user_code=QVRL-7K2F"},
                               {"interval", 3},
                               {"expires_in", 300}});
}

Reply poll(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const auto body = request.jsonBody();
    const std::string id =
        body && body->contains("loginId") && (*body)["loginId"].is_string() ? std::string((*body)["loginId"]) : "";
    auto& book = signIns();
    std::unique_lock lock(book.mutex);
    const auto found = book.polls.find(id);
    if (found == book.polls.end()) return jsonReply(200, Json{{"error", "expired"}});
    // Approved on the second poll.
    if (++found->second < 2) return jsonReply(200, Json{{"pending", true}, {"error", "authorization_pending"}});
    const std::string segment = book.providers[id];
    book.polls.erase(found);
    lock.unlock();
    const std::string provider = segment == "chatgpt" ? "chatgpt" : "xai";
    state.savedSettings.save(Json{{"ai", withStatus(state, [&](Json& status) {
                                       status[provider == "chatgpt" ? "has_chatgpt" : "has_oauth"] = true;
                                   })}});
    const Json list = modelsOf(provider);
    return jsonReply(200, Json{{"ok", true}, {"models", list}, {"model", list[0]}});
}

Reply cancel(ServerState&, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const auto body = request.jsonBody();
    if (body && body->contains("loginId") && (*body)["loginId"].is_string()) {
        auto& book = signIns();
        const std::scoped_lock lock(book.mutex);
        book.polls.erase(std::string((*body)["loginId"]));
    }
    return jsonReply(200, Json{{"ok", true}});
}

Reply disconnect(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const bool chatgpt = request.params.at("segment") == "chatgpt";
    state.savedSettings.save(Json{{"ai", withStatus(state, [&](Json& status) {
                                       status[chatgpt ? "has_chatgpt" : "has_oauth"] = false;
                                       if (status.value("provider", "") == (chatgpt ? "chatgpt" : "xai") &&
                                           !status.value("has_key", false))
                                           status["configured"] = false;
                                   })}});
    Json answer = currentSettings(state);
    liftQuotaForAdmin(request, answer);
    return jsonReply(200, answer);
}

constexpr Route kAssistantRoutes[] = {
    {"POST", "/api/app/ai/chat", chat},
    {"GET", "/api/app/ai/starters", starters},
    {"POST", "/api/app/ai/actions/:id", confirmAction},
    {"DELETE", "/api/app/ai/actions/:id", declineAction},
    {"POST", "/api/admin/ai/models", models},
    {"POST", "/api/admin/ai/chatgpt/cancel", cancel},
    {"POST", "/api/admin/ai/:segment/connect", connect},
    {"POST", "/api/admin/ai/:segment/poll", poll},
    {"POST", "/api/admin/ai/:segment/disconnect", disconnect},
};

}  // namespace assistant_routes

std::span<const Route> assistantRoutes() { return assistant_routes::kAssistantRoutes; }

void liftQuotaForAdmin(const RouteRequest& request, Json& settings) {
    if (!assistant_routes::administrator(request) || !settings.is_object() || !settings.contains("ai_quota") ||
        !settings["ai_quota"].is_object())
        return;
    settings["ai_quota"].erase("limit");
}

Json foldAssistantKeys(const ServerState& state, Json patch) {
    using assistant_routes::currentSettings;
    if (!patch.is_object()) return patch;
    bool touches = false;
    for (const auto& [key, value] : patch.items())
        touches |= key.starts_with("ai_") && key != "ai_fab_pos" && key != "ai_quota";
    if (!touches) return patch;
    Json status = currentSettings(state).value("ai", Json::object());
    const auto take = [&](const char* key, const char* into) {
        if (!patch.contains(key)) return;
        status[into] = patch[key];
        patch.erase(key);
    };
    take("ai_provider", "provider");
    take("ai_model", "model");
    take("ai_research", "research");
    take("ai_limit_user_day", "limit_user_day");
    take("ai_limit_demo_day", "limit_demo_day");
    take("ai_limit_link_day", "limit_link_day");
    if (patch.contains("ai_api_key")) {
        // The key itself is never kept or shown: only that one is saved.
        status["has_key"] = !patch["ai_api_key"].is_null();
        patch.erase("ai_api_key");
    }
    const std::string provider = status.value("provider", "");
    const bool signedIn = (provider == "xai" && status.value("has_oauth", false)) ||
                          (provider == "chatgpt" && status.value("has_chatgpt", false));
    status["configured"] =
        !provider.empty() && !status.value("model", "").empty() && (signedIn || status.value("has_key", false));
    patch["ai_available"] = status["configured"];
    patch["ai"] = std::move(status);
    return patch;
}

}  // namespace qv::devserver
