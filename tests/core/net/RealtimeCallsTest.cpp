// The realtime session's calls against a real quorvel-devserver: the bodies
// as the server received them, the quota running out, heartbeats of known
// and unknown tokens, and answers that do not read.

#include <gtest/gtest.h>

#include "core/http/HttpTransport.h"
#include "core/json/Json.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/RealtimeCalls.h"
#include "core/net/SessionCalls.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace {

class RealtimeCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        server_.clearRequests();
    }
    void TearDown() override { closePooledConnections(); }

    test::TestHome home_;
    test::DevServer server_;
};

TEST_F(RealtimeCallsTest, StartHeartbeatAndStopCarryTheirBodies) {
    const RealtimeStatus before = fetchRealtimeStatus(API::main());
    EXPECT_FALSE(before.active);
    EXPECT_EQ(before.remaining, 3);
    EXPECT_EQ(before.limit, 3);
    EXPECT_TRUE(before.resets_at);

    const RealtimeStatus started = sendRealtime(API::quick(), "start", "TOKEN-A", std::string("5YJ3E7EB2NF000001"));
    EXPECT_TRUE(started.active);
    EXPECT_EQ(started.remaining, 2);
    ASSERT_TRUE(started.ends_at);
    EXPECT_TRUE(sendRealtime(API::quick(), "heartbeat", "TOKEN-A").active);
    EXPECT_FALSE(sendRealtime(API::quick(), "heartbeat", "TOKEN-B").active);
    EXPECT_FALSE(sendRealtime(API::quick(), "stop", "TOKEN-A").active);
    EXPECT_FALSE(sendRealtime(API::quick(), "heartbeat", "TOKEN-A").active);

    const Json seen = server_.requests();
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0]["method"], "GET");
    EXPECT_EQ(parseJson(seen[1]["body"].get<std::string>()),
              (Json{{"action", "start"}, {"token", "TOKEN-A"}, {"vin", "5YJ3E7EB2NF000001"}}));
    // Only "start" names the car.
    EXPECT_EQ(parseJson(seen[2]["body"].get<std::string>()), (Json{{"action", "heartbeat"}, {"token", "TOKEN-A"}}));
    EXPECT_EQ(parseJson(seen[4]["body"].get<std::string>()), (Json{{"action", "stop"}, {"token", "TOKEN-A"}}));
}

TEST_F(RealtimeCallsTest, AnExhaustedQuotaAnswersInactive) {
    for (const char* token : {"T1", "T2", "T3"}) EXPECT_TRUE(sendRealtime(API::quick(), "start", token, "V").active);
    const RealtimeStatus refused = sendRealtime(API::quick(), "start", "T4", std::string("V"));
    EXPECT_FALSE(refused.active);
    EXPECT_EQ(refused.remaining, 0);
}

TEST_F(RealtimeCallsTest, AnswersThatDoNotReadAreErrors) {
    struct Case {
        const char* body;
        int status;
    } cases[] = {
        {R"({"remaining":2,"limit":3,"resets_at":1})", 200},   // "active" is required
        {R"({"active":"yes","limit":3,"resets_at":1})", 200},  // and a Boolean
        {R"({"active":true})", 200},                           // "limit" is required
        {R"({"error":"rate_limited","message":"Slow down."})", 429},
    };
    for (const auto& c : cases) {
        server_.clearFaults();
        server_.fault(
            Json{{"path", "/api/app/driving/realtime"}, {"mode", "status"}, {"status", c.status}, {"body", c.body}});
        EXPECT_ANY_THROW(fetchRealtimeStatus(API::main())) << c.body;
    }
}

}  // namespace
}  // namespace qv
