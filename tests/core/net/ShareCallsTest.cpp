// A car's sharing against a real quorvel-devserver: the requests as they
// arrive, the strict reading of the answers, the server's memory of grants
// and links, the access log's filters and cursor, and the link address rule.

#include <gtest/gtest.h>

#include <set>

#include "core/model/Access.h"
#include "core/model/AccessLog.h"
#include "core/model/Share.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/AccessLogCalls.h"
#include "core/net/AdminCalls.h"
#include "core/net/AttendedFlag.h"
#include "core/net/EndpointRecords.h"
#include "core/net/PeopleCalls.h"
#include "core/net/SessionCalls.h"
#include "core/net/ShareCalls.h"
#include "core/store/Store.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace share_calls_test {

constexpr const char* kNova = "5YJ3E7EB2NF000001";
constexpr const char* kComet = "7SAYGDEE9PF000002";

class ShareCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AttendedFlag::shared().setAttended(true);
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        server_.clearRequests();
    }
    void TearDown() override {
        AttendedFlag::shared().setAttended(false);
        closePooledConnections();
    }
    Json lastRequest() {
        Json all = server_.requests();
        server_.clearRequests();
        return all.empty() ? Json::object() : all.back();
    }
    void answerOnce(const std::string& path, const std::string& body) {
        server_.fault({{"path", path}, {"mode", "status"}, {"status", 200}, {"body", body}, {"count", 1}});
    }

    API api_ = API::main();
    test::TestHome home_;
    test::DevServer server_;
};

TEST_F(ShareCallsTest, TheFourChangesSendTheirBodiesToTheCarsPath) {
    const std::string path = std::string("/api/app/share/") + kNova;
    struct Case {
        std::function<void()> call;
        const char* body;
    };
    const Case cases[] = {
        {[&] { shareWithAccount(api_, kNova, "jo+cars&co@example.com", "control"); },
         R"({"email":"jo+cars&co@example.com","level":"control"})"},
        {[&] { EXPECT_TRUE(createShareLink(api_, kNova, 0, "control", true)); },
         R"({"link":1,"days":0,"level":"control","claimable":1})"},
        {[&] { stopSharing(api_, kNova, 42); }, R"({"revoke_user":42})"},
        {[&] { deleteCarShareLink(api_, kNova, "k2Vq8xTz"); }, R"({"delete_token":"k2Vq8xTz"})"},
    };
    answerOnce(path, R"({"ok":true})");  // no member has that odd address
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        c.call();
        const Json seen = lastRequest();
        EXPECT_EQ(seen["method"], "POST");
        EXPECT_EQ(seen["target"], path);
        EXPECT_EQ(seen["body"], c.body);
    }
}

TEST_F(ShareCallsTest, TheServerKeepsGrantsAndLinksPerCar) {
    shareWithAccount(api_, kComet, "jo@example.com", "view");
    const auto token = createShareLink(api_, kComet, 7, "view", false);
    ASSERT_TRUE(token);
    auto info = fetchShareInfo(api_, kComet);
    ASSERT_TRUE(info.access && info.shares);
    ASSERT_EQ(info.access->size(), 1u);
    EXPECT_EQ(shareDisplayName(info.access->front()), "jo@example.com");
    ASSERT_EQ(info.shares->size(), 1u);
    EXPECT_EQ(info.shares->front().token, *token);
    EXPECT_TRUE(info.shares->front().expires_at);
    EXPECT_EQ(info.shares->front().claimable, 0);

    // The administrator's overview sees the same, and its changes reach the car.
    const auto overview = fetchAccess(api_);
    const auto& comet = overview.vehicles->at(1);
    EXPECT_EQ(comet.access->size(), 1u);
    deleteShareLink(api_, *token);
    revokeAccess(api_, kComet, info.access->front().user_id);
    info = fetchShareInfo(api_, kComet);
    EXPECT_TRUE(info.access->empty());
    EXPECT_TRUE(info.shares->empty());
}

TEST_F(ShareCallsTest, AnUnknownAddressIsRefusedWithTheBareCode) {
    try {
        shareWithAccount(api_, kNova, "nobody@example.com", "view");
        FAIL() << "shared with nobody";
    } catch (const APIError& error) {
        EXPECT_EQ(error.message(), "no_such_user");
    }
}

TEST_F(ShareCallsTest, ReadingIsStrict) {
    const std::string path = std::string("/api/app/share/") + kNova;
    const std::pair<const char*, bool> answers[] = {
        {R"({})", true},
        {R"({"shares":[{"token":"a","claimable":2,"expires_at":1797849600000}]})", true},
        {R"({"access":[{"user_id":null}]})", false},
        {R"({"access":[{"level":"view"}],"shares":[{"token":"ok"}]})", false},
        {R"({"shares":[{"token":"a","claimable":true}]})", false},
        {R"({"shares":[{"token":"a","expires_at":"soon"}]})", false},
        {R"({"access":{}})", false},
    };
    for (const auto& [body, reads] : answers) {
        SCOPED_TRACE(body);
        answerOnce(path, body);
        if (reads)
            EXPECT_NO_THROW(fetchShareInfo(api_, kNova));
        else
            EXPECT_ANY_THROW(fetchShareInfo(api_, kNova));
    }
    answerOnce(path, R"({"ok":true})");
    EXPECT_EQ(createShareLink(api_, kNova, 7, "view", false), std::nullopt);
}

TEST_F(ShareCallsTest, ALinkAddressIsTheServersOwnAndNeedsOne) {
    const std::string base = server_.url();
    EXPECT_EQ(shareLinkAddress("k2Vq8xTz"), base + "/s/k2Vq8xTz");
    // The token is one segment: it can't climb out of "/s/" or add a query.
    EXPECT_EQ(shareLinkAddress("../a b?x=1"), base + "/s/..%2Fa%20b%3Fx%3D1");
    EXPECT_EQ(shareLinkAddress(".."), std::nullopt);
    ASSERT_TRUE(Store::setServerURL(std::nullopt));
    EXPECT_EQ(shareLinkAddress("k2Vq8xTz"), std::nullopt);
}

TEST_F(ShareCallsTest, TheAccessLogIsFilteredAndPagedByCursor) {
    AccessLogQuery query;
    query.limit = 100;
    const auto first = fetchAccessLog(api_, query);
    ASSERT_EQ(first.rows.size(), 100u);
    ASSERT_TRUE(first.more.value_or(false) && first.next && first.summary);
    EXPECT_GT(first.summary->rows.value_or(0), 2000);
    query.before = first.next;
    const auto second = fetchAccessLog(api_, query);
    ASSERT_FALSE(second.rows.empty());
    EXPECT_LT(second.rows.front().id, first.rows.back().id);
    EXPECT_FALSE(second.summary);  // the summary comes with first pages only

    AccessLogQuery narrow;
    narrow.limit = 100;
    narrow.status = "4";
    narrow.country = "DE";
    for (const auto& row : fetchAccessLog(api_, narrow).rows) {
        EXPECT_GE(row.status, 400);
        EXPECT_LT(row.status, 500);
        EXPECT_EQ(row.country, "DE");
    }
    AccessLogQuery byText;
    byText.limit = 100;
    byText.q = "sam@EXAMPLE";
    const auto bySam = fetchAccessLog(api_, byText);
    ASSERT_FALSE(bySam.rows.empty());
    for (const auto& row : bySam.rows) EXPECT_EQ(row.user->email, "sam@example.com");
}

}  // namespace share_calls_test
}  // namespace qv
