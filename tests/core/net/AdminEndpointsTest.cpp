// The administration and settings endpoints against a real quorvel-devserver:
// what each request looks like when it arrives, how data is escaped, which
// answers are refusals, and how the answers are read.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <span>

#include "core/model/Access.h"
#include "core/model/AccessLog.h"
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
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/AccessLogCalls.h"
#include "core/net/AttendedFlag.h"
#include "core/net/EndpointRecords.h"
#include "core/net/PeopleCalls.h"
#include "core/net/PlaceCalls.h"
#include "core/net/PushCalls.h"
#include "core/net/PushToken.h"
#include "core/net/ReportCalls.h"
#include "core/net/SessionCalls.h"
#include "core/net/TelemetryCalls.h"
#include "core/net/TeslaCalls.h"
#include "core/net/TunnelCalls.h"
#include "core/store/Store.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace {

constexpr const char* kNova = "5YJ3E7EB2NF000001";
constexpr const char* kComet = "7SAYGDEE9PF000002";

using Call = std::function<void(const API&)>;

// One operation and the request the server must receive for it.
struct SentCase {
    const char* name;
    Call call;
    const char* method;
    const char* target;               // path and query as sent
    std::optional<const char*> body;  // absent: no body and no Content-Type
};

class AdminEndpointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AttendedFlag::shared().setAttended(true);
        auto user = login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password());
        ASSERT_TRUE(user);
        server_.clearRequests();
    }
    void TearDown() override {
        AttendedFlag::shared().setAttended(false);
        closePooledConnections();  // the server's stop waits for open connections
    }

    // The one request the server received since the last look.
    Json onlyRequest() {
        Json all = server_.requests();
        server_.clearRequests();
        EXPECT_EQ(all.size(), 1u) << all.dump();
        return all.empty() ? Json::object() : all.back();
    }
    static std::optional<std::string> header(const Json& entry, const std::string& name) {
        auto found = entry["headers"].find(name);
        if (found == entry["headers"].end()) return std::nullopt;
        return found->get<std::string>();
    }
    // An answer of 200 with this body for the next request to `path`.
    void answerOnce(const std::string& path, const Json& body) {
        server_.fault({{"path", path}, {"mode", "status"}, {"status", 200}, {"body", body.dump()}, {"count", 1}});
    }

    // Runs each operation and compares what the server received.
    void expectSent(std::span<const SentCase> cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_NO_THROW(c.call(api_));
            const Json seen = onlyRequest();
            EXPECT_EQ(seen["method"], c.method);
            EXPECT_EQ(seen["target"], c.target);
            EXPECT_EQ(seen["body"], c.body.value_or(""));
            EXPECT_EQ(header(seen, "Content-Type"),
                      c.body ? std::optional<std::string>("application/json") : std::nullopt);
            EXPECT_TRUE(header(seen, "Cookie").value_or("").starts_with("ts_session="));
        }
    }

    API api_ = API::main();
    test::TestHome home_;
    test::DevServer server_;
};

// ---- what the server receives ------------------------------------------------

