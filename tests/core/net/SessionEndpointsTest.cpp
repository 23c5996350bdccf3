// Sign-up, the password reset, the settings save with the demo's unit
// choices, and the demo entry with its one redirect. The redirect cases need
// host names: a small server of the test's own answers on 127.0.0.1 under
// "*.localhost" names (which libcurl resolves to the loopback address itself).

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <mutex>
#include <thread>

#include "core/cache/ResponseCache.h"
#include "core/model/Account.h"
#include "core/model/ServerSettings.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/CarCalls.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

// ---- the demo entry against a server of the test's own -------------------------

class DemoEntryTest : public ::testing::Test {
protected:
    // What "/demo" answers on one host.
    using Answer = std::function<void(httplib::Response&)>;

    void SetUp() override {
        server_.Get("/demo", [this](const httplib::Request& request, httplib::Response& response) {
            const auto host = request.get_header_value("Host");
            Answer answer;
            {
                std::lock_guard lock(mutex_);
                seen_.push_back({host.substr(0, host.find(':')), request.has_header("Cookie")});
                auto found = answers_.find(host.substr(0, host.find(':')));
                if (found != answers_.end()) answer = found->second;
            }
            if (answer)
                answer(response);
            else
                response.status = 404;
        });
        server_.Get("/api/auth", [](const httplib::Request& request, httplib::Response& response) {
            const bool authed = request.get_header_value("Cookie").find("ts_session=demo-") != std::string::npos;
            Json answer{{"authed", authed}};
            if (authed) answer["user"] = Json{{"id", 9}, {"name", "Demo visitor"}, {"demo", true}};
            response.set_content(dumpJson(answer), "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        closePooledConnections();
        server_.stop();
        thread_.join();
    }

    std::string address(const std::string& host, const std::string& path = "") const {
        return "http://" + host + ":" + std::to_string(port_) + path;
    }
    void answer(const std::string& host, Answer reply) {
        std::lock_guard lock(mutex_);
        answers_[host] = std::move(reply);
    }
    static Answer session(std::string value) {
        return [value](httplib::Response& response) {
            response.set_header("Set-Cookie", "ts_session=" + value + "; Path=/; HttpOnly");
            response.set_content(R"({"ok":true})", "application/json");
        };
    }
    Answer redirect(const std::string& location) const {
        return [location](httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", location);
        };
    }
    static Answer status(int code) {
        return [code](httplib::Response& response) { response.status = code; };
    }
    std::vector<std::string> hostsSeen() {
        std::lock_guard lock(mutex_);
        std::vector<std::string> hosts;
        for (const auto& visit : seen_) {
            EXPECT_FALSE(visit.withCookie) << "the demo request carried a cookie";
            hosts.push_back(visit.host);
        }
        return hosts;
    }
    std::optional<User> enter(const std::string& address) {
        return startDemoSession(API::main(), *Url::parse(address));
    }

    struct Visit {
        std::string host;
        bool withCookie;
    };
    test::TestHome home_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<Visit> seen_;
};

TEST_F(DemoEntryTest, SessionOnTheFirstAnswerStoresTheOrigin) {
    // A cookie stored before must not ride along.
    Store::setServerURL(address("app.localhost"));
    Store::writeSessionCookie("member-1");
    Store::cacheCookie(Store::kSessionCookie, "member-1");
    answer("app.localhost", session("demo-1"));

    const auto user = enter(address("app.localhost", "/tesla"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->demo, true);
    EXPECT_EQ(Store::sessionCookie(), "demo-1");
    EXPECT_EQ(Url::parse(*Store::serverURL()), Url::parse(address("app.localhost", "/")));
    EXPECT_EQ(hostsSeen(), std::vector<std::string>{"app.localhost"});
}

TEST_F(DemoEntryTest, OneRedirectToARelatedHost) {
    Store::setServerURL(address("app.localhost"));
    Store::writeSessionCookie("member-1");
    Store::cacheCookie(Store::kSessionCookie, "member-1");
    // Its own path is not requested: the demo is always "/demo".
    answer("app.localhost", redirect(address("demo.app.localhost", "/welcome")));
    answer("demo.app.localhost", session("demo-2"));

    const auto user = enter(address("app.localhost"));
    ASSERT_TRUE(user);
    EXPECT_EQ(hostsSeen(), (std::vector<std::string>{"app.localhost", "demo.app.localhost"}));
    // The session belongs to the host that handed it out, and stays with it.
    EXPECT_EQ(Url::parse(*Store::serverURL()), Url::parse(address("demo.app.localhost", "/")));
    EXPECT_EQ(Store::sessionCookie(), "demo-2");
}

TEST_F(DemoEntryTest, RefusedWithoutASession) {
    struct Case {
        const char* name;
        std::map<std::string, Answer> answers;
        std::vector<std::string> hosts;
        APIError expected;
    };
    const APIError noSession = APIError::http(302, "The demo didn't hand back a session.");
    const Case cases[] = {
        {"unrelated host",
         {{"app.localhost", redirect(address("elsewhere.localhost", "/demo"))},
          {"elsewhere.localhost", session("demo-3")}},
         {"app.localhost"},
         noSession},
        // "localhost" has no dot: it is nobody's parent domain.
        {"bare parent name",
         {{"localhost", redirect(address("evil.localhost"))}, {"evil.localhost", session("demo-3")}},
         {"localhost"},
         noSession},
        {"another scheme", {{"app.localhost", redirect("ftp://demo.app.localhost/")}}, {"app.localhost"}, noSession},
        {"second redirect",
         {{"app.localhost", redirect(address("demo.app.localhost"))},
          {"demo.app.localhost", redirect(address("app.localhost"))}},
         {"app.localhost", "demo.app.localhost"},
         noSession},
        // Still a 302 in the error, as the server gave no session.
        {"200 without a session",
         {{"app.localhost", [](httplib::Response& response) { response.set_content("{}", "application/json"); }}},
         {"app.localhost"},
         noSession},
        {"not set up",
         {{"app.localhost", status(503)}},
         {"app.localhost"},
         APIError::http(503, "The demo isn't set up on this server yet.")},
        {"no demo", {{"app.localhost", status(404)}}, {"app.localhost"}, APIError::http(404)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard lock(mutex_);
            answers_ = c.answers;
            seen_.clear();
        }
        const std::string start = c.answers.contains("localhost") ? address("localhost") : address("app.localhost");
        Store::setServerURL(start);
        try {
            enter(start);
            ADD_FAILURE() << "entered";
        } catch (const APIError& error) {
            EXPECT_EQ(error, c.expected) << error.errorDescription();
        }
        EXPECT_EQ(hostsSeen(), c.hosts);
        EXPECT_FALSE(Store::sessionCookie());
        EXPECT_EQ(Url::parse(*Store::serverURL()), Url::parse(start));
    }
    EXPECT_EQ(APIError::http(404).errorDescription(), "Server error (HTTP 404)");
}

TEST_F(DemoEntryTest, TheSameCookieAgainIsNoNewSession) {
    Store::setServerURL(address("app.localhost"));
    Store::writeSessionCookie("demo-1");
    Store::cacheCookie(Store::kSessionCookie, "demo-1");
    answer("app.localhost", session("demo-1"));
    EXPECT_THROW(enter(address("app.localhost")), APIError);
}

TEST(DemoHosts, RelatedHosts) {
    struct Case {
        const char* a;
        const char* b;
        bool related;
    };
    const Case cases[] = {
        {"https://demo.example.com/", "https://example.com/x", true},
        {"https://EXAMPLE.com/", "https://example.COM/", true},
        {"https://example.com/", "https://a.b.example.com/", true},
        {"https://notexample.com/", "https://example.com/", false},
        {"https://evil.com/", "https://com/", false},
        {"https://demo.localhost/", "https://localhost/", false},
        {"https://5.1.2.3.4/", "https://1.2.3.4/", false},
        {"https://1.2.3.4/", "https://1.2.3.4/", true},
        {"file:///etc/passwd", "https://example.com/", false},
    };
    for (const auto& c : cases) {
        auto a = Url::parse(c.a);
        auto b = Url::parse(c.b);
        ASSERT_TRUE(a && b) << c.a << " " << c.b;
        EXPECT_EQ(demoHostsRelated(*a, *b), c.related) << c.a << " " << c.b;
        EXPECT_EQ(demoHostsRelated(*b, *a), c.related) << c.b << " " << c.a;
    }
}

// ---- against the local server ------------------------------------------------------

class SessionEndpointsTest : public ::testing::Test {
protected:
    void TearDown() override { closePooledConnections(); }
    Url server() const { return *Url::parse(server_.url()); }
    Json seen(std::string_view path) const { return server_.requestsTo(path); }
    static void signInAs(const std::string& cookie) {
        Store::writeSessionCookie(cookie);
        Store::cacheCookie(Store::kSessionCookie, cookie);
    }
    // A file in the response cache's folder, to see whether it is emptied.
    static std::filesystem::path cachedFile() {
        std::filesystem::create_directories(ResponseCache::folder());
        auto file = ResponseCache::folder() / "probe.json";
        std::ofstream(file) << "{}";
        return file;
    }

    test::TestHome home_;
    test::DevServer server_;
};

TEST_F(SessionEndpointsTest, DemoOfTheLocalServer) {
    const auto user = startDemoSession(API::main(), server());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->name, "Demo visitor");
    EXPECT_TRUE(Store::isSignedIn());
    EXPECT_NO_THROW(fetchSummary(API::main()));
}

TEST_F(SessionEndpointsTest, SignUpStartsFromAClearedSession) {
    signInAs("someone-else");
    const auto user = signUp(API::main(), server(), "new@quorvel.test", "secret-1", "New Driver");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->name, "New Driver");
    const auto request = seen("/api/signup").at(0);
    EXPECT_EQ(request["body"], R"({"email":"new@quorvel.test","password":"secret-1","name":"New Driver"})");
    EXPECT_FALSE(request["headers"].contains("Cookie"));
    EXPECT_NE(Store::sessionCookie(), "someone-else");
    EXPECT_TRUE(Store::isSignedIn());

    // Refused with the server's text; the address stays stored.
    Store::setServerURL(std::nullopt);
    try {
        signUp(API::main(), server(), "new@quorvel.test", "secret-1", "Again");
        ADD_FAILURE();
    } catch (const APIError& error) {
        EXPECT_EQ(error.errorDescription(), "An account with this e-mail already exists.");
    }
    EXPECT_TRUE(Store::serverURL());
}

TEST_F(SessionEndpointsTest, OkFalseToSignInOrSignUpIsARefusal) {
    for (const char* path : {"/api/login", "/api/signup"}) {
        server_.fault({{"path", path},
                       {"mode", "status"},
                       {"status", 200},
                       {"body", R"({"ok":false,"error":"locked","message":"This account is locked."})"},
                       {"count", 1}});
        try {
            if (std::string_view(path) == "/api/login")
                login(API::main(), server(), server_.email(), server_.password());
            else
                signUp(API::main(), server(), "x@quorvel.test", "pw", "X");
            ADD_FAILURE() << path;
        } catch (const APIError& error) {
            EXPECT_EQ(error.errorDescription(), "This account is locked.");
        }
        EXPECT_FALSE(Store::isSignedIn());
    }
}

TEST_F(SessionEndpointsTest, PasswordResetAcceptsAnyConfirmation) {
    Store::setServerURL(std::nullopt);
    requestPasswordReset(API::main(), server(), "driver@quorvel.test");
    EXPECT_EQ(seen("/api/reset/request").at(0)["body"], R"({"email":"driver@quorvel.test"})");
    EXPECT_EQ(Url::parse(*Store::serverURL()), server());
    // Whether an address has an account is not told: ok false is no error here.
    server_.fault({{"path", "/api/reset/request"},
                   {"mode", "status"},
                   {"status", 200},
                   {"body", R"({"ok":false})"},
                   {"count", 1}});
    EXPECT_NO_THROW(requestPasswordReset(API::main(), server(), "nobody@quorvel.test"));
}

TEST_F(SessionEndpointsTest, LogoutBody) {
    EXPECT_EQ(dumpJson(logoutBody(std::nullopt)), "{}");
    EXPECT_EQ(dumpJson(logoutBody("abc")), R"({"apns_token":"abc"})");
}

TEST_F(SessionEndpointsTest, SavingSettingsPostsThePatchAndKeepsNothing) {
    // Even a demo's unit choice is posted as it is: keeping it here, and
    // emptying the answers cached in the old units, is the asking model's.
    login(API::main(), server(), server_.email(), server_.password());
    Store::shared().set("isDemo", true);
    const auto probe = cachedFile();
    server_.clearRequests();

    saveSettings(API::main(), {{"units_distance", JSONValue::string("km")}});
    ASSERT_EQ(seen("/api/app/settings").size(), 1u);
    EXPECT_EQ(seen("/api/app/settings").at(0)["method"], "POST");
    EXPECT_EQ(seen("/api/app/settings").at(0)["body"], R"({"units_distance":"km"})");
    EXPECT_FALSE(Store::shared().contains("demoUnits"));
    EXPECT_TRUE(std::filesystem::exists(probe));
}

}  // namespace
}  // namespace qv
