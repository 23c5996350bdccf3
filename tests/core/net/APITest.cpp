// The server client against a real quorvel-devserver: what the server
// receives, how its answers and cookies land, and the session guards.

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <future>
#include <thread>

#include "core/model/Account.h"
#include "core/model/Car.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Tunnel.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/AttendedFlag.h"
#include "core/net/CarCalls.h"
#include "core/net/ServerAnswers.h"
#include "core/net/SessionCalls.h"
#include "core/net/TunnelCalls.h"
#include "core/store/Store.h"
#include "core/task/Cancellation.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class APITest : public ::testing::Test {
protected:
    void SetUp() override {
        AttendedFlag::shared().setAttended(false);
        Store::setServerURL(Url::parse(server_.url())->text());
    }
    void TearDown() override {
        AttendedFlag::shared().setAttended(false);
        Store::setServerOverride(std::nullopt);
        closePooledConnections();  // the server's stop waits for open connections
    }

    // The requests the server saw for one path, oldest first.
    Json seen(std::string_view path) const {
        Json out = Json::array();
        for (const auto& entry : server_.requests())
            if (entry["path"] == path) out.push_back(entry);
        return out;
    }
    static std::optional<std::string> header(const Json& entry, const std::string& name) {
        auto found = entry["headers"].find(name);
        if (found == entry["headers"].end()) return std::nullopt;
        return found->get<std::string>();
    }

    void signIn() {
        auto user = login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password());
        ASSERT_TRUE(user);
        ASSERT_TRUE(Store::isSignedIn());
    }

    test::TestHome home_;
    test::DevServer server_;
};

// ---- building ------------------------------------------------------------

TEST_F(APITest, WithoutAUsableAddressNothingIsBuilt) {
    const std::optional<std::string> addresses[] = {std::nullopt, "ftp://127.0.0.1/", "not an address"};
    for (const auto& address : addresses) {
        if (address)
            Store::shared().set("serverURL", *address);
        else
            Store::shared().remove("serverURL");
        try {
            API::makeRequest("/api/auth", "GET");
            ADD_FAILURE() << address.value_or("no address");
        } catch (const APIError& error) {
            EXPECT_EQ(error.kind(), APIError::Kind::notConfigured);
            EXPECT_EQ(error.errorDescription(), "No server configured yet.");
        }
    }
    // A path that would leave the stored server, and its cookies with it.
    Store::setServerURL("https://car.example/");
    EXPECT_THROW(API::makeRequest("//elsewhere.example/api/auth", "GET"), APIError);
    EXPECT_THROW(API::makeRequest("https://elsewhere.example/api/auth", "GET"), APIError);
}

TEST_F(APITest, PathsReplaceTheStoredPathAndKeepTheirQuery) {
    Store::setServerURL("https://car.example:8443/base");
    EXPECT_EQ(API::makeRequest("/api/app/summary", "GET").url, "https://car.example:8443/api/app/summary");
    EXPECT_EQ(API::makeRequest("/api/app/events?limit=25", "GET").url,
              "https://car.example:8443/api/app/events?limit=25");
    auto request = API::makeRequest("/api/auth", "DELETE");
    EXPECT_EQ(request.method, "DELETE");
    EXPECT_EQ(request.timeout, 60s);
}

TEST_F(APITest, AnEmptyPathSegmentIsRefusedBeforeAnythingIsSent) {
    signIn();
    server_.clearRequests();
    const std::function<void()> calls[] = {
        [] { tunnelCommand(API::main(), ""); },
        [] { API::main().send<Json>(API::makeRequest("/api/app/latest//battery", "GET")); },
        [] { API::main().send<Json>(API::makeRequest("/api/app/latest/", "GET")); },
        [] { API::main().send<Json>(API::makeRequest("/api/app/events//?limit=2", "GET")); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "sent";
        } catch (const APIError& error) {
            EXPECT_EQ(error.status(), 0);
            EXPECT_FALSE(error.errorDescription().empty());
        }
    }
    EXPECT_EQ(server_.requests().size(), 0u) << server_.requests().dump();
    // Empty query values and a bare root are not empty segments.
    EXPECT_NO_THROW(API::makeRequest("/api/app/search?q=&vin=", "GET"));
    EXPECT_NO_THROW(API::makeRequest("/", "GET"));
}