TEST_F(AdminEndpointsTest, AdministrationOperationsSendTheirMethodPathQueryAndBody) {
    const SentCase cases[] = {
        // people, impersonation and share links
        {"addUser", [](const API& a) { addUser(a, "kim@example.com", "Kim Lee", "member", "s3cret pass"); }, "POST",
         "/api/admin/users",
         R"({"email":"kim@example.com","name":"Kim Lee","role":"member","password":"s3cret pass"})"},
        {"updateUser role", [](const API& a) { updateUser(a, 2, "admin", std::nullopt); }, "POST", "/api/admin/users/2",
         R"({"role":"admin"})"},
        {"updateUser both", [](const API& a) { updateUser(a, 3, "member", "n3w"); }, "POST", "/api/admin/users/3",
         R"({"role":"member","password":"n3w"})"},
        {"updateUser neither", [](const API& a) { updateUser(a, 2, std::nullopt, std::nullopt); }, "POST",
         "/api/admin/users/2", "{}"},
        {"startImpersonating", [](const API& a) { startImpersonating(a, 2); }, "POST", "/api/admin/impersonate",
         R"({"user_id":2})"},
        {"stopImpersonating", [](const API& a) { stopImpersonating(a); }, "POST", "/api/app/impersonate/stop",
         std::nullopt},
        {"fetchAccess", [](const API& a) { fetchAccess(a); }, "GET", "/api/admin/access", std::nullopt},
        {"deleteShareLink", [](const API& a) { deleteShareLink(a, "k2Vq8xTz"); }, "POST", "/api/admin/share",
         R"({"token":"k2Vq8xTz","delete":true})"},
        // Tesla accounts
        {"fetchTeslaAccounts", [](const API& a) { fetchTeslaAccounts(a); }, "GET", "/api/tesla/accounts", std::nullopt},
        {"addTeslaAccount", [](const API& a) { addTeslaAccount(a, "Family"); }, "POST", "/api/tesla/accounts",
         R"({"label":"Family"})"},
        {"updateTeslaAccount", [](const API& a) { updateTeslaAccount(a, 3, "c7a1f2e0", "ta-secret", "eu", "Family"); },
         "POST", "/api/tesla/accounts/3",
         R"({"client_id":"c7a1f2e0","client_secret":"ta-secret","region":"eu","label":"Family"})"},
        // No secret typed: the stored one stays, so the key is left out.
        {"updateTeslaAccount keeps secret",
         [](const API& a) { updateTeslaAccount(a, 3, "c7a1f2e0", std::nullopt, "na", "Family"); }, "POST",
         "/api/tesla/accounts/3", R"({"client_id":"c7a1f2e0","region":"na","label":"Family"})"},
        {"refreshCarFleetStatus", [](const API& a) { refreshCarFleetStatus(a, kComet); }, "POST",
         "/api/app/extras/refresh", R"({"vin":"7SAYGDEE9PF000002","kinds":["fleet_status"]})"},
        {"connectTeslaAccount", [](const API& a) { connectTeslaAccount(a); }, "POST", "/api/tesla/connect", "{}"},
        {"setTeslaDomain domain", [](const API& a) { setTeslaDomain(a, "cars.example.com", std::nullopt); }, "POST",
         "/api/tesla/domain", R"({"domain":"cars.example.com"})"},
        {"setTeslaDomain mode", [](const API& a) { setTeslaDomain(a, std::nullopt, "proxy"); }, "POST",
         "/api/tesla/domain", R"({"redirect_mode":"proxy"})"},
        {"setTeslaDomain neither", [](const API& a) { setTeslaDomain(a, std::nullopt, std::nullopt); }, "POST",
         "/api/tesla/domain", "{}"},
        {"registerTeslaPartner", [](const API& a) { registerTeslaPartner(a); }, "POST", "/api/tesla/register",
         std::nullopt},
        {"checkTeslaSetup", [](const API& a) { checkTeslaSetup(a); }, "POST", "/api/tesla/check", std::nullopt},
        {"removeTeslaAccount", [](const API& a) { removeTeslaAccount(a, 7, true); }, "DELETE", "/api/tesla/accounts/7",
         R"({"delete_history":true})"},
        {"removeVehicle", [](const API& a) { removeVehicle(a, kComet, false); }, "DELETE",
         "/api/app/vehicles/7SAYGDEE9PF000002", R"({"delete_history":false})"},
        // tunnel
        {"fetchTunnelStatus", [](const API& a) { fetchTunnelStatus(a); }, "GET", "/api/tunnel/status", std::nullopt},
        {"tunnelCommand", [](const API& a) { tunnelCommand(a, "restart"); }, "POST", "/api/tunnel/restart",
         std::nullopt},
        {"downloadTunnelClient", [](const API& a) { downloadTunnelClient(a); }, "POST", "/api/tunnel/download",
         std::nullopt},
        {"startTunnelLogin", [](const API& a) { startTunnelLogin(a); }, "POST", "/api/tunnel/login", std::nullopt},
        {"cancelTunnelLogin", [](const API& a) { cancelTunnelLogin(a); }, "POST", "/api/tunnel/login/cancel",
         std::nullopt},
        {"setupTunnel", [](const API& a) { setupTunnel(a, "cars.example.com", "quorvel-home"); }, "POST",
         "/api/tunnel/setup", R"({"hostname":"cars.example.com","name":"quorvel-home"})"},
        {"setTunnelMode autostart", [](const API& a) { setTunnelMode(a, std::nullopt, false); }, "POST",
         "/api/tunnel/mode", R"({"autostart":false})"},
        {"setTunnelMode mode", [](const API& a) { setTunnelMode(a, "named", std::nullopt); }, "POST",
         "/api/tunnel/mode", R"({"mode":"named"})"},
        // telemetry
        {"fetchTelemetryStatus", [](const API& a) { fetchTelemetryStatus(a, false); }, "GET",
         "/api/app/telemetry/status", std::nullopt},
        {"fetchTelemetryStatus remote", [](const API& a) { fetchTelemetryStatus(a, true); }, "GET",
         "/api/app/telemetry/status?remote=1", std::nullopt},
        {"enableTelemetry", [](const API& a) { enableTelemetry(a, kNova); }, "POST", "/api/app/telemetry/enable",
         R"({"vin":"5YJ3E7EB2NF000001"})"},
        {"disableTelemetry", [](const API& a) { disableTelemetry(a, kNova); }, "POST", "/api/app/telemetry/disable",
         R"({"vin":"5YJ3E7EB2NF000001"})"},
        {"setTelemetryReceiver switch",
         [](const API& a) { setTelemetryReceiver(a, true, std::nullopt, std::nullopt, std::nullopt); }, "POST",
         "/api/app/telemetry/receiver", R"({"enabled":true})"},
        {"setTelemetryReceiver address",
         [](const API& a) { setTelemetryReceiver(a, std::nullopt, std::nullopt, "telemetry.example.com", 443); },
         "POST", "/api/app/telemetry/receiver", R"({"hostname":"telemetry.example.com","public_port":443})"},
        {"setTelemetryReceiver all", [](const API& a) { setTelemetryReceiver(a, false, 4443, "t.example.com", 443); },
         "POST", "/api/app/telemetry/receiver",
         R"({"enabled":false,"port":4443,"hostname":"t.example.com","public_port":443})"},
    };
    expectSent(cases);
}

