// The calls that start, check and shape a session: the sign-in check, sign-in,
// sign-up, the password reset, the read-only demo and the server settings.

#include "core/net/SessionCalls.h"

#include <algorithm>
#include <cctype>

#include "core/model/Account.h"
#include "core/model/ServerSettings.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/SetCookie.h"
#include "core/store/Store.h"
#include "core/task/Cancellation.h"

namespace qv {
namespace {

constexpr std::chrono::milliseconds kDemoTimeout{60'000};

// Neither a bare name without a dot ("com", "localhost") nor an address can be
// the common parent of two hosts.
bool canBeParentDomain(std::string_view host) {
    if (host.find('.') == std::string_view::npos) return false;
    if (host.starts_with('[')) return false;  // IPv6
    return !std::all_of(host.begin(), host.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Signs in from a cleared session: an earlier member's cookie must not ride
// along, and the new session gets a cache namespace of its own.
void startFromClearedSession(const Url& server) {
    Store::setServerURL(server.text());
    Store::writeSessionCookie(std::nullopt);
    Store::bumpSessionGeneration();
    Store::cacheCookie(Store::kSessionCookie, std::nullopt);
}

// The "ts_session" value an answer sets; absent when it sets none (or an empty one).
std::optional<std::string> answeredSession(const HttpResponse& response) {
    auto url = Url::parse(response.url);
    if (!url) return std::nullopt;
    std::optional<std::string> found;
    for (const auto& cookie : parseSetCookies(response.headers, *url)) {
        if (cookie.name != Store::kSessionCookie) continue;
        found = (cookie.expired || cookie.value.empty()) ? std::nullopt : std::optional(cookie.value);
    }
    return found;
}

}  // namespace

bool demoHostsRelated(const Url& a, const Url& b) {
    if (!qv::hostsRelated(a, b)) return false;
    const std::string hostA = lowered(*a.host());
    const std::string hostB = lowered(*b.host());
    if (hostA == hostB) return true;
    return canBeParentDomain(hostA.size() < hostB.size() ? hostA : hostB);
}

AuthState fetchAuthState(const API& api) { return api.send<AuthState>(API::makeRequest("/api/auth", "GET")); }

std::optional<User> login(const API& api, const Url& server, const std::string& email, const std::string& password) {
    startFromClearedSession(server);
    const Json body{{"email", email}, {"password", password}};
    return api.postConfirmed<SignInAnswer>("/api/login", body).user;
}

std::optional<User> signUp(const API& api, const Url& server, const std::string& email, const std::string& password,
                           const std::string& name) {
    startFromClearedSession(server);
    const Json body{{"email", email}, {"password", password}, {"name", name}};
    return api.postConfirmed<SignInAnswer>("/api/signup", body).user;
}

void requestPasswordReset(const API& api, const Url& server, const std::string& email) {
    Store::setServerURL(server.text());
    // Any 2xx answer: whether the address has an account is not for us to learn.
    api.postReturning<OkResponse>("/api/reset/request", Json{{"email", email}});
}

std::optional<User> startDemoSession(const API& api, const Url& server) {
    const API::Snapshot snapshot = API::takeSnapshot();
    // A private transfer that hands redirects back: which host may give us a
    // session is decided here, not by the transport.
    SessionConfig demoSession = api.session();
    demoSession.followRedirects = false;

    Url current = server;
    auto target = current.resolve("/demo");
    if (!target || !target->isHttp()) throw APIError::notConfigured();
    const APIError noSession = APIError::http(302, "The demo didn't hand back a session.");

    for (bool firstAttempt = true;; firstAttempt = false) {
        HttpRequest request;
        request.url = target->text();
        request.timeout = kDemoTimeout;
        request.method = "GET";
        API::applyCommonHeaders(request);  // and no "Cookie": the demo never carries a session

        const HttpResponse response = performRequest(request, demoSession);
        if (response.status == 0) throw APIError::http(0, "The server didn't answer.");
        if (response.status != 200 && response.status != 302) {
            if (response.status == 503) throw APIError::http(503, "The demo isn't set up on this server yet.");
            throw APIError::http(response.status);
        }
        throwIfCancelled();
        if (Store::sessionGeneration() != snapshot.generation || API::takeSnapshot().server != snapshot.server)
            throw Cancelled();

        const auto before = Store::sessionCookie();
        const auto offered = answeredSession(response);
        if (offered && offered != before) {
            // The address first: a change of origin drops the cookies of the
            // old one, and must not drop the session just handed out.
            Store::setServerURL(API::serverOrigin(current).text());
            API::captureCookies(response, std::nullopt);
            if (!Store::sessionCookie()) throw noSession;  // the store refused it
            return fetchAuthState(api).user;
        }

        const auto location = response.header("Location");
        if (!firstAttempt || response.status != 302 || !location) throw noSession;
        auto next = current.resolve(*location);
        if (!next) throw noSession;
        // Over https, or the scheme we already use; and only to a related host.
        const bool schemeAccepted = next->scheme() == "https" || next->scheme() == current.scheme();
        if (!schemeAccepted || !next->isHttp() || !demoHostsRelated(*next, current)) throw noSession;
        current = *next;
        target = current.resolve("/demo");
        if (!target) throw APIError::notConfigured();
    }
}

ServerSettings fetchSettings(const API& api) {
    return api.send<ServerSettings>(API::makeRequest("/api/app/settings", "GET"));
}

ServerSettings saveSettings(const API& api, const std::map<std::string, JSONValue>& patch) {
    Json body = Json::object();
    for (const auto& [key, value] : patch) body[key] = value.toJson();
    return api.postConfirmed<ServerSettings>("/api/app/settings", body);
}

Json logoutBody(const std::optional<std::string>& apnsToken) {
    Json body = Json::object();
    if (apnsToken) body["apns_token"] = *apnsToken;
    return body;
}

}  // namespace qv