TEST_F(APITest, HeadersAsTheServerReceivesThem) {
    fetchAuthState(API::main());
    auto first = seen("/api/auth").at(0);
    EXPECT_EQ(header(first, "X-Quorvel-Platform"), "macos");
    EXPECT_EQ(header(first, "X-Quorvel-Unattended"), "1");
    EXPECT_EQ(header(first, "X-Quorvel-Demo-Units"), "{}");
    EXPECT_FALSE(header(first, "Cookie"));
    EXPECT_FALSE(header(first, "Content-Type"));
    EXPECT_EQ(first["body"], "");

    AttendedFlag::shared().setAttended(true);
    Store::shared().set("demoUnits", Json{{"units_temp", "F"}});
    fetchAuthState(API::main());
    auto second = seen("/api/auth").at(1);
    EXPECT_FALSE(header(second, "X-Quorvel-Unattended"));
    EXPECT_EQ(header(second, "X-Quorvel-Demo-Units"), R"({"units_temp":"F"})");

    // A value that is not a text spoils the whole dictionary.
    Store::shared().set("demoUnits", Json{{"units_temp", "F"}, {"units_distance", 5}});
    fetchAuthState(API::main());
    EXPECT_EQ(header(seen("/api/auth").at(2), "X-Quorvel-Demo-Units"), "{}");
}

TEST_F(APITest, RegionComesFromTheLocale) {
    const icu::Locale saved = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("de", "DE"), status);
    EXPECT_EQ(API::makeRequest("/api/auth", "GET").header("X-Quorvel-Region"), "DE");
    icu::Locale::setDefault(icu::Locale("fr"), status);
    EXPECT_FALSE(API::makeRequest("/api/auth", "GET").header("X-Quorvel-Region"));
    icu::Locale::setDefault(saved, status);
}

TEST_F(APITest, CookieHeader) {
    struct Case {
        std::optional<std::string> session;
        std::optional<std::string> back;
        std::optional<std::string> header;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, "B1", "ts_back=B1"},
        {"S1", std::nullopt, "ts_session=S1"},
        {"S1", "B1", "ts_session=S1; ts_back=B1"},
    };
    for (const auto& c : cases) {
        Store::writeSessionCookie(c.session);
        Store::cacheCookie(Store::kSessionCookie, c.session);
        Store::setBackCookie(c.back);
        auto request = API::makeRequest("/api/auth", "GET");
        EXPECT_EQ(request.header("Cookie"), c.header);
        EXPECT_EQ(API::requestSessionCookie(request), c.session);
        API::main().send<Json>(request);
        EXPECT_EQ(header(seen("/api/auth").back(), "Cookie"), c.header);
    }
}

TEST_F(APITest, BodiesAreCompactJsonWithTheirType) {
    signIn();
    API::main().send<OkResponse>(API::makeRequest("/api/logout", "POST", EmptyObject{}));
    auto logout = seen("/api/logout").at(0);
    EXPECT_EQ(header(logout, "Content-Type"), "application/json");
    EXPECT_EQ(logout["body"], "{}");

    auto login = seen("/api/login").at(0);
    EXPECT_EQ(login["body"], R"({"email":"driver@quorvel.test","password":"quorvel-demo"})");
}

// ---- sign-in ---------------------------------------------------------------

TEST_F(APITest, SignInStartsFromAClearedSessionAndStoresTheNewOne) {
    // An earlier member's session must not ride along with the sign-in.
    Store::writeSessionCookie("someone-else");
    Store::cacheCookie(Store::kSessionCookie, "someone-else");
    const auto before = Store::sessionGeneration();

    auto user = login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->email, server_.email());
    EXPECT_FALSE(header(seen("/api/login").at(0), "Cookie"));

    auto session = Store::sessionCookie();
    ASSERT_TRUE(session);
    EXPECT_NE(*session, "someone-else");
    EXPECT_TRUE(Store::backCookie());
    // Cleared before sending, a new session, a new back cookie.
    EXPECT_EQ(Store::sessionGeneration(), before + 3);

    auto summary = fetchSummary(API::main());
    EXPECT_EQ(summary.vehicles.value_or(std::vector<Vehicle>{}).size(), 2u);
    EXPECT_EQ(header(seen("/api/app/summary").at(0), "Cookie"),
              "ts_session=" + *session + "; ts_back=" + *Store::backCookie());
}

