#include <gtest/gtest.h>

#include "app/accounts/SignInNavigation.h"

namespace qv::app::pages {

TEST(SignInNavigation, DecisionTable) {
    const std::optional<std::string> server = "https://cars.example.com:8443";
    struct Case {
        const char* url;
        std::optional<std::string> server;
        NavigationDecision expected;
    };
    using enum NavigationDecision;
    const Case cases[] = {
        {"https://cars.example.com:8443/?tesla=connected", server, finish},
        {"https://cars.example.com/?tesla=connected", server, finish},  // hosts compared, not ports
        {"https://cars.example.com:8443/?a=1&tesla=connected&b=2", server, finish},
        // A redirect the server answers with lands here as well.
        {"http://cars.example.com/?tesla=connected", server, finish},
        {"https://cars.example.com:8443/?tesla=Connected", server, allow},
        {"https://cars.example.com:8443/?tesla", server, allow},
        {"https://cars.example.com:8443/?tesla=", server, allow},
        {"https://cars.example.com:8443/auth/tesla/callback?tesla=connected", server, allow},
        {"https://cars.example.com:8443/index.html?tesla=connected", server, allow},
        {"https://cars.example.com:8443/", server, allow},
        {"https://auth.tesla.com/?tesla=connected", server, allow},
        {"https://CARS.example.com/?tesla=connected", server, finish},  // hosts are read in lower case
        {"", server, allow},
        // Without a stored server, only an address without a host may finish.
        {"https://cars.example.com/?tesla=connected", std::nullopt, allow},
        {"/?tesla=connected", std::nullopt, finish},
        {"/?tesla=connected", server, allow},
        // Only web pages load in the sign-in.
        {"file:///etc/passwd", server, refuse},
        {"file:///?tesla=connected", std::nullopt, refuse},
        {"data:text/html,<h1>Sign in</h1>", server, refuse},
        {"javascript:alert(1)", server, refuse},
        {"ftp://cars.example.com/", server, refuse},
        {"chrome://settings", server, refuse},
        {"HTTPS://auth.tesla.com/oauth2", server, allow},
        {"about:blank", server, allow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(decideNavigation(QUrl(QString::fromUtf8(c.url)), c.server), c.expected);
    }
}

TEST(SignInNavigation, TargetTakesOnlyServerRelativePaths) {
    const std::optional<std::string> server = "https://cars.example.com:8443";
    struct Case {
        const char* path;
        const char* expected;  // empty: refused
    };
    const Case cases[] = {
        {"/auth/tesla/start?account=12", "https://cars.example.com:8443/auth/tesla/start?account=12"},
        {"/", "https://cars.example.com:8443/"},
        {"//evil.example/steal", ""},
        {"https://evil.example/", ""},
        {"auth/tesla/start", ""},
        {"/\\evil.example", ""},
        {"", ""},
        {"javascript:alert(1)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto target = signInTarget(server, QString::fromUtf8(c.path));
        EXPECT_EQ(target ? target->toString().toStdString() : std::string(), c.expected);
    }
    EXPECT_FALSE(signInTarget(std::nullopt, QStringLiteral("/auth/tesla/start?account=1")));
}

TEST(SignInNavigation, SessionCookie) {
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    struct Case {
        const char* server;
        bool secure;
    };
    const Case cases[] = {
        {"https://cars.example.com", true}, {"HTTPS://cars.example.com", true}, {"http://127.0.0.1:4000", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        const auto cookie = sessionCookieFor(std::string(c.server), std::string("abc123"), now);
        ASSERT_TRUE(cookie);
        EXPECT_EQ(cookie->name(), "ts_session");
        EXPECT_EQ(cookie->value(), "abc123");
        EXPECT_EQ(cookie->path(), "/");
        // Host-only: the store takes the host from the origin it is given.
        EXPECT_TRUE(cookie->domain().isEmpty());
        EXPECT_TRUE(cookie->isHttpOnly());
        EXPECT_EQ(cookie->isSecure(), c.secure);
        EXPECT_EQ(cookie->expirationDate(), now.addSecs(3600));
    }
    EXPECT_FALSE(sessionCookieFor(std::string("https://cars.example.com"), std::nullopt, now));
    EXPECT_FALSE(sessionCookieFor(std::string("https://cars.example.com"), std::string(), now));
    EXPECT_FALSE(sessionCookieFor(std::nullopt, std::string("abc"), now));
}

TEST(SignInNavigation, WarnsBeforeSendingTheSessionInTheClear) {
    const std::pair<const char*, bool> cases[] = {
        {"http://cars.example.com", true},   {"http://192.168.1.20:4000", true},
        {"https://cars.example.com", false}, {"http://127.0.0.1:4000", false},
        {"http://localhost:4000", false},    {"http://[::1]:4000", false},
        {"http://127.8.9.10", false},        {"http://[::ffff:127.0.0.1]", false},
        {"http://128.0.0.1", true},          {"http://[::2]", true},
        {"http://[::ffff:10.0.0.1]", true},  {"http://127.0.0.1.example.com", true},
    };
    for (const auto& [server, warns] : cases)
        EXPECT_EQ(warnsBeforeSendingSession(std::string(server)), warns) << server;
    EXPECT_FALSE(warnsBeforeSendingSession(std::nullopt));
}

TEST(SignInNavigation, ARefusalNamesTheSchemeNeverTheAddress) {
    const QString text = refusedNavigationText(QUrl(QStringLiteral("data:text/html,<script>secret</script>")));
    EXPECT_TRUE(text.contains(QStringLiteral("\u201cdata:\u201d"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("secret")));
}

// As root the engine's sandbox refuses to start and takes the process with
// it: the sheet must know before it makes anything of the engine.
TEST(SignInNavigation, TheWebEngineCannotStartAsRootWithItsSandbox) {
    struct Case {
        unsigned user;
        const char* flags;
        bool sandboxDisabled;
        bool startable;
    };
    const Case cases[] = {
        {1000, "", false, true},
        {0, "", false, false},
        {0, "--disable-gpu", false, false},
        {0, "--disable-gpu  --no-sandbox", false, true},
        {0, "--no-sandboxes", false, false},  // another flag, not the sandbox's
        {0, "", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!webEngineStartProblem(c.user, c.flags, c.sandboxDisabled), c.startable)
            << c.user << " '" << c.flags << "' " << c.sandboxDisabled;
    // The reason shows under the heading "The web sign-in can't open here":
    // it says why, without the heading's words again.
    const auto problem = webEngineStartProblem(0, "", false);
    ASSERT_TRUE(problem);
    EXPECT_FALSE(problem->startsWith(QStringLiteral("The web sign-in"))) << problem->toStdString();
    EXPECT_TRUE(problem->contains(QStringLiteral("root"))) << problem->toStdString();
}

}  // namespace qv::app::pages
