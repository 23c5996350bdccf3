#pragma once
// The server client: builds every request (address, common headers, session
// cookies, JSON body), sends it, refuses answers that belong to an older
// session, reads the answer into a record or turns it into `APIError`, and
// takes rotated session cookies into the Store. Nothing here retries and
// nothing here writes a log line.

#include "core/json/Json.h"
#include "core/model/Access.h"
#include "core/model/AccessLog.h"
#include "core/model/Account.h"
#include "core/model/CarRemoval.h"
#include "core/model/ChargingHistory.h"
#include "core/model/Dashboard.h"
#include "core/model/Drain.h"
#include "core/model/Event.h"
#include "core/model/Feed.h"
#include "core/model/PushDevices.h"
#include "core/model/Telemetry.h"
#include "core/model/TeslaAccounts.h"
#include "core/model/Tunnel.h"
#include "core/model/User.h"
#include "core/model/Envelope.h"
#include "core/model/Record.h"
#include "core/net/EndpointRecords.h"
#include "core/net/HttpTransport.h"
#include "core/net/Url.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qv {

// Answers that only confirm success: an empty 2xx body (as some servers send
// for "204 No Content") reads as the empty object instead of failing. A record
// opts in with `static constexpr bool emptyBodyMeansSuccess = true;`.
template <class T>
inline constexpr bool kEmptyBodyMeansSuccess = requires { requires T::emptyBodyMeansSuccess; };
template <>
inline constexpr bool kEmptyBodyMeansSuccess<OkResponse> = true;
template <>
inline constexpr bool kEmptyBodyMeansSuccess<EmptyObject> = true;

// The answer of sign-in and sign-up.
struct SignInAnswer {
    std::optional<bool> ok;
    std::optional<User> user;

    bool operator==(const SignInAnswer&) const = default;
    static constexpr std::string_view recordName = "SignInAnswer";
    static constexpr auto fields = std::tuple{
        field("ok", &SignInAnswer::ok),
        field("user", &SignInAnswer::user),
    };
};

class API {
public:
    explicit API(SessionConfig session = SessionConfig::main()) : session_(std::move(session)) {}
    static API main() { return API(SessionConfig::main()); }
    // For callers that would rather give up than wait.
    static API quick() { return API(SessionConfig::quick()); }
    const SessionConfig& session() const { return session_; }

    // ---- building ------------------------------------------------------

    // `path` is server-relative ("/api/auth", "/api/app/events?limit=25"); the
    // caller has encoded whatever data it put in. Throws `APIError`
    // notConfigured without a usable server address, and the JSON writer's
    // error for a body it cannot write.
    static HttpRequest makeRequest(std::string_view path, std::string_view method,
                                   const std::optional<Json>& body = std::nullopt);
    template <class Body>
        requires(!std::is_same_v<std::decay_t<Body>, std::nullopt_t> &&
                 !std::is_same_v<std::decay_t<Body>, std::optional<Json>> && !std::is_same_v<std::decay_t<Body>, Json>)
    static HttpRequest makeRequest(std::string_view path, std::string_view method, const Body& body) {
        return makeRequest(path, method, std::optional<Json>(toJson(body)));
    }

    // The headers every request carries, for callers that build their own.
    static void applyCommonHeaders(HttpRequest& request);

    // ---- sending -------------------------------------------------------

    // Sends a request made by `makeRequest` and reads the 2xx answer as T.
    // `onSuccess` runs before the return, only while the session that asked
    // is still the signed-in one. Throws `Cancelled` (the answer belongs to
    // another session, or the task was cancelled), `TransportError`,
    // `DecodeError` (a 2xx body that does not read as T) or `APIError`.
    template <class T>
    T send(const HttpRequest& request, const std::function<void(const T&)>& onSuccess = {}) const {
        const Answer answer = exchange(request);
        T value = readAnswer<T>(answer.response.body);
        captureCookies(answer.response, answer.requestSession);
        if (onSuccess && sessionUnchanged(answer.snapshot)) onSuccess(value);
        return value;
    }

