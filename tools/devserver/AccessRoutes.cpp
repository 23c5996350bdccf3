// Sharing and the access log. Grants, links and the administrator's dashboard
// choices live in the sharing book, so that the access overview, a car's own
// sharing path and the changes agree. The access log is a few thousand rows
// generated once over the last 30 days, filtered and paged as the server does.

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "Clock.h"
#include "Cookies.h"
#include "Routes.h"
#include "SettingsAdminRoutes.h"

namespace qv::devserver {
// Named, not unnamed: this unit is compiled in a batch with the other routes.
namespace access_routes {

constexpr double kShareDayMs = 86'400'000;

std::optional<Reply> refuseNonAdmin(const RouteRequest& request) {
    if (!request.member) return jsonReply(401, Json{{"error", "unauthorized"}});
    if (request.member->role != "admin") return errorReply(403, "forbidden", "Only administrators may do this.");
    return std::nullopt;
}

Json sampleCars(const ServerState& state) {
    const auto sample = readSampleJson(state, "access.json");
    return sample ? sample->value("vehicles", Json::array()) : Json::array();
}

Json people(ServerState& state) { return state.people.users(samplePeople(state)); }

std::optional<Json> personById(ServerState& state, std::int64_t id) {
    for (const auto& user : people(state))
        if (user.value("id", std::int64_t{-1}) == id) return user;
    return std::nullopt;
}

std::optional<Json> personByEmail(ServerState& state, const std::string& email) {
    for (const auto& user : people(state))
        if (user.value("email", "") == email) return user;
    return std::nullopt;
}

Json* carIn(Json& cars, const std::string& vin) {
    for (auto& car : cars)
        if (car.value("vin", "") == vin) return &car;
    return nullptr;
}

Json& listIn(Json& car, const char* key) {
    if (!car[key].is_array()) car[key] = Json::array();
    return car[key];
}

void putGrant(Json& car, const Json& person, const std::string& level) {
    auto& grants = listIn(car, "access");
    const auto id = person.value("id", std::int64_t{0});
    for (auto& grant : grants)
        if (grant.value("user_id", std::int64_t{-1}) == id) {
            grant["level"] = level;
            return;
        }
    grants.push_back(Json{
        {"user_id", id}, {"level", level}, {"email", person.value("email", "")}, {"name", person.value("name", "")}});
}

bool dropGrant(Json& car, std::int64_t id) {
    auto& grants = listIn(car, "access");
    const auto before = grants.size();
    grants.erase(std::remove_if(grants.begin(), grants.end(),
                                [&](const Json& grant) { return grant.value("user_id", std::int64_t{-1}) == id; }),
                 grants.end());
    return grants.size() != before;
}

bool dropLink(Json& car, const std::string& token) {
    auto& links = listIn(car, "shares");
    const auto before = links.size();
    links.erase(
        std::remove_if(links.begin(), links.end(), [&](const Json& link) { return link.value("token", "") == token; }),
        links.end());
    return links.size() != before;
}

// ---- the administrator's overview ------------------------------------------------

Reply accessOverview(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const Json cars = state.sharing.with(sampleCars(state), [](Json& shared) { return shared; });
    return jsonReply(200, Json{{"vehicles", cars}, {"users", people(state)}});
}

// {"vin", "user_id", "level"} grants; {"vin", "user_id", "revoke": true} takes back.
Reply changeAccess(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const auto body = request.jsonBody();
    if (!body || !(*body)["vin"].is_string() || !(*body)["user_id"].is_number_integer())
        return invalidRequest("Send the car's vin and the member's user_id.");
    const auto vin = (*body)["vin"].get<std::string>();
    const auto id = (*body)["user_id"].get<std::int64_t>();
    const bool revoke = body->value("revoke", false);
    const auto level = body->value("level", "");
    if (!revoke && level != "view" && level != "control") return invalidRequest("The level is view or control.");
    const auto person = personById(state, id);
    if (!revoke && !person) return errorReply(404, "no_such_user", "No such member.");
    const bool known = state.sharing.with(sampleCars(state), [&](Json& cars) {
        Json* car = carIn(cars, vin);
        if (!car) return false;
        if (revoke)
            dropGrant(*car, id);
        else
            putGrant(*car, *person, level);
        return true;
    });
    return known ? okReply() : unknownCar();
}

Reply deleteLinkAnywhere(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const auto body = request.jsonBody();
    if (!body || !(*body)["token"].is_string()) return invalidRequest("Send the link's token.");
    const auto token = (*body)["token"].get<std::string>();
    state.sharing.with(sampleCars(state), [&](Json& cars) {
        for (auto& car : cars) dropLink(car, token);
        return true;
    });
    return okReply();
}

Reply dashboardCars(ServerState& state, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const auto body = request.jsonBody();
    if (!body || !(*body)["vin"].is_string() || !(*body)["shown"].is_boolean())
        return invalidRequest("Send the car's vin and shown.");
    const auto vin = (*body)["vin"].get<std::string>();
    const bool shown = (*body)["shown"].get<bool>();
    const bool known = state.sharing.with(sampleCars(state), [&](Json& cars) {
        Json* car = carIn(cars, vin);
        if (!car) return false;
        if (!car->value("dashboard_own", false)) (*car)["dashboard_shown"] = shown;
        return true;
    });
    return known ? okReply() : unknownCar();
}

// ---- a car's own sharing -----------------------------------------------------------

Reply shareInfo(ServerState& state, const RouteRequest& request) {
    const auto& vin = request.params.at("vin");
    const auto info = state.sharing.with(sampleCars(state), [&](Json& cars) -> std::optional<Json> {
        Json* car = carIn(cars, vin);
        if (!car) return std::nullopt;
        return Json{{"access", listIn(*car, "access")}, {"shares", listIn(*car, "shares")}};
    });
    return info ? jsonReply(200, *info) : unknownCar();
}

// A member without administrator rights changes the sharing only of a car
// the car list lets it manage, as the server itself decides.
std::optional<Reply> refuseUnmanaged(const ServerState& state, const RouteRequest& request, const std::string& vin) {
    if (!request.member) return jsonReply(401, Json{{"error", "unauthorized"}});
    if (request.member->role == "admin") return std::nullopt;
    const auto summary = readSampleJson(state, "summary.json");
    if (summary && (*summary)["vehicles"].is_array())
        for (const auto& car : (*summary)["vehicles"])
            if (car.value("vin", std::string()) == vin && !car.value("can_manage", false))
                return errorReply(403, "forbidden",
                                  "Only the car's owner or an administrator may change who shares it.");
    return std::nullopt;
}

// One of four bodies: {"email","level"}, {"link":1,"days","level","claimable"},
// {"revoke_user"} or {"delete_token"}.
Reply changeSharing(ServerState& state, const RouteRequest& request) {
    const auto& vin = request.params.at("vin");
    if (auto refused = refuseUnmanaged(state, request, vin)) return *refused;
    const auto body = request.jsonBody();
    if (!body) return invalidRequest("Send a JSON object.");
    std::optional<Json> person;
    if (body->contains("email")) {
        if (!(*body)["email"].is_string()) return invalidRequest("The email is text.");
        person = personByEmail(state, (*body)["email"].get<std::string>());
        // The code alone: the client words this refusal itself.
        if (!person) return jsonReply(404, Json{{"ok", false}, {"error", "no_such_user"}});
    }
    const auto level = body->value("level", std::string("view"));
    if (level != "view" && level != "control") return invalidRequest("The level is view or control.");
    Json answer = Json{{"ok", true}};
    const bool known = state.sharing.with(sampleCars(state), [&](Json& cars) {
        Json* car = carIn(cars, vin);
        if (!car) return false;
        if (person) {
            putGrant(*car, *person, level);
        } else if (body->contains("link")) {
            const auto days = body->value("days", std::int64_t{0});
            const std::string token = randomToken().substr(0, 12);
            Json link{{"token", token}, {"vin", vin},  {"created_at", nowMs()},
                      {"level", level}, {"claims", 0}, {"claimable", body->value("claimable", 0) ? 1 : 0}};
            if (days > 0) link["expires_at"] = nowMs() + static_cast<double>(days) * kShareDayMs;
            listIn(*car, "shares").push_back(link);
            answer["token"] = token;
        } else if ((*body)["revoke_user"].is_number_integer()) {
            dropGrant(*car, (*body)["revoke_user"].get<std::int64_t>());
        } else if ((*body)["delete_token"].is_string()) {
            dropLink(*car, (*body)["delete_token"].get<std::string>());
        } else {
            answer = nullptr;
        }
        return true;
    });
    if (!known) return unknownCar();
    if (answer.is_null()) return invalidRequest("Share, link, revoke_user or delete_token.");
    return jsonReply(200, answer);
}

// ---- the access log ------------------------------------------------------------------

struct LogPerson {
    std::int64_t id;
    const char* email;
    const char* name;
};

struct LogSource {
    const char* ip;
    const char* country;
    const char* city;
    const char* platform;
    const char* ua;
    std::optional<LogPerson> person;
    bool link;
};

const std::vector<LogSource>& logSources() {
    static const std::vector<LogSource> sources{
        {"203.0.113.24", "DE", "Berlin", "macos", "Quorvel/0.1 (Mac)", LogPerson{1, "alex@example.com", "Alex Morgan"},
         false},
        {"203.0.113.25", "DE", "Berlin", "web-desktop", "Mozilla/5.0 (X11; Linux x86_64)",
         LogPerson{1, "alex@example.com", "Alex Morgan"}, false},
        {"198.51.100.7", "NL", "Amsterdam", "web-mobile", "Mozilla/5.0 (iPhone; CPU iPhone OS 18_2)", std::nullopt,
         true},
        {"198.51.100.44", "FR", "", "ios", "Quorvel/0.1 (iPhone)", LogPerson{2, "sam@example.com", "Sam Rivera"},
         false},
        {"192.0.2.99", "US", "", "bot", "python-requests/2.31", std::nullopt, false},
        {"192.0.2.140", "CH", "Z\u00fcrich", "watchos", "Quorvel/0.1 (Watch)",
         LogPerson{2, "sam@example.com", "Sam Rivera"}, false},
        {"2001:db8::17", "AT", "Wien", "homey", "Homey/10", LogPerson{3, "jo@example.com", ""}, false},
        {"100.64.0.9", "GB", "London", "other", "curl/8.5", std::nullopt, false},
        {"203.0.113.77", "ES", "", "apple", "Quorvel/0.1 (iPad)", LogPerson{3, "jo@example.com", "Jo Becker"}, false},
        {"198.18.0.3", "JP", "Tokyo", "web-desktop", "Mozilla/5.0 (Windows NT 10.0)", std::nullopt, false},
    };
    return sources;
}

// Generated once, newest first: one row per minute per address, account and page.
const std::vector<Json>& accessLog() {
    static const std::vector<Json> rows = [] {
        constexpr int kRows = 3200;
        const double end = std::floor(nowMs() / 60'000) * 60'000;
        std::mt19937 random(48);
        const char* paths[] = {"/api/app/summary",
                               "/api/app/latest/5YJ3E7EB2NF000001",
                               "/api/app/driving/5YJ3E7EB2NF000001",
                               "/api/app/events",
                               "/api/login",
                               "/api/app/command/5YJ3E7EB2NF000001/door_lock",
                               "/s/k2Vq8xTz",
                               "/api/app/latest/7SAYGDEE9PF000002",
                               "/wp-login.php",
                               "/api/app/stream"};
        std::vector<Json> made;
        made.reserve(kRows);
        double ts = end;
        for (int i = 0; i < kRows; ++i) {
            ts -= 60'000.0 * (1 + random() % 26);  // about 30 days in all
            const auto& source = logSources()[random() % logSources().size()];
            std::string path = source.link ? "/s/k2Vq8xTz" : paths[random() % std::size(paths)];
            if (source.person && path == "/s/k2Vq8xTz") path = "/api/app/summary";
            if (!source.person && !source.link && source.platform != std::string("bot")) path = "/api/login";
            int status = 200;
            const auto roll = random() % 100;
            if (path == "/wp-login.php")
                status = 404;
            else if (path == "/api/login")
                status = roll < 40 ? 401 : 200;
            else if (roll < 3)
                status = 502;
            else if (roll < 8)
                status = 304;
            else if (roll < 11)
                status = 429;
            const int count = 1 + static_cast<int>(random() % (source.platform == std::string("watchos") ? 60 : 6));
            const double msSum = count * (3.0 + static_cast<double>(random() % 400) / 10);
            Json row{{"id", 1'000'000 + kRows - i},
                     {"ts", ts},
                     {"n", count},
                     {"ip", source.ip},
                     {"country", source.country},
                     {"platform", source.platform},
                     {"ua", source.ua},
                     {"method", path.find("/command/") != std::string::npos || path == "/api/login" ? "POST" : "GET"},
                     {"path", path},
                     {"status", status},
                     {"ms_sum", msSum},
                     {"ms_max", msSum / count * 1.8}};
            if (count > 1) row["last_ts"] = ts + 59'000;
            if (*source.city) row["city"] = source.city;
            if (source.link) row["link"] = 12;
            if (source.person) {
                row["user_id"] = source.person->id;
                Json who{{"email", source.person->email}};
                if (*source.person->name) who["name"] = source.person->name;
                row["user"] = who;
            }
            made.push_back(std::move(row));
        }
        return made;
    }();
    return rows;
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool matchesText(const Json& row, const std::string& needle) {
    const std::string lowNeedle = lowered(needle);
    for (const char* key : {"ip", "path", "country", "city", "ua", "platform"})
        if (row.contains(key) && lowered(row[key].get<std::string>()).find(lowNeedle) != std::string::npos) return true;
    if (row.contains("user"))
        for (const auto& [key, value] : row["user"].items())
            if (value.is_string() && lowered(value.get<std::string>()).find(lowNeedle) != std::string::npos)
                return true;
    return false;
}

Json ranked(const std::map<std::string, double>& counts, std::size_t keep) {
    std::vector<std::pair<std::string, double>> sorted(counts.begin(), counts.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    Json list = Json::array();
    for (std::size_t i = 0; i < sorted.size() && i < keep; ++i)
        list.push_back(Json{{"k", sorted[i].first}, {"n", sorted[i].second}});
    return list;
}

Json summaryOf(const std::vector<const Json*>& rows) {
    double hits = 0;
    std::map<std::string, double> ips, countries, paths, peopleSeen, platforms;
    std::map<std::string, std::pair<std::string, double>> ipFacts;  // country, last
    for (const Json* row : rows) {
        const double n = row->value("n", 1.0);
        hits += n;
        const auto ip = (*row)["ip"].get<std::string>();
        ips[ip] += n;
        ipFacts[ip] = {row->value("country", ""), std::max(ipFacts[ip].second, (*row)["ts"].get<double>())};
        countries[row->value("country", "")] += n;
        paths[(*row)["path"].get<std::string>()] += n;
        if (row->contains("user")) peopleSeen[(*row)["user"].value("email", "")] += n;
        platforms[row->value("platform", "other")] += n;
    }
    Json top = Json::array();
    for (auto& entry : ranked(ips, 20)) {
        const auto& facts = ipFacts[entry["k"].get<std::string>()];
        entry["country"] = facts.first;
        entry["last"] = facts.second;
        top.push_back(entry);
    }
    return Json{{"rows", rows.size()},
                {"hits", hits},
                {"ips", ips.size()},
                {"topIPs", top},
                {"countries", ranked(countries, 50)},
                {"paths", ranked(paths, 20)},
                {"people", ranked(peopleSeen, 20)},
                {"platforms", ranked(platforms, 20)}};
}

Reply accessLogPage(ServerState&, const RouteRequest& request) {
    if (auto refused = refuseNonAdmin(request)) return *refused;
    const auto limit = std::clamp<std::int64_t>(wholeParam(request, "limit").value_or(100), 1, 500);
    const auto from = wholeParam(request, "from");
    const auto to = wholeParam(request, "to");
    const auto before = wholeParam(request, "before");
    const auto q = param(request, "q").value_or("");
    const auto ip = param(request, "ip").value_or("");
    const auto country = param(request, "country").value_or("");
    const auto status = param(request, "status").value_or("");
    const auto platform = param(request, "platform").value_or("");
    std::vector<const Json*> matching;
    for (const auto& row : accessLog()) {
        const double ts = row["ts"].get<double>();
        if ((from && ts < static_cast<double>(*from)) || (to && ts > static_cast<double>(*to))) continue;
        if (!ip.empty() && row["ip"] != ip) continue;
        if (!country.empty() && row.value("country", "") != country) continue;
        if (!status.empty() && std::to_string(row["status"].get<int>()).rfind(status, 0) != 0) continue;
        if (!platform.empty() && row.value("platform", "") != platform) continue;
        if (!q.empty() && !matchesText(row, q)) continue;
        matching.push_back(&row);
    }
    Json rows = Json::array();
    std::size_t taken = 0;
    bool more = false;
    std::optional<std::int64_t> next;
    for (const Json* row : matching) {
        const auto id = (*row)["id"].get<std::int64_t>();
        if (before && id >= *before) continue;
        if (taken == static_cast<std::size_t>(limit)) {
            more = true;
            break;
        }
        rows.push_back(*row);
        next = id;
        ++taken;
    }
    Json answer{{"rows", rows}, {"more", more}, {"note", "Rows older than 90 days are removed every night."}};
    if (from) answer["from"] = *from;
    if (to) answer["to"] = *to;
    if (more && next) answer["next"] = *next;
    if (!before) answer["summary"] = summaryOf(matching);  // first pages only
    return jsonReply(200, answer);
}

constexpr Route kAccessRoutes[] = {
    {"GET", "/api/admin/access", accessOverview},     {"POST", "/api/admin/access", changeAccess},
    {"POST", "/api/admin/share", deleteLinkAnywhere}, {"POST", "/api/admin/dashboard-cars", dashboardCars},
    {"GET", "/api/app/share/:vin", shareInfo},        {"POST", "/api/app/share/:vin", changeSharing},
    {"GET", "/api/admin/access-log", accessLogPage},
};

}  // namespace access_routes

std::span<const Route> accessRoutes() { return access_routes::kAccessRoutes; }

void putSharingCounts(ServerState& state, Json& cars) {
    if (!cars.is_array()) return;
    state.sharing.with(access_routes::sampleCars(state), [&](Json& shared) {
        for (Json& car : cars) {
            if (!car.is_object() || !car["vin"].is_string()) continue;
            Json* book = access_routes::carIn(shared, car["vin"].get<std::string>());
            if (!book) continue;
            car["shared_users"] = access_routes::listIn(*book, "access").size();
            // A link past its end opens nothing: it is no longer shared.
            const Json& links = access_routes::listIn(*book, "shares");
            car["shared_links"] = std::count_if(links.begin(), links.end(), [now = nowMs()](const Json& link) {
                return !link.contains("expires_at") || !link["expires_at"].is_number() ||
                       link["expires_at"].get<double>() > now;
            });
        }
        return true;
    });
}

}  // namespace qv::devserver
