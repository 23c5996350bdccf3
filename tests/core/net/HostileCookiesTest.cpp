// Session cookies from answers a hostile or broken server sends, over real
// HTTP: control characters, oversized cookies, two-digit years, and answers
// that come from another origin than the stored server.

#include <gtest/gtest.h>

#include "core/model/Account.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/CarCalls.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace {

using namespace std::string_literals;

constexpr const char* kAuthBody = R"({"authed":true})";

class HostileCookiesTest : public ::testing::Test {
protected:
    void SetUp() override { Store::setServerURL(Url::parse(server_.url())->text()); }
    void TearDown() override { closePooledConnections(); }

    void signIn() {
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        ASSERT_TRUE(Store::isSignedIn());
    }

    // The next sign-in check is answered byte for byte with these Set-Cookie fields.
    static Json rawAuthAnswer(const std::vector<std::string>& setCookies) {
        Json headers = Json::array({Json::array({"Content-Type", "application/json"})});
        for (const auto& cookie : setCookies) headers.push_back(Json::array({"Set-Cookie", cookie}));
        return Json{{"path", "/api/auth"}, {"mode", "raw"},      {"status", 200},
                    {"body", kAuthBody},   {"headers", headers}, {"count", 1}};
    }

    test::TestHome home_;
    test::DevServer server_;
};

TEST_F(HostileCookiesTest, AMalformedSessionCookieIsIgnoredWholeAndTheStoredOneStays) {
    struct Case {
        const char* why;
        std::string field;
    };
    const Case cases[] = {
        {"a control character in the value",
         "ts_session=ab\x01"s
         "cd; Path=/"},
        {"a bare CR in the value", "ts_session=ab\rcd; Path=/"},
        {"DEL in the value",
         "ts_session=ab\x7f"s
         "cd"},
        {"a unit separator in the back cookie",
         "ts_back=ab\x1f"s
         "cd"},
        // The transport may refuse the whole answer; either way nothing is stored.
        {"a NUL in the value", "ts_session=ab\0cd; Path=/"s},
        {"a control character in the name", "ts_session\x0b=evil"s},
        {"name and value beyond 4096 octets", "ts_session=" + std::string(4096, 'a')},
        {"a back cookie beyond 4096 octets", "ts_back=" + std::string(4090, 'b')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        signIn();
        const auto session = Store::sessionCookie();
        const auto back = Store::backCookie();
        server_.fault(rawAuthAnswer({c.field}));
        try {
            fetchAuthState(API::main());
        } catch (const TransportError&) {
            // A header field the transport cannot read fails the answer: fine.
        }
        EXPECT_EQ(Store::sessionCookie(), session);
        EXPECT_EQ(Store::backCookie(), back);
        // Every later request still goes out and is answered.
        EXPECT_NO_THROW(fetchSummary(API::main()));
        server_.clearFaults();
    }
}

TEST_F(HostileCookiesTest, AnOldDateWithATwoDigitYearDeletesTheSession) {
    signIn();
    const std::string cookie = *Store::sessionCookie();
    // "70" is 1970, not 2070: the server is deleting the cookie.
    server_.fault(rawAuthAnswer({"ts_session=" + cookie + "; Expires=Thu, 01-Jan-70 00:00:01 GMT; Path=/"}));
    fetchAuthState(API::main());
    EXPECT_FALSE(Store::sessionCookie());
    EXPECT_FALSE(Store::isSignedIn());
}

TEST_F(HostileCookiesTest, AnAnswerFromAnotherOriginCannotSetTheSession) {
    test::DevServer elsewhere;
    signIn();
    const auto session = Store::sessionCookie();
    // The stored server sends the sign-in check on to another server, which
    // hands out a session of its own.
    server_.fault({{"path", "/api/auth"},
                   {"mode", "status"},
                   {"status", 302},
                   {"body", ""},
                   {"headers", Json::array({Json::array({"Location", elsewhere.url() + "/api/auth"})})},
                   {"count", 1}});
    elsewhere.fault({{"path", "/api/auth"},
                     {"mode", "status"},
                     {"status", 200},
                     {"body", kAuthBody},
                     {"headers", Json::array({Json::array({"Set-Cookie", "ts_session=FROM-ELSEWHERE; Path=/"}),
                                              Json::array({"Set-Cookie", "ts_back=BACK-ELSEWHERE; Path=/"})})},
                     {"count", 1}});
    const auto back = Store::backCookie();
    EXPECT_EQ(fetchAuthState(API::main()).authed, true);
    EXPECT_EQ(elsewhere.requests().size(), 1u);  // the redirect was followed
    EXPECT_EQ(Store::sessionCookie(), session);
    EXPECT_EQ(Store::backCookie(), back);
    EXPECT_NO_THROW(fetchSummary(API::main()));
}

}  // namespace
}  // namespace qv