TEST_F(AdminEndpointsTest, ReportAndSettingsOperationsSendTheirMethodPathQueryAndBody) {
    AccessLogQuery fifty;
    fifty.limit = 50;
    const SentCase cases[] = {
        // access log and stored history
        {"fetchAccessLog", [fifty](const API& a) { fetchAccessLog(a, fifty); }, "GET", "/api/admin/access-log?limit=50",
         std::nullopt},
        {"clearAccessLog", [](const API& a) { clearAccessLog(a, "month"); }, "POST", "/api/admin/access-log/clear",
         R"({"keep":"month"})"},
        {"fetchStorage", [](const API& a) { fetchStorage(a); }, "GET", "/api/app/storage", std::nullopt},
        {"clearHistory all", [](const API& a) { clearHistory(a, std::nullopt, {kNova}); }, "POST",
         "/api/app/clear_history", R"({"vins":["5YJ3E7EB2NF000001"]})"},
        {"clearHistory keep", [](const API& a) { clearHistory(a, "year", {}); }, "POST", "/api/app/clear_history",
         R"({"keep":"year","vins":[]})"},
        // period reports: bounds lose their fraction toward zero
        {"fetchStateHistory", [](const API& a) { fetchStateHistory(a, kNova, 999.7, 1797331200000.9); }, "GET",
         "/api/app/state_history?vin=5YJ3E7EB2NF000001&from=999&to=1797331200000", std::nullopt},
        {"fetchDrain", [](const API& a) { fetchDrain(a, kNova, -0.5, 2000); }, "GET",
         "/api/app/drain?vin=5YJ3E7EB2NF000001&from=0&to=2000", std::nullopt},
        {"fetchEventsFiltered plain", [](const API& a) { fetchEventsFiltered(a, 150, std::nullopt, {}); }, "GET",
         "/api/app/events?limit=150", std::nullopt},
        {"fetchEventsFiltered kinds",
         [](const API& a) {
             fetchEventsFiltered(a, 150, std::nullopt, {"app", "connectivity", "error"});
         },
         "GET", "/api/app/events?limit=150&kinds=app,connectivity,error", std::nullopt},
        {"fetchEventsFiltered car and kinds", [](const API& a) { fetchEventsFiltered(a, 200, kNova, {"alert"}); },
         "GET", "/api/app/events?limit=200&vin=5YJ3E7EB2NF000001&kinds=alert", std::nullopt},
        // places
        {"geocode", [](const API& a) { geocode(a, "Berlin"); }, "GET", "/api/app/geocode?q=Berlin", std::nullopt},
        {"geocode empty", [](const API& a) { geocode(a, ""); }, "GET", "/api/app/geocode?q=", std::nullopt},
        {"fetchPlaces", [](const API& a) { fetchPlaces(a); }, "GET", "/api/app/places", std::nullopt},
        {"savePlace new", [](const API& a) { savePlace(a, std::nullopt, "Home", 52.5218, 13.3862, 120, std::nullopt); },
         "POST", "/api/app/places", R"({"name":"Home","lat":52.5218,"lon":13.3862,"radius":120.0})"},
        {"savePlace id 0", [](const API& a) { savePlace(a, 0, "Office", 52.5, 13.25, 80.5, "Friedrichstraße 68"); },
         "POST", "/api/app/places",
         R"({"id":0,"name":"Office","lat":52.5,"lon":13.25,"radius":80.5,"address":"Friedrichstraße 68"})"},
        {"deletePlace", [](const API& a) { deletePlace(a, 12); }, "POST", "/api/app/places",
         R"({"delete":true,"id":12})"},
        // push devices, test mail, rates and layout
        {"registerPush", [](const API& a) { registerPush(a, "0a1bff", "sandbox", "Alex's desktop"); }, "POST",
         "/api/app/push/apns", R"({"token":"0a1bff","platform":"macos","env":"sandbox","name":"Alex's desktop"})"},
        {"unregisterPush", [](const API& a) { unregisterPush(a, "0a1bff"); }, "POST", "/api/app/push/apns/unregister",
         R"({"token":"0a1bff"})"},
        {"fetchPushDevices", [](const API& a) { fetchPushDevices(a); }, "GET", "/api/app/push/devices", std::nullopt},
        {"removePushDevice", [](const API& a) { removePushDevice(a, "web", "wp-5d41402abc4b2a76"); }, "POST",
         "/api/app/push/devices/remove", R"({"kind":"web","id":"wp-5d41402abc4b2a76"})"},
        {"sendTestPush", [](const API& a) { sendTestPush(a); }, "POST", "/api/app/push/test", "{}"},
        {"sendTestMail", [](const API& a) { sendTestMail(a, "alex@example.com"); }, "POST", "/api/admin/mail/test",
         R"({"to":"alex@example.com"})"},
        {"applyRates", [](const API& a) { applyRates(a); }, "POST", "/api/app/rates/apply", "{}"},
        {"saveDashboardLayout empty", [](const API& a) { saveDashboardLayout(a, {}, {}); }, "POST", "/api/app/layout",
         R"({"order":[],"hidden":[]})"},
        {"saveDashboardLayout",
         [](const API& a) {
             saveDashboardLayout(a, {"battery", "driving"}, {"weather"});
         },
         "POST", "/api/app/layout", R"({"order":["battery","driving"],"hidden":["weather"]})"},
    };
    expectSent(cases);
}

TEST_F(AdminEndpointsTest, ChargingHistoryIsReadPageByPage) {
    // The sample server answers three sessions a page.
    const auto full = fetchChargingFull(api_, 1797000000000.5, 1797400000000, std::nullopt);
    const Json seen = server_.requests();
    ASSERT_GE(seen.size(), 1u);
    for (std::size_t page = 0; page < seen.size(); ++page) {
        EXPECT_EQ(seen[page]["target"],
                  "/api/app/charging?from=1797000000000&to=1797400000000&offset=" + std::to_string(page * 3));
    }
    ASSERT_TRUE(full.sessions);
    EXPECT_FALSE(full.sessions->empty());
    EXPECT_LE(full.sessions->size(), seen.size() * 3);
    EXPECT_FALSE(full.nextOffset);
    EXPECT_TRUE(full.totals);
    server_.clearRequests();

    // With a car, its VIN comes before the offset.
    fetchChargingFull(api_, 0, 1, std::string(kNova));
    EXPECT_EQ(server_.requests().at(0)["target"], "/api/app/charging?from=0&to=1&vin=5YJ3E7EB2NF000001&offset=0");
    server_.clearRequests();

    // A next offset that does not grow ends the paging instead of asking again.
    answerOnce("/api/app/charging", {{"sessions", Json::array()}, {"nextOffset", 0}});
    const auto stuck = fetchChargingFull(api_, 0, 1, std::nullopt);
    EXPECT_EQ(server_.requests().size(), 1u);
    EXPECT_EQ(stuck.sessions, std::vector<ChargeSessionFull>{});
    EXPECT_FALSE(stuck.nextOffset);
}

// ---- escaping ----------------------------------------------------------------

TEST_F(AdminEndpointsTest, FreeTextCannotBreakTheQuery) {
    struct Case {
        const char* typed;
        const char* sent;
    };
    const Case cases[] = {
        {"Main St & 5th+Ave = home", "Main%20St%20%26%205th%2BAve%20%3D%20home"},
        {"#2 Straße", "%232%20Stra%C3%9Fe"},
        {" padded ", "%20padded%20"},  // not trimmed
        {"a/b:c@d", "a/b:c@d"},        // harmless inside a value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        geocode(api_, c.typed);
        EXPECT_EQ(onlyRequest()["target"], std::string("/api/app/geocode?q=") + c.sent);

        AccessLogQuery query;
        query.q = c.typed;
        query.platform = c.typed;
        fetchAccessLog(api_, query);
        EXPECT_EQ(onlyRequest()["target"],
                  std::string("/api/admin/access-log?limit=100&q=") + c.sent + "&platform=" + c.sent);
    }
}

TEST_F(AdminEndpointsTest, DataInAPathStaysOneSegment) {
    // The local server knows no such action: the request reaches it as one
    // segment and is refused there, never as another endpoint.
    const std::pair<const char*, const char*> cases[] = {
        {"login/cancel", "/api/tunnel/login%2Fcancel"},
        {"..", "/api/tunnel/%2E%2E"},
        {"status?x=1", "/api/tunnel/status%3Fx%3D1"},
        {"start#", "/api/tunnel/start%23"},
    };
    for (const auto& [action, target] : cases) {
        SCOPED_TRACE(action);
        try {
            tunnelCommand(api_, action);
            ADD_FAILURE() << "accepted";
        } catch (const APIError& error) {
            EXPECT_EQ(error.status(), 404);
        }
        EXPECT_EQ(onlyRequest()["target"], target);
    }
}

TEST_F(AdminEndpointsTest, CarIdentifiersAreCheckedBeforeAnythingIsSent) {
    const Call calls[] = {
        [](const API& a) { removeVehicle(a, "../tesla/accounts/1", true); },
        [](const API& a) { fetchDrain(a, "5YJ3E7EB2NF000001&vin=x", 0, 1); },
        [](const API& a) { fetchStateHistory(a, "", 0, 1); },
        [](const API& a) { fetchEventsFiltered(a, 10, std::string("5yj3e7eb2nf000001"), {}); },
        [](const API& a) { fetchChargingFull(a, 0, 1, std::string("#")); },
    };
    for (const auto& call : calls) {
        try {
            call(api_);
            ADD_FAILURE() << "accepted";
        } catch (const APIError& error) {
            EXPECT_EQ(error.status(), 0);
            EXPECT_EQ(error.errorDescription(), "Not a valid car identifier.");
        }
    }
    EXPECT_EQ(server_.requests().size(), 0u);
}

// ---- the access log filter ---------------------------------------------------

TEST_F(AdminEndpointsTest, AccessLogFilterBecomesQueryItemsInOrder) {
    auto make = [](auto fill) {
        AccessLogQuery query;
        fill(query);
        return query;
    };
    const std::pair<AccessLogQuery, const char*> cases[] = {
        {make([](AccessLogQuery& q) { q.limit = 50; }), "limit=50"},
        {make([](AccessLogQuery& q) {
             q.from = 123.9;
             q.to = 1797331200000.0;
         }),
         "limit=100&from=123&to=1797331200000"},
        // Every item, in the server's order; empty texts are left out.
        {make([](AccessLogQuery& q) {
             q.before = 991202;
             q.platform = "macos";
             q.status = "404";
             q.country = "DE";
             q.q = "/api/app";
             q.to = -1.5;
             q.from = -2.5;
         }),
         "limit=100&from=-2&to=-1&q=/api/app&country=DE&status=404&platform=macos&before=991202"},
        {make([](AccessLogQuery& q) { q.ip = "2001:db8::1"; }), "limit=100&ip=2001:db8::1"},
    };
    for (const auto& [query, items] : cases) {
        SCOPED_TRACE(items);
        const auto page = fetchAccessLog(api_, query);
        EXPECT_TRUE(page.more.has_value());  // an answer of the server's, read
        EXPECT_EQ(onlyRequest()["target"], std::string("/api/admin/access-log?") + items);
    }

    // Bounds that cannot be whole milliseconds are refused before sending.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 1e19}) {
        AccessLogQuery query;
        query.to = bad;
        EXPECT_THROW(fetchAccessLog(api_, query), APIError) << bad;
        EXPECT_THROW(fetchDrain(api_, kNova, bad, 0), APIError) << bad;
    }
    EXPECT_EQ(server_.requests().size(), 0u);
}

