#pragma once
// The server client: builds every request (address, common headers, session
// cookies, JSON body), sends it, refuses answers that belong to an older
// session, reads the answer into a record or turns it into `APIError`, and
// takes rotated session cookies into the Store. Nothing here retries and
// nothing here writes a log line.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/http/HttpTransport.h"
#include "core/json/Json.h"
#include "core/model/Envelope.h"
#include "core/model/Record.h"
#include "core/model/RecordDeclarations.h"
#include "core/model/User.h"
#include "core/net/ApiAnswers.h"
#include "core/url/Url.h"

namespace qv {

// EndpointRecords.h
struct AccessLogQuery;
struct ClearAccessLogResult;
struct RatesApplyResult;

namespace detail {
template <class T>
constexpr bool hasOkField() {
    if constexpr (Record<T>)
        return applyFields(T::fields, [](const auto&... f) { return ((f.key == "ok") || ...); });
    else
        return false;
}
}  // namespace detail

// Answers that carry nothing to read: an empty 2xx body (as some servers send
// for "204 No Content") reads as the empty object instead of failing. A record
// opts in with `static constexpr bool emptyBodyMeansSuccess = true;`. A record
// with an "ok" never does: a body that says nothing has not confirmed, and a
// refused or cut-off command must not read as sent.
template <class T>
inline constexpr bool kEmptyBodyMeansSuccess = requires {
    requires T::emptyBodyMeansSuccess;
}
&&!::qv::detail::hasOkField<T>();
template <>
inline constexpr bool kEmptyBodyMeansSuccess<EmptyObject> = true;

// The answer of sign-in and sign-up.
struct SignInAnswer {
    std::optional<bool> ok;
    std::optional<User> user;