TEST_F(APITest, RefusedSignInKeepsTheAddressAndTheServersText) {
    Store::setServerURL(std::nullopt);
    try {
        login(API::main(), *Url::parse(server_.url()), server_.email(), "wrong");
        FAIL() << "signed in with a wrong password";
    } catch (const APIError& error) {
        EXPECT_EQ(error.status(), 401);
        EXPECT_EQ(error.errorDescription(), "Wrong e-mail or password.");
    }
    EXPECT_TRUE(Store::serverURL());
    EXPECT_FALSE(Store::isSignedIn());
}

TEST_F(APITest, ARunsServerOverrideLeavesTheStoredServerAndItsSession) {
    signIn();
    const auto storedURL = Store::serverURL();
    const auto session = Store::sessionCookie();
    // The same local server under another origin: a server the session does not belong to.
    const std::string elsewhere = "http://localhost:" + std::to_string(server_.port());
    Store::setServerOverride(elsewhere);

    EXPECT_FALSE(Store::isSignedIn());
    EXPECT_EQ(API::makeRequest("/api/auth", "GET").url, elsewhere + "/api/auth");
    fetchAuthState(API::main());
    const auto sent = seen("/api/auth");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(header(sent.at(0), "Host"), "localhost:" + std::to_string(server_.port()));
    EXPECT_FALSE(header(sent.at(0), "Cookie"));  // the stored server's session stays home
    EXPECT_EQ(Store::serverURL(), storedURL);
    EXPECT_EQ(Store::sessionCookie(), session);
    // A cookie the other server hands out does not replace the stored session.
    server_.rotate("ts_session");
    fetchAuthState(API::main());
    EXPECT_EQ(Store::sessionCookie(), session);

    // An override of the stored origin, default port written out, keeps the session.
    Store::setServerOverride("http://127.0.0.1:" + std::to_string(server_.port()) + "/");
    EXPECT_TRUE(Store::isSignedIn());
    EXPECT_TRUE(API::makeRequest("/api/auth", "GET").header("Cookie"));

    Store::setServerOverride(std::nullopt);
    EXPECT_TRUE(Store::isSignedIn());
    EXPECT_EQ(Store::serverURL(), storedURL);
}

// ---- session guards --------------------------------------------------------

TEST_F(APITest, RequestOfAnotherSessionIsNeverSent) {
    signIn();
    auto beforeSignOut = API::makeRequest("/api/app/summary", "GET");
    Store::resetForSignOut();
    EXPECT_THROW(API::main().send<Json>(beforeSignOut), Cancelled);

    auto whileSignedOut = API::makeRequest("/api/auth", "GET");
    signIn();
    EXPECT_THROW(API::main().send<Json>(whileSignedOut), Cancelled);

    EXPECT_EQ(seen("/api/app/summary").size(), 0u);
    EXPECT_EQ(seen("/api/auth").size(), 0u);
}

TEST_F(APITest, AnswerThatOutlivedItsSessionIsDropped) {
    // The cookie rotation that the answer carries must not bring the session back.
    enum class Change { signOut, generation, server };
    for (Change change : {Change::signOut, Change::generation, Change::server}) {
        Store::setServerURL(Url::parse(server_.url())->text());
        signIn();
        server_.rotate("ts_session");
        server_.fault({{"path", "/api/app/summary"}, {"mode", "stall"}, {"ms", 300}, {"count", 1}});
        bool hookRan = false;
        auto request = API::makeRequest("/api/app/summary", "GET");
        auto pending = std::async(std::launch::async,
                                  [&] { API::main().send<Json>(request, [&](const Json&) { hookRan = true; }); });
        std::this_thread::sleep_for(100ms);
        if (change == Change::signOut) Store::resetForSignOut();
        if (change == Change::generation) Store::bumpSessionGeneration();
        if (change == Change::server) Store::setServerURL("http://localhost:" + std::to_string(server_.port()));
        const auto sessionAfterChange = Store::sessionCookie();

        EXPECT_THROW(pending.get(), Cancelled);
        EXPECT_FALSE(hookRan);
        EXPECT_EQ(Store::sessionCookie(), sessionAfterChange);
    }
}

