// The server's API as far as the client uses it.

#include <vector>

#include "AlertRoutes.h"
#include "AutomationRoutes.h"
#include "CarRoutes.h"
#include "ChargingRoutes.h"
#include "Cookies.h"
#include "DiagnosisRoutes.h"
#include "FieldRoutes.h"
#include "MapRoutes.h"
#include "RealtimeRoutes.h"
#include "Routes.h"
#include "SettingsAccountRoutes.h"
#include "SettingsAdminRoutes.h"
#include "SettingsCarsRoutes.h"
#include "SettingsPushRoutes.h"
#include "ShellRoutes.h"
#include "StreamRoutes.h"

namespace qv::devserver {
namespace {

std::optional<std::string> textField(const Json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

Reply signedIn(ServerState& state, const Member& member) {
    const auto started = state.sessions.start(member.id);
    auto reply = jsonReply(200, Json{{"ok", true}, {"user", member.toJson()}});
    reply.setCookies = {sessionCookieHeader(started.session), backCookieHeader(started.back)};
    return reply;
}

Reply login(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    const auto email = body ? textField(*body, "email") : std::nullopt;
    const auto password = body ? textField(*body, "password") : std::nullopt;
    if (!email || !password) return invalidRequest("Enter your e-mail and password.");
    const auto member = state.accounts.signIn(*email, *password);
    if (!member) return errorReply(401, "invalid_credentials", "Wrong e-mail or password.");
    return signedIn(state, *member);
}

Reply signUp(ServerState& state, const RouteRequest& request) {
    const auto body = request.jsonBody();
    const auto email = body ? textField(*body, "email") : std::nullopt;
    const auto password = body ? textField(*body, "password") : std::nullopt;
    const auto name = body ? textField(*body, "name") : std::nullopt;
    if (!email || email->find('@') == std::string::npos || !password || password->empty())
        return invalidRequest("Enter an e-mail address and a password.");
    const auto member = state.accounts.signUp(*email, *password, name.value_or(""));
    if (!member) return errorReply(409, "email_taken", "An account with this e-mail already exists.");
    return signedIn(state, *member);
}

// Answers alike whether or not the address has an account, so that it reveals none.
Reply requestReset(ServerState&, const RouteRequest& request) {
    const auto body = request.jsonBody();
    if (!body || !textField(*body, "email")) return invalidRequest("Enter your e-mail address.");
    return jsonReply(200, Json{{"ok", true}});
}

Reply logout(ServerState& state, const RouteRequest& request) {
    if (request.session) state.sessions.end(*request.session);
    auto reply = jsonReply(200, Json{{"ok", true}});
    reply.setCookies = {clearedCookieHeader(kSessionCookie), clearedCookieHeader(kBackCookie)};
    return reply;
}

Reply authState(ServerState&, const RouteRequest& request) {
    Json answer{
        {"required", true}, {"authed", request.member.has_value()}, {"signup_allowed", true}, {"needsSetup", false}};
    if (request.member) answer["user"] = request.member->toJson();
    return jsonReply(200, answer);
}

// One history endpoint serves three pages: the Diagnosis page asks without
// an end of window, the charge sheet asks for a curve over one session, and
// the data and graphs pages for any field over any window.
Reply history(ServerState& state, const RouteRequest& request) {
    if (!request.http.has_param("to")) return diagnosisHistory(state, request);
    if (auto curve = chargingCurveHistory(state, request)) return *curve;
    return fieldHistory(state, request);
}

constexpr Route kApiRoutes[] = {
    {"GET", "/api/app/history", history},
    {"GET", "/api/auth", authState},
    {"POST", "/api/login", login},
    {"POST", "/api/signup", signUp},
    {"POST", "/api/reset/request", requestReset},
    {"POST", "/api/logout", logout},
    {"GET", "/api/stream", openStream},
};

// ImpersonationRoutes.cpp answers the summary first, adding the impersonation mark.
constexpr FixtureRoute kFixtureRoutes[] = {
    {"GET", "/api/app/summary", "summary.json"},
};

}  // namespace

std::span<const Route> apiRoutes() {
    // The car endpoints live in their own table; dispatch sees one list.
    static const std::vector<Route> all = [] {
        std::vector<Route> routes(std::begin(kApiRoutes), std::end(kApiRoutes));
        for (const auto& route : shellRoutes()) routes.push_back(route);
        const auto impersonation = impersonationRoutes();
        routes.insert(routes.end(), impersonation.begin(), impersonation.end());
        for (const auto& route : mapRoutes()) routes.push_back(route);
        const auto alerts = alertRoutes();
        routes.insert(routes.end(), alerts.begin(), alerts.end());
        for (const auto& route : fieldRoutes()) routes.push_back(route);
        for (const auto& route : diagnosisRoutes()) routes.push_back(route);
        const auto automations = automationRoutes();
        routes.insert(routes.end(), automations.begin(), automations.end());
        for (const auto& route : chargingRoutes()) routes.push_back(route);
        for (const auto& route : realtimeRoutes()) routes.push_back(route);
        for (const auto& route : settingsAccountRoutes()) routes.push_back(route);
        for (const auto& route : settingsPushRoutes()) routes.push_back(route);
        for (const auto& route : settingsCarsRoutes()) routes.push_back(route);
        for (const auto& route : settingsAdminRoutes()) routes.push_back(route);
        const auto cars = carRoutes();
        routes.insert(routes.end(), cars.begin(), cars.end());
        return routes;
    }();
    return all;
}
std::span<const FixtureRoute> fixtureRoutes() { return kFixtureRoutes; }

}  // namespace qv::devserver