    // POSTs a JSON body to a server path and reads the answer as R. Nothing
    // beyond `makeRequest` and `send`: no hook, no cache, no retry.
    template <class R, class Body>
    R postReturning(std::string_view path, const Body& body) const {
        return send<R>(makeRequest(path, "POST", body));
    }

    // For actions whose answer only confirms: a 2xx answer that says
    // {"ok": false} is a refusal, thrown as `APIError` with the server's text
    // ("The server refused this request." without one), never a success.
    static const OkResponse& requireConfirmed(const OkResponse& answer);
    template <class Body>
    OkResponse postAction(std::string_view path, const Body& body) const {
        OkResponse answer = postReturning<OkResponse>(path, body);
        requireConfirmed(answer);
        return answer;
    }

    // Takes "ts_session" and "ts_back" from an answer into the Store.
    // `expectedSession`: the session cookie the request carried.
    static void captureCookies(const HttpResponse& response, const std::optional<std::string>& expectedSession);

    // The text of a server error body; absent without an `error` code.
    static std::optional<std::string> errorMessage(const std::optional<OkResponse>& body);

    // The session cookie a request carries in its "Cookie" header.
    static std::optional<std::string> requestSessionCookie(const HttpRequest& request);

    // Scheme, host and port of an address; the address itself when it has no host.
    static Url serverOrigin(const Url& url);
    static bool hostsRelated(const Url& a, const Url& b) { return qv::hostsRelated(a, b); }

    // ---- session endpoints ---------------------------------------------

    // GET "/api/auth": whether the stored cookies still form a session.
    AuthState fetchAuthState() const;
    // Stores the address, starts from a cleared session and signs in; returns
    // the answer's "user" (absent when it has none).
    std::optional<User> login(const Url& server, const std::string& email, const std::string& password) const;
    // GET "/api/app/summary".
    Summary fetchSummary() const;

    // ---- administration and settings endpoints ---------------------------
    // One request each (the charging history: one per page); they throw what
    // `makeRequest` and `send` throw. Actions whose answer only confirms throw
    // `APIError` with the server's text when it says {"ok": false}; answers
    // with a record of their own are returned as read, refusals included.

    // People, impersonation and share links (API+People.cpp).
    void addUser(const std::string& email, const std::string& name, const std::string& role,
                 const std::string& password) const;
    void updateUser(std::int64_t id, const std::optional<std::string>& role,
                    const std::optional<std::string>& password) const;
    void startImpersonating(std::int64_t userId) const;
    void stopImpersonating() const;
    AccessResponse fetchAccess() const;
    void deleteShareLink(const std::string& token) const;

    // Tesla accounts (API+Tesla.cpp).
    TeslaAccountsFull fetchTeslaAccounts() const;
    void addTeslaAccount(const std::string& label) const;
    void updateTeslaAccount(std::int64_t id, const std::string& clientId, const std::string& clientSecret,
                            const std::string& region, const std::string& label) const;
    TeslaConnectResult connectTeslaAccount() const;
    void setTeslaDomain(const std::optional<std::string>& domain, const std::optional<std::string>& redirectMode) const;
    TeslaRegisterResult registerTeslaPartner() const;
    TeslaCheckResult checkTeslaSetup() const;
    CarRemovalResult removeTeslaAccount(std::int64_t id, bool deleteHistory) const;
    CarRemovalResult removeVehicle(const std::string& vin, bool deleteHistory) const;

    // Tunnel (API+Tunnel.cpp). `action`: "start", "stop" or "restart".
    TunnelStatus fetchTunnelStatus() const;
    TunnelStatus tunnelCommand(const std::string& action) const;
    TunnelOpResult downloadTunnelClient() const;
    TunnelLoginResult startTunnelLogin() const;
    TunnelStatus cancelTunnelLogin() const;
    TunnelOpResult setupTunnel(const std::string& hostname, const std::string& name) const;
    TunnelStatus setTunnelMode(const std::optional<std::string>& mode, std::optional<bool> autostart) const;