TEST_F(APITest, CancelledTaskEndsPromptlyMidTransfer) {
    signIn();
    server_.fault({{"path", "/api/app/summary"}, {"mode", "stall"}, {"ms", 3000}, {"count", 1}});
    std::stop_source source;
    auto pending = std::async(std::launch::async, [&] {
        CancellationScope scope(source.get_token());
        fetchSummary(API::main());
    });
    std::this_thread::sleep_for(100ms);
    const auto stoppedAt = Clock::now();
    source.request_stop();
    EXPECT_THROW(pending.get(), Cancelled);
    EXPECT_LT(Clock::now() - stoppedAt, 500ms);
}

TEST_F(APITest, QuickConfigurationGivesUp) {
    signIn();
    server_.fault({{"path", "/api/app/summary"}, {"mode", "stall"}, {"ms", 3000}, {"count", 1}});
    SessionConfig quick = SessionConfig::quick();
    quick.idleTimeout = 200ms;
    quick.totalTimeout = 400ms;
    const auto start = Clock::now();
    try {
        fetchSummary(API(quick));
        FAIL() << "no time-out";
    } catch (const TransportError& error) {
        EXPECT_TRUE(error.isTimeout()) << error.what();
    }
    EXPECT_LT(Clock::now() - start, 1500ms);
    EXPECT_EQ(API::quick().session().idleTimeout, 12s);
    EXPECT_EQ(API::quick().session().totalTimeout, 25s);
    EXPECT_EQ(API::main().session().idleTimeout, 75s);
}

// ---- answers ----------------------------------------------------------------

TEST_F(APITest, StatusesAndErrorTexts) {
    const std::string protocol = "Tesla's signed command protocol has no mapping for this command";
    // The text for people, and apart from it the status line and error code as they came.
    struct Case {
        int status;
        const char* body;
        APIError expected;
        const char* detail;
    };
    const Case cases[] = {
        {401, R"({"error":"unauthorized"})", APIError::unauthorized(),
         "HTTP/1.1 401 Unauthorized; error: unauthorized"},
        {401, R"({"error":"expired","message":"Session expired."})", APIError::http(401, "Session expired."),
         "HTTP/1.1 401 Unauthorized; error: expired"},
        {401, "not json", APIError::http(401), "HTTP/1.1 401 Unauthorized"},
        {403, R"({"error":"demo"})", APIError::demo(), "HTTP/1.1 403 Forbidden; error: demo"},
        {403, R"({"error":"forbidden_here"})", APIError::http(403, "forbidden_here"),
         "HTTP/1.1 403 Forbidden; error: forbidden_here"},
        {500, R"({"error":"vcp_unsupported","error_description":"  door  "})",
         APIError::http(500, protocol + " \u2014 door."), "HTTP/1.1 500 Internal Server Error; error: vcp_unsupported"},
        {500, R"({"error":"vcp_unsupported"})", APIError::http(500, protocol + "."),
         "HTTP/1.1 500 Internal Server Error; error: vcp_unsupported"},
        // A blank description is still preferred: the message is not consulted.
        {500, R"({"error":"busy","error_description":" \t ","message":"m"})", APIError::http(500, "busy"),
         "HTTP/1.1 500 Internal Server Error; error: busy"},
        {500, R"({"error":"busy","message":"\tTry later. "})", APIError::http(500, "Try later."),
         "HTTP/1.1 500 Internal Server Error; error: busy"},
        // Without an error code there is no server text.
        {502, R"({"message":"only a message"})", APIError::http(502), "HTTP/1.1 502 Bad Gateway"},
        // A body that does not read as the envelope carries no text.
        {503, R"({"ok":1,"error":"x"})", APIError::http(503), "HTTP/1.1 503 Service Unavailable"},
        {302, R"({})", APIError::http(302), "HTTP/1.1 302 Found"},
        {404, R"({"error":"not_found","message":"No such endpoint."})", APIError::http(404, "No such endpoint."),
         "HTTP/1.1 404 Not Found; error: not_found"},
    };
    for (const auto& c : cases) {
        server_.fault(
            {{"path", "/api/auth"}, {"mode", "status"}, {"status", c.status}, {"body", c.body}, {"count", 1}});
        try {
            fetchAuthState(API::main());
            ADD_FAILURE() << c.status << " " << c.body;
        } catch (const APIError& error) {
            EXPECT_EQ(error, c.expected) << c.status << " " << c.body << ": " << error.errorDescription();
            EXPECT_EQ(error.detail(), c.detail) << c.status << " " << c.body;
        }
    }
    EXPECT_EQ(API::errorMessage(std::nullopt), std::nullopt);
}