// ---- refusals ------------------------------------------------------------------

TEST_F(AdminEndpointsTest, ActionsThatOnlyConfirmTreatOkFalseAsARefusal) {
    struct Case {
        const char* path;
        Call call;
    };
    const Case cases[] = {
        {"/api/admin/users", [](const API& a) { addUser(a, "e@example.com", "E", "member", "pw"); }},
        {"/api/admin/users/5", [](const API& a) { updateUser(a, 5, "admin", std::nullopt); }},
        {"/api/admin/impersonate", [](const API& a) { startImpersonating(a, 5); }},
        {"/api/app/impersonate/stop", [](const API& a) { stopImpersonating(a); }},
        {"/api/admin/share", [](const API& a) { deleteShareLink(a, "k2Vq8xTz"); }},
        {"/api/tesla/accounts", [](const API& a) { addTeslaAccount(a, "Family"); }},
        {"/api/tesla/accounts/3", [](const API& a) { updateTeslaAccount(a, 3, "id", "secret", "eu", "Family"); }},
        {"/api/tesla/domain", [](const API& a) { setTeslaDomain(a, "cars.example.com", std::nullopt); }},
        {"/api/app/places", [](const API& a) { savePlace(a, std::nullopt, "Home", 1, 2, 3, std::nullopt); }},
        {"/api/app/places", [](const API& a) { deletePlace(a, 12); }},
        {"/api/app/push/apns/unregister", [](const API& a) { unregisterPush(a, "0a1bff"); }},
        {"/api/admin/mail/test", [](const API& a) { sendTestMail(a, "alex@example.com"); }},
        {"/api/app/push/devices/remove", [](const API& a) { removePushDevice(a, "web", "wp-5d41402abc4b2a76"); }},
        {"/api/app/push/test", [](const API& a) { sendTestPush(a); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        answerOnce(c.path,
                   {{"ok", false}, {"error", "smtp_unreachable"}, {"message", "The mail server did not answer."}});
        try {
            c.call(api_);
            ADD_FAILURE() << "a refusal counted as success";
        } catch (const APIError& error) {
            EXPECT_EQ(error.errorDescription(), "The mail server did not answer.");
        }
        // Without a text of its own the refusal still says so.
        answerOnce(c.path, {{"ok", false}});
        try {
            c.call(api_);
            ADD_FAILURE() << "a refusal counted as success";
        } catch (const APIError& error) {
            EXPECT_EQ(error.errorDescription(), "The server refused this request.");
        }
        // An empty body confirms nothing: the action did not happen as far as anyone can tell.
        server_.fault({{"path", c.path}, {"mode", "status"}, {"status", 200}, {"body", " "}, {"count", 1}});
        EXPECT_THROW(c.call(api_), DecodeError);
    }
}

TEST_F(AdminEndpointsTest, RecordsThatCarryTheirOwnOutcomeAreReturnedForThePage) {
    // The sample answer of enabling streaming is a refusal with a reason.
    const auto enabled = enableTelemetry(api_, kComet);
    EXPECT_EQ(enabled.ok, false);
    EXPECT_EQ(enabled.error, "key_not_paired");

    answerOnce("/api/tesla/register", {{"ok", false}, {"error", "domain_unreachable"}});
    EXPECT_EQ(registerTeslaPartner(api_).error, "domain_unreachable");

    answerOnce("/api/tunnel/setup", {{"ok", false}, {"error", "not_logged_in"}});
    EXPECT_EQ(setupTunnel(api_, "cars.example.com", "home").error, "not_logged_in");

    // Server errors stay errors, with the server's text.
    server_.fault({{"path", "/api/app/rates/apply"},
                   {"mode", "status"},
                   {"status", 409},
                   {"body", R"({"ok":false,"error":"busy","message":"Re-pricing is already running."})"},
                   {"count", 1}});
    try {
        applyRates(api_);
        ADD_FAILURE() << "accepted";
    } catch (const APIError& error) {
        EXPECT_EQ(error.status(), 409);
        EXPECT_EQ(error.errorDescription(), "Re-pricing is already running.");
    }
}

// ---- answers -------------------------------------------------------------------

TEST_F(AdminEndpointsTest, AnswersAreReadIntoTheirRecords) {
    const auto access = fetchAccess(api_);
    ASSERT_TRUE(access.vehicles);
    EXPECT_EQ(access.vehicles->at(0).vin, kNova);

    const auto accounts = fetchTeslaAccounts(api_);
    ASSERT_TRUE(accounts.accounts);
    EXPECT_FALSE(accounts.accounts->empty());

    const auto connect = connectTeslaAccount(api_);
    // A new account after the sample's, with the path of its sign-in.
    EXPECT_EQ(connect.id, 4);
    EXPECT_EQ(connect.path, "/auth/tesla/start?account=4");

    // The local server reports what it removed and whether history went too.
    const auto removed = removeVehicle(api_, kComet, true);
    EXPECT_EQ(removed.removed, std::vector<std::string>{kComet});
    EXPECT_EQ(removed.history_deleted, true);

    EXPECT_EQ(fetchTunnelStatus(api_).state, "running");
    EXPECT_EQ(tunnelCommand(api_, "stop").hostname, "cars.example.com");
    EXPECT_EQ(startTunnelLogin(api_).pending, true);
    EXPECT_EQ(downloadTunnelClient(api_).status.value_or(TunnelStatus{}).installed, true);

    EXPECT_TRUE(fetchTelemetryStatus(api_, false).receiver);
    EXPECT_EQ(setTelemetryReceiver(api_, true, std::nullopt, std::nullopt, std::nullopt).port, 4443);

    const auto log = fetchAccessLog(api_, AccessLogQuery{});
    ASSERT_FALSE(log.rows.empty());
    EXPECT_EQ(log.next, log.rows.back().id);
    const auto cleared = clearAccessLog(api_, "month");
    EXPECT_GT(cleared.removed.value_or(0), 0);
    ASSERT_TRUE(cleared.storage);
    EXPECT_TRUE(cleared.storage->accessLog);
    EXPECT_GT(clearHistory(api_, std::nullopt, {kNova}).removedTotal(), 0);
    EXPECT_TRUE(fetchStorage(api_).cars);

    EXPECT_EQ(fetchStateHistory(api_, kNova, 0, 1).vin, kNova);
    EXPECT_TRUE(fetchDrain(api_, kNova, 0, 1).total);
    const auto alerts = fetchEventsFiltered(api_, 10, std::nullopt, {"alert"});
    ASSERT_FALSE(alerts.empty());
    for (const auto& event : alerts) EXPECT_EQ(event.kind, "alert");

    EXPECT_EQ(geocode(api_, "Berlin").size(), 3u);
    const auto places = fetchPlaces(api_);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[2].name, "Supercharger Schönefeld");
    EXPECT_FALSE(places[2].address);

    EXPECT_EQ(registerPush(api_, "0a1bff", "production", "Desk").devices, 2);
    ASSERT_TRUE(fetchPushDevices(api_).devices);
    EXPECT_EQ(removePushDevice(api_, "web", "wp-5d41402abc4b2a76").devices->size(), 2u);
    EXPECT_EQ(sendTestPush(api_).apple.value_or(PushChannelResult{}).failed, 1);
    EXPECT_EQ(applyRates(api_), (RatesApplyResult{true, 412, 12}));
    EXPECT_EQ(saveDashboardLayout(api_, {"battery"}, {}),
              (DashboardLayout{std::vector<std::string>{"battery"}, std::vector<std::string>{}}));
}

TEST_F(AdminEndpointsTest, EnvelopesWithoutTheirListAreEmpty) {
    answerOnce("/api/app/geocode", Json::object());
    EXPECT_TRUE(geocode(api_, "nowhere").empty());
    answerOnce("/api/app/places", Json::object());
    EXPECT_TRUE(fetchPlaces(api_).empty());
    answerOnce("/api/app/events", {{"total", 0}});
    EXPECT_TRUE(fetchEventsFiltered(api_, 5, std::nullopt, {}).empty());
}

TEST_F(AdminEndpointsTest, MalformedAnswersFailWithDecodeError) {
    struct Case {
        const char* path;
        Json body;  // null: cut off mid-record
        Call call;
    };
    const Case cases[] = {
        {"/api/tesla/connect", nullptr, [](const API& a) { connectTeslaAccount(a); }},
        {"/api/tesla/connect", {{"id", 3}}, [](const API& a) { connectTeslaAccount(a); }},  // no path
        {"/api/admin/access-log", {{"rows", {{{"id", "x"}}}}}, [](const API& a) { fetchAccessLog(a, {}); }},
        {"/api/app/geocode", {{"results", "Berlin"}}, [](const API& a) { geocode(a, "Berlin"); }},
        {"/api/app/rates/apply", {{"updated", "many"}}, [](const API& a) { applyRates(a); }},
        {"/api/admin/access-log/clear", {{"removed", true}}, [](const API& a) { clearAccessLog(a, "week"); }},
        {"/api/app/places", nullptr, [](const API& a) { deletePlace(a, 1); }},
        {"/api/app/charging", {{"sessions", 5}}, [](const API& a) { fetchChargingFull(a, 0, 1, std::nullopt); }},
        {"/api/app/vehicles/7SAYGDEE9PF000002",
         {{"removed", "all"}},
         [](const API& a) { removeVehicle(a, kComet, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.body.is_null())
            server_.fault({{"path", c.path}, {"mode", "garbage"}, {"count", 1}});
        else
            answerOnce(c.path, c.body);
        EXPECT_THROW(c.call(api_), DecodeError);
    }
}

TEST(PushToken, EachByteIsTwoLowerCaseDigits) {
    const std::uint8_t token[] = {0x0a, 0xff, 0x00, 0x9c};
    EXPECT_EQ(hexByteStrings(token), (std::vector<std::string>{"0a", "ff", "00", "9c"}));
    EXPECT_TRUE(hexByteStrings({}).empty());
}

}  // namespace
}  // namespace qv