    // Telemetry (API+Telemetry.cpp). `remote`: also ask Tesla for each car's
    // streaming configuration, one billable call per car.
    TelemetryStatus fetchTelemetryStatus(bool remote) const;
    TelemetryOpResult enableTelemetry(const std::string& vin) const;
    TelemetryOpResult disableTelemetry(const std::string& vin) const;
    TelemetryReceiver setTelemetryReceiver(std::optional<bool> enabled, std::optional<std::int64_t> port,
                                           const std::optional<std::string>& hostname,
                                           std::optional<std::int64_t> publicPort) const;

    // Access log and stored history (API+AccessLog.cpp).
    using AccessLogQuery = qv::AccessLogQuery;
    using ClearAccessLogResult = qv::ClearAccessLogResult;
    AccessLogPage fetchAccessLog(const AccessLogQuery& query) const;
    ClearAccessLogResult clearAccessLog(const std::string& keep) const;
    StorageReport fetchStorage() const;
    // `keep` absent deletes all of the cars' history.
    ClearHistoryResult clearHistory(const std::optional<std::string>& keep, const std::vector<std::string>& vins) const;

    // Period reports (API+Reports.cpp). Bounds are milliseconds since 1970.
    // Every page of the period, in order, with the first page's totals.
    ChargingFull fetchChargingFull(double from, double to, const std::optional<std::string>& vin) const;
    StateHistoryResponse fetchStateHistory(const std::string& vin, double from, double to) const;
    DrainReport fetchDrain(const std::string& vin, double from, double to) const;
    std::vector<AppEvent> fetchEventsFiltered(std::int64_t limit, const std::optional<std::string>& vin,
                                              const std::vector<std::string>& kinds) const;

    // Places and address search (API+Places.cpp).
    std::vector<GeocodeResult> geocode(const std::string& query) const;
    std::vector<Place> fetchPlaces() const;
    // `id` absent saves a new place.
    void savePlace(std::optional<std::int64_t> id, const std::string& name, double lat, double lon, double radius,
                   const std::optional<std::string>& address) const;
    void deletePlace(std::int64_t id) const;

    // Push devices, test mail, rates and dashboard layout (API+Push.cpp).
    using RatesApplyResult = qv::RatesApplyResult;
    PushRegisterResponse registerPush(const std::string& token, const std::string& env, const std::string& name) const;
    void unregisterPush(const std::string& token) const;
    PushDevicesResponse fetchPushDevices() const;
    PushDevicesResponse removePushDevice(const std::string& kind, const std::string& id) const;
    PushTestResponse sendTestPush() const;
    void sendTestMail(const std::string& to) const;
    RatesApplyResult applyRates() const;
    DashboardLayout saveDashboardLayout(const std::vector<std::string>& order,
                                        const std::vector<std::string>& hidden) const;

private:
    struct Snapshot {
        std::int64_t generation = 0;
        std::optional<Url> server;
    };
    struct Answer {
        HttpResponse response;
        Snapshot snapshot;
        std::optional<std::string> requestSession;
    };

    static Snapshot takeSnapshot();
    // Guards, transfer and status mapping: returns only for a 2xx answer that
    // still belongs to the session that asked; throws everything else.
    Answer exchange(const HttpRequest& request) const;
    static bool sessionUnchanged(const Snapshot& snapshot);
    static bool isBlank(std::string_view body);

    template <class T>
    static T readAnswer(const std::string& body) {
        if constexpr (kEmptyBodyMeansSuccess<T>) {
            if (isBlank(body)) return fromJson<T>(Json::object());
        }
        return decode<T>(body);
    }

    SessionConfig session_;
};

}  // namespace qv
