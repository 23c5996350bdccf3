#include "core/net/API.h"

#include <unicode/locid.h>

#include "core/net/APIError.h"
#include "core/net/AttendedFlag.h"
#include "core/net/RequestTimeout.h"
#include "core/net/ServerAnswers.h"
#include "core/net/SetCookie.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/task/Cancellation.h"

namespace qv {
namespace {

constexpr std::string_view kSessionPrefix = "ts_session=";

std::string_view trimSpacesAndTabs(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<Url> serverInForce() {
    auto server = Store::server();
    return server ? std::optional<Url>(server->url()) : std::nullopt;
}

// The session cookie of the server in force: none on a run pointed at
// another server than the stored one.
std::optional<std::string> sessionInForce() {
    return Store::sessionServerInForce() ? Store::sessionCookie() : std::nullopt;
}

std::optional<std::string> currentRegion() {
    const char* country = icu::Locale::getDefault().getCountry();
    if (!country || !*country) return std::nullopt;
    return std::string(country);
}

// The stored demo unit choices; "{}" when none, or when any value is not a text.
std::string demoUnitsHeader() {
    const Json units = prefs::get(prefs::demoUnits);
    if (!units.is_object()) return "{}";
    for (const auto& [key, value] : units.items())
        if (!value.is_string()) return "{}";
    return dumpJson(units);
}

std::optional<OkResponse> readErrorBody(const std::string& body) {
    try {
        return decode<OkResponse>(body);
    } catch (const DecodeError&) {
        return std::nullopt;  // a body that does not read carries no server text
    }
}

// A proxy or tunnel in front of the server answers 502, 503 or 504 for it in
// its own words (a page of HTML, plain text); the server's own refusal comes
// in its envelope.
bool fromGateway(int status, const std::optional<OkResponse>& body) {
    const bool gatewayStatus = status == 502 || status == 503 || status == 504;
    return gatewayStatus && !(body && (body->error || body->message));
}

bool hasEmptySegment(std::string_view path) {
    return path.find("//") != std::string_view::npos || (path.size() > 1 && path.ends_with('/'));
}

// "HTTP/1.1 503 Service Unavailable; error: busy": what a details line shows.
std::string statusDetail(const HttpResponse& response, const std::optional<OkResponse>& body) {
    std::string detail = response.statusLine.empty() ? "HTTP " + std::to_string(response.status) : response.statusLine;
    if (body && body->error) detail += "; error: " + *body->error;
    return detail;
}

}  // namespace

// ---- building ----------------------------------------------------------

HttpRequest API::makeRequest(std::string_view path, std::string_view method, const std::optional<Json>& body) {
    auto base = serverInForce();
    if (!base || !base->isHttp()) throw APIError::notConfigured();
    auto url = base->resolve(path);
    // The session cookies go only to the server in force: a reference that
    // leaves its origin ("//elsewhere/…") is refused like a bad address.
    if (!url || !url->isHttp() || url->origin() != base->origin()) throw APIError::notConfigured();
    // A path built from an empty piece of data ("/api/x//tail", "/api/x/")
    // would reach another endpoint than the one meant.
    if (hasEmptySegment(url->path())) throw APIError::http(0, "The request's address has an empty part.");

    HttpRequest request;
    request.url = url->text();
    request.timeout = requestTimeout();
    request.method = std::string(method);
    applyCommonHeaders(request);

    // A run pointed at another server than the stored one has no session there.
    if (Store::sessionServerInForce()) {
        std::string cookies;
        if (auto session = Store::sessionCookie()) cookies = std::string(kSessionPrefix) + *session;
        if (auto back = Store::backCookie()) {
            if (!cookies.empty()) cookies += "; ";
            cookies += "ts_back=" + *back;
        }
        if (!cookies.empty()) request.headers.push_back({"Cookie", std::move(cookies)});
    }

    if (body) {
        request.headers.push_back({"Content-Type", "application/json"});
        request.body = dumpJson(*body);  // the writer's error passes through
    }
    return request;
}

void API::applyCommonHeaders(HttpRequest& request) {
    // Names and values are a contract with the server.
    request.headers.push_back({"X-Quorvel-Platform", "macos"});
    if (!AttendedFlag::shared().isAttended()) request.headers.push_back({"X-Quorvel-Unattended", "1"});
    if (auto region = currentRegion()) request.headers.push_back({"X-Quorvel-Region", *region});
    request.headers.push_back({"X-Quorvel-Demo-Units", demoUnitsHeader()});
}

// ---- sending -----------------------------------------------------------

API::Snapshot API::takeSnapshot() { return {Store::sessionGeneration(), serverInForce()}; }

bool API::sessionUnchanged(const Snapshot& snapshot) {
    return Store::isSignedIn() && Store::sessionGeneration() == snapshot.generation;
}

bool API::isBlank(std::string_view body) { return body.find_first_not_of(" \t\r\n") == std::string_view::npos; }

API::Answer API::exchange(const HttpRequest& request) const {
    Answer answer;
    answer.snapshot = takeSnapshot();
    answer.requestSession = requestSessionCookie(request);

    // A request built for another session (before a sign-out, or while signed
    // out before a sign-in) is never sent.
    if (answer.requestSession != sessionInForce()) throw Cancelled();

    answer.response = performRequest(request, session_);

    // An answer that outlived its session is dropped whole: no data, no cookie.
    throwIfCancelled();
    if (Store::sessionGeneration() != answer.snapshot.generation) throw Cancelled();
    if (serverInForce() != answer.snapshot.server) throw Cancelled();
    const int status = answer.response.status;
    if (status >= 200 && status <= 299) {
        serverAnswers::note();
        return answer;
    }

    const auto body = readErrorBody(answer.response.body);
    const std::string detail = statusDetail(answer.response, body);
    if (fromGateway(status, body)) throw APIError::gateway(status, detail);
    serverAnswers::note();
    if (status == 401 && body && body->error == "unauthorized") throw APIError::unauthorized(detail);
    if (status == 403 && body && body->error == "demo") throw APIError::demo(detail);
    throw APIError::http(status, errorMessage(body), detail);
}

HttpResponse API::sendForBytes(const HttpRequest& request, std::size_t maxBodyBytes) const {
    SessionConfig limited = session_;
    limited.maxBodyBytes = std::min(limited.maxBodyBytes, maxBodyBytes);
    Answer answer = API(std::move(limited)).exchange(request);
    captureCookies(answer.response, answer.requestSession);
    return std::move(answer.response);
}

void API::captureCookies(const HttpResponse& response, const std::optional<std::string>& expectedSession) {
    // Another server's cookies must not replace the stored server's session:
    // not on a run pointed elsewhere, and not from an answer that a redirect
    // fetched from another origin.
    if (!Store::sessionServerInForce()) return;
    const auto url = Url::parse(response.url);
    const auto server = serverInForce();
    if (!url || !server || serverOrigin(*url) != serverOrigin(*server)) return;
    for (const auto& cookie : parseSetCookies(response.headers, *url)) {
        std::optional<std::string> value;
        if (!cookie.expired && !cookie.value.empty()) value = cookie.value;

        if (cookie.name == Store::kSessionCookie) {
            if (value == Store::sessionCookie()) continue;
            if (expectedSession) {
                // Stored only if the cookie is still the one the request carried.
                Store::replaceSessionCookieIfCurrent(value, *expectedSession);
            } else {
                Store::writeSessionCookie(value);
                Store::bumpSessionGeneration();
                Store::cacheCookie(Store::kSessionCookie, value);
            }
        } else if (cookie.name == Store::kBackCookie) {
            if (value != Store::backCookie()) Store::setBackCookie(value);
        }
    }
}

std::optional<std::string> API::errorMessage(const std::optional<OkResponse>& body) {
    if (!body || !body->error) return std::nullopt;
    std::string_view detail;
    if (body->error_description)
        detail = *body->error_description;  // preferred even when blank
    else if (body->message)
        detail = *body->message;
    detail = trimSpacesAndTabs(detail);

    if (*body->error == "vcp_unsupported") {
        std::string text = "Tesla's signed command protocol has no mapping for this command";
        if (!detail.empty()) text += " \u2014 " + std::string(detail);
        return text + ".";
    }
    if (!detail.empty()) return std::string(detail);
    return *body->error;
}

std::optional<std::string> API::requestSessionCookie(const HttpRequest& request) {
    auto header = request.header("Cookie");
    if (!header) return std::nullopt;
    std::string_view rest = *header;
    for (;;) {
        auto end = rest.find("; ");
        std::string_view piece = rest.substr(0, end);
        if (piece.starts_with(kSessionPrefix)) return std::string(piece.substr(kSessionPrefix.size()));
        if (end == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(end + 2);
    }
}

Url API::serverOrigin(const Url& url) { return url.origin().value_or(url); }

// ---- refusals ----------------------------------------------------------

const OkResponse& API::requireConfirmed(const OkResponse& answer) {
    if (answer.ok == false) {
        auto text = errorMessage(answer);
        if (!text && answer.message && !answer.message->empty()) text = answer.message;
        if (!text && answer.reason && !answer.reason->empty()) text = answer.reason;
        throw APIError::http(200, text.value_or("The server refused this request."));
    }
    return answer;
}

}  // namespace qv