    bool operator==(const SignInAnswer&) const = default;
    static constexpr std::string_view recordName = "SignInAnswer";
    static constexpr auto fields = FieldTable{
        field("ok", &SignInAnswer::ok),
        field("user", &SignInAnswer::user),
    };
};
QV_EXTERN_RECORD_CODEC(SignInAnswer)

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
    // notConfigured without a usable server address, `APIError` (status 0)
    // for a path with an empty segment, and the JSON writer's error for a
    // body it cannot write.
    static HttpRequest makeRequest(std::string_view path, std::string_view method,
                                   const std::optional<Json>& body = std::nullopt);
    template <class Body>
    requires(!std::is_same_v<std::decay_t<Body>, std::nullopt_t> &&
             !std::is_same_v<std::decay_t<Body>, std::optional<Json>> &&
             !std::is_same_v<std::decay_t<Body>, Json>) static HttpRequest
        makeRequest(std::string_view path, std::string_view method, const Body& body) {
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

    // ---- car list and latest values (API+Cars.cpp) ------------------------

    // GET "/api/app/summary"; caches the answer under "cache.summary".
    Summary fetchSummary() const;
    // GET "/api/app/latest/<vin>"; keeps the widget reading of the car.
    Latest fetchLatest(std::string_view vin) const;
    // GET "/api/app/battery/<vin>"; caches it and stamps "batteryFetchedAt.<vin>".
    BatteryHealth fetchBattery(std::string_view vin) const;
    // POST "/api/app/battery/<vin>" {"original_kwh", "original_range_mi"}; absent is 0.
    void setBatteryBaseline(std::string_view vin, std::optional<double> originalKwh,
                            std::optional<double> originalRangeMi) const;
    DrivingInfo fetchDriving(std::string_view vin) const;  // GET "/api/app/driving/<vin>"
    Extras fetchExtras(std::string_view vin) const;        // GET "/api/app/extras/<vin>"

    // Stores a record's JSON under "cache." + key in the shared suite; a
    // record that cannot be written is skipped silently.
    template <class T>
    static void writeCache(const T& value, std::string_view key) {
        std::string bytes;
        try {
            bytes = encode(value);
        } catch (const std::exception&) {
            return;  // e.g. text that is not UTF-8: the last good copy stays
        }
        writeCacheBytes(key, std::move(bytes));
    }
    static void writeSummaryCache(const Summary& summary, std::string_view key = "summary");
    static void writeLatestCache(const Latest& latest, std::string_view key);

    // ---- history (API+History.cpp) -------------------------------------------

    // Every row of a period, page after page while "nextOffset" grows. Times
    // are ms since 1970, sent without their fraction. Cancellation is checked
    // before each page; more than `kMaxPages` pages is an error.
    static constexpr int kMaxPages = 1000;
    std::vector<ChargeSession> fetchCharges(const std::optional<std::string>& vin, double from, double to) const;
    std::vector<Drive> fetchDrives(const std::optional<std::string>& vin, double from, double to) const;
    std::vector<AppEvent> fetchEvents(std::int64_t limit) const;
    std::vector<AppEvent> fetchEventsPage(std::int64_t limit, std::int64_t offset, double from) const;
    std::map<std::string, std::vector<SparkPoint>> fetchSpark(std::string_view vin,
                                                              const std::vector<std::string>& fields,
                                                              std::int64_t hours) const;

    // ---- field catalogue, field history, raw snapshot (API+Fields.cpp) -------

    // GET "/api/app/fields?vin=<vin>".
    FieldsCatalog fetchFieldCatalog(std::string_view vin) const;
    // GET "/api/app/history?vin&field&from&to&buckets[&res]": times in whole
    // ms since 1970; "res" only for a resolution above 0.
    struct FieldHistoryQuery {
        std::string vin;
        std::string field;
        double from = 0;
        double to = 0;
        std::int64_t buckets = 240;
        std::int64_t resolutionMs = 0;
    };
    HistoryResponse fetchFieldHistory(const FieldHistoryQuery& query) const;
    // GET "/api/app/latest/<vin>", keeping only the full snapshot and its time.
    LatestRaw fetchLatestRaw(std::string_view vin) const;

    // ---- account and administration (API+Admin.cpp) --------------------------

    WatchCode requestWatchCode() const;                        // POST "/api/app/watchcode" {}
    std::optional<double> fetchAccountDeletionStatus() const;  // "requested_at", if any
    // DELETE "/api/app/account-deletion" {"confirm":"DELETE"}; an answer that
    // does not confirm both "ok" and "deleted" is an error (502).
    void deleteAccount() const;
    std::vector<AdminUser> fetchUsers() const;                          // GET "/api/admin/users"
    ApiUsage fetchUsage() const;                                        // GET "/api/admin/usage"
    void deleteUser(std::int64_t id) const;                             // DELETE "/api/admin/users/<id>"
    void setDashboardCarShown(std::string_view vin, bool shown) const;  // POST "/api/admin/dashboard-cars"
    void grantAccess(std::string_view vin, std::int64_t userId, const std::string& level) const;
    void revokeAccess(std::string_view vin, std::int64_t userId) const;  // POST "/api/admin/access"

    // ---- automations and Anti Mold (API+Automations.cpp) ----------------------

    void saveAutomation(const Automation& automation) const;  // new or changed: the same path
    void deleteAutomation(std::int64_t id) const;
    void runAutomation(std::int64_t id) const;
    std::vector<AntiMoldStatus> fetchAntiMold() const;
    AntiMoldStatus updateAntiMold(std::string_view vin, const std::map<std::string, JSONValue>& settings) const;
    void startAntiMold(std::string_view vin) const;
    void stopAntiMold(std::string_view vin) const;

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
    // GET "/api/app/history?vin=…&field=…&from=…&to=…&buckets=…" (API+BucketedHistory.cpp):
    // one signal over a window, reduced by the server to at most `buckets` points.
    HistoryResponse fetchBucketedHistory(const std::string& vin, std::string_view field, double from, double to,
                                         std::int64_t buckets) const;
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

    // POSTs and reads R, and throws the answer's "ok": false as a refusal.
    template <class R, class Body>
    R postConfirmed(std::string_view path, const Body& body) const {
        auto answer = postReturning<WithEnvelope<R>>(path, body);
        requireConfirmed(answer.envelope);
        return std::move(answer.value);
    }
    // Sends a request whose answer only confirms; "ok": false is a refusal.
    void sendConfirmed(const HttpRequest& request) const { requireConfirmed(send<OkResponse>(request)); }

    // Sends a request whose answer is not a record (a picture's bytes) with
    // the guards and cookies of `send`; a body over `maxBodyBytes` fails in
    // transfer. Returns any 2xx answer as it came.
    HttpResponse sendForBytes(const HttpRequest& request, std::size_t maxBodyBytes) const;

    // The session an answer must still belong to: its generation and the
    // server in force when the request left.
    struct Snapshot {
        std::int64_t generation = 0;
        std::optional<Url> server;
    };
    static Snapshot takeSnapshot();

private:
    struct Answer {
        HttpResponse response;
        Snapshot snapshot;
        std::optional<std::string> requestSession;
    };

    static void writeCacheBytes(std::string_view key, std::string bytes);

    template <class Row, class Page>
    std::vector<Row> fetchAllPages(std::string_view path, const std::optional<std::string>& vin, double from, double to,
                                   std::optional<std::vector<Row>> Page::*rows) const;
    // Guards, transfer and status mapping: returns only for a 2xx answer that
    // still belongs to the session that asked; throws everything else.
    Answer exchange(const HttpRequest& request) const;
    static bool sessionUnchanged(const Snapshot& snapshot);
    static bool isBlank(std::string_view body);

    template <class T>
    static T readAnswer(const std::string& body) {
        if (isBlank(body)) {
            if constexpr (kEmptyBodyMeansSuccess<T>) return fromJson<T>(Json::object());
            throw DecodeError("the answer is empty");
        }
        return decode<T>(body);
    }

    SessionConfig session_;
};

}  // namespace qv