// Whether the server answered, and whether a write's outcome is unknown, is
// told by flags on the error, never by its words. A 502-504 that a proxy or
// tunnel wrote in its own words is no answer of the server.
TEST_F(APITest, AnswersOfTheServerAreToldFromAGatewaysAndFromNone) {
    signIn();
    int heard = 0;
    const auto listening = serverAnswers::subscribe([&] { ++heard; });
    SessionConfig shortWaits = SessionConfig::quick();
    shortWaits.idleTimeout = 300ms;
    enum class Ends { answered, refusedByServer, gateway, unanswered };
    struct Case {
        const char* why;
        Json fault;  // none: the sample answer
        Ends ends;
    };
    const Case cases[] = {
        {"the server's answer", nullptr, Ends::answered},
        {"a frozen server", {{"mode", "stall"}, {"ms", 5000}}, Ends::unanswered},
        {"a proxy's time-out page",
         {{"mode", "status"}, {"status", 504}, {"body", "<html>Gateway Timeout</html>"}},
         Ends::gateway},
        {"a tunnel's plain words", {{"mode", "status"}, {"status", 502}, {"body", "Bad gateway"}}, Ends::gateway},
        {"a proxy's empty 503", {{"mode", "status"}, {"status", 503}, {"body", " "}}, Ends::gateway},
        {"the server's own 503",
         {{"mode", "status"}, {"status", 503}, {"body", R"({"error":"maintenance"})"}},
         Ends::refusedByServer},
        {"the server's own 504",
         {{"mode", "status"}, {"status", 504}, {"body", R"({"error":"car_timeout"})"}},
         Ends::refusedByServer},
        // Only the three gateway statuses are a gateway's.
        {"a plain 500", {{"mode", "status"}, {"status", 500}, {"body", "Internal error"}}, Ends::refusedByServer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        heard = 0;
        if (!c.fault.is_null()) {
            Json fault = c.fault;
            fault["path"] = "/api/auth";
            fault["count"] = 1;
            server_.fault(fault);
        }
        std::optional<Ends> ended;
        try {
            // Only the frozen server waits out the short limit: on a busy
            // machine the others answer in their own time.
            fetchAuthState(c.ends == Ends::unanswered ? API(shortWaits) : API::main());
            ended = Ends::answered;
        } catch (const APIError& error) {
            ended = error.fromGateway() ? Ends::gateway : Ends::refusedByServer;
        } catch (const TransportError& error) {
            if (error.sentUnanswered()) ended = Ends::unanswered;
        }
        EXPECT_EQ(ended, c.ends);
        const bool serverAnswered = c.ends == Ends::answered || c.ends == Ends::refusedByServer;
        EXPECT_EQ(heard, serverAnswered ? 1 : 0);
        server_.releaseStalls();
        closePooledConnections();
    }
}

TEST_F(APITest, SignedOutAppRequestIsUnauthorized) {
    try {
        fetchSummary(API::main());
        FAIL();
    } catch (const APIError& error) {
        EXPECT_EQ(error.kind(), APIError::Kind::unauthorized);
        EXPECT_EQ(error.errorDescription(), "Signed out \u2014 sign in again.");
    }
}

TEST_F(APITest, RotatedSessionCookieKeepsTheGeneration) {
    signIn();
    const auto session = Store::sessionCookie();
    const auto generation = Store::sessionGeneration();
    server_.rotate("ts_session");
    bool hookRan = false;
    API::main().send<Json>(API::makeRequest("/api/app/summary", "GET"), [&](const Json&) { hookRan = true; });
    EXPECT_TRUE(hookRan);
    ASSERT_TRUE(Store::sessionCookie());
    EXPECT_NE(Store::sessionCookie(), session);
    EXPECT_EQ(Store::sessionGeneration(), generation);
    // The rotated cookie is the one the server now knows.
    EXPECT_NO_THROW(fetchSummary(API::main()));
}

TEST_F(APITest, ChangedBackCookieStartsANewGenerationAndSkipsTheHook) {
    signIn();
    const auto back = Store::backCookie();
    const auto generation = Store::sessionGeneration();
    server_.rotate("ts_back");
    bool hookRan = false;
    API::main().send<Json>(API::makeRequest("/api/app/summary", "GET"), [&](const Json&) { hookRan = true; });
    EXPECT_FALSE(hookRan);
    EXPECT_NE(Store::backCookie(), back);
    EXPECT_EQ(Store::sessionGeneration(), generation + 1);
}

TEST_F(APITest, ExpiredSessionCookieCountsAsRemoved) {
    signIn();
    const auto generation = Store::sessionGeneration();
    server_.fault({{"path", "/api/app/summary"}, {"mode", "expired-cookie"}, {"count", 1}});
    bool hookRan = false;
    auto summary =
        API::main().send<Json>(API::makeRequest("/api/app/summary", "GET"), [&](const Json&) { hookRan = true; });
    EXPECT_TRUE(summary.is_object());  // the value itself is still returned
    EXPECT_FALSE(hookRan);
    EXPECT_FALSE(Store::sessionCookie());
    EXPECT_FALSE(Store::isSignedIn());
    EXPECT_EQ(Store::sessionGeneration(), generation + 1);
}

TEST_F(APITest, BodiesThatDoNotRead) {
    signIn();
    server_.fault({{"path", "/api/app/summary"}, {"mode", "garbage"}, {"count", 1}});
    EXPECT_THROW(fetchSummary(API::main()), DecodeError);

    // A record whose field has the wrong type fails as a whole.
    server_.fault(
        {{"path", "/api/auth"}, {"mode", "status"}, {"status", 200}, {"body", R"({"ok":"yes"})"}, {"count", 1}});
    EXPECT_THROW(API::main().send<OkResponse>(API::makeRequest("/api/auth", "GET")), DecodeError);
}

TEST_F(APITest, EmptySuccessBodyCountsOnlyWhereThereIsNothingToRead) {
    server_.fault({{"path", "/api/auth"}, {"mode", "status"}, {"status", 204}, {"count", 3}});
    EXPECT_EQ(API::main().send<EmptyObject>(API::makeRequest("/api/auth", "GET")), EmptyObject{});
    // The sample server's 204 carries bytes that a reused connection would
    // read as the next answer.
    closePooledConnections();
    // An answer with an "ok" to read confirms nothing when it is empty.
    EXPECT_THROW(API::main().send<OkResponse>(API::makeRequest("/api/auth", "GET")), DecodeError);
    closePooledConnections();
    // A caller that wants data gets the reader's error.
    EXPECT_THROW(API::main().send<Json>(API::makeRequest("/api/auth", "GET")), DecodeError);
}

TEST_F(APITest, TransportFailurePassesThrough) {
    server_.fault({{"path", "/api/auth"}, {"mode", "drop"}, {"count", 1}});
    EXPECT_THROW(fetchAuthState(API::main()), TransportError);
}

TEST_F(APITest, WithoutAHookTheValueComesBackSignedOutToo) {
    auto state = fetchAuthState(API::main());
    EXPECT_EQ(state.authed, false);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(APIConfirmed, OkFalseIsARefusalWithTheServersText) {
    struct Case {
        const char* answer;
        const char* thrown;  // nullptr: accepted
    };
    const Case cases[] = {
        {R"({"ok":true})", nullptr},
        {R"({})", nullptr},  // only an explicit false refuses
        {R"({"ok":true,"already":true})", nullptr},
        {R"({"ok":false,"error":"asleep","message":"The car is asleep."})", "The car is asleep."},
        {R"({"ok":false,"message":"Not now."})", "Not now."},
        {R"({"ok":false})", "The server refused this request."},
    };
    for (const auto& c : cases) {
        auto answer = decode<OkResponse>(c.answer);
        if (!c.thrown) {
            EXPECT_NO_THROW(API::requireConfirmed(answer)) << c.answer;
            continue;
        }
        try {
            API::requireConfirmed(answer);
            ADD_FAILURE() << c.answer;
        } catch (const APIError& error) {
            EXPECT_EQ(error.errorDescription(), c.thrown);
        }
    }
}

}  // namespace
}  // namespace qv
