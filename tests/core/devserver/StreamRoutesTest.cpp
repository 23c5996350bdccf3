// The local server's live stream from the outside: its switches refuse what
// they cannot use, and a stream lets go of its worker when its client leaves
// or its session ends (the pool is small and a stop waits for every worker).

#include <gtest/gtest.h>
#include <httplib.h>

#include <future>
#include <thread>

#include "core/json/Json.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "core/stream/EventStreamConnection.h"
#include "core/task/Cancellation.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

class StreamRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::setServerURL(Url::parse(server_.url())->text());
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
    }
    void TearDown() override { closePooledConnections(); }

    int openStreams() { return parseJson(client_.Get("/__control/stream")->body)["open"].get<int>(); }
    // Bounds a failure only; it measures nothing.
    bool waitForOpenStreams(int count) {
        for (int i = 0; i < 300 && openStreams() != count; ++i) std::this_thread::sleep_for(10ms);
        return openStreams() == count;
    }
    std::future<StreamOutcome> startStream(std::stop_source& stop, std::promise<void>& live) {
        return std::async(std::launch::async, [&] {
            CancellationScope scope(stop.get_token());
            EventStreamConnection::Handlers handlers;
            handlers.onLive = [&] { live.set_value(); };
            return EventStreamConnection().run(handlers);
        });
    }

    test::TestHome home_;
    test::DevServer server_;
    httplib::Client client_{"127.0.0.1", server_.port()};
};

TEST_F(StreamRoutesTest, SwitchesThatCannotBeUsedAreRefused) {
    const char* bodies[] = {
        R"([1])",
        R"({"push": {"event": "data"}})",                // neither data nor raw
        R"({"push": {"event": "da\nta", "data": {}}})",  // would forge a line
        R"({"push": {"raw": "a\r\ndata: forged"}})",
        R"({"push": "data"})",
        R"({"drop_after": -1})",
        R"({"drop_after": "3"})",
        R"({"drop_after": 3, "count": 0})",
        R"({"keepalive_ms": 1})",
        R"({"reading_ms": 0})",
        R"({"reading_ms": "200"})",
        R"({"script": "no"})",
        R"({"drop_now": 1})",
    };
    for (const char* body : bodies) {
        const auto result = client_.Post("/__control/stream", body, "application/json");
        ASSERT_TRUE(result) << body;
        EXPECT_EQ(result->status, 400) << body;
        EXPECT_EQ(parseJson(result->body)["error"], "invalid_stream") << body;
    }
    // Checked whole before anything is applied: the valid part did not happen.
    ASSERT_EQ(client_.Post("/__control/stream", R"({"script": false, "keepalive_ms": 1})", "application/json")->status,
              400);
    EXPECT_EQ(parseJson(client_.Get("/__control/stream")->body)["script"], true);
}

TEST_F(StreamRoutesTest, AStreamEndsWhenItsClientLeavesOrItsSessionEnds) {
    client_.Post("/__control/stream", R"({"script": false})", "application/json");
    {
        std::stop_source stop;
        std::promise<void> live;
        auto outcome = startStream(stop, live);
        ASSERT_EQ(live.get_future().wait_for(5s), std::future_status::ready);
        EXPECT_EQ(openStreams(), 1);
        stop.request_stop();
        ASSERT_EQ(outcome.wait_for(5s), std::future_status::ready);
        closePooledConnections();
        EXPECT_TRUE(waitForOpenStreams(0)) << "the server still holds the stream of a client that left";
    }
    {
        std::stop_source stop;
        std::promise<void> live;
        auto outcome = startStream(stop, live);
        ASSERT_EQ(live.get_future().wait_for(5s), std::future_status::ready);
        const httplib::Headers cookie{{"Cookie", "ts_session=" + *Store::sessionCookie()}};
        ASSERT_EQ(client_.Post("/api/logout", cookie, "{}", "application/json")->status, 200);
        ASSERT_EQ(outcome.wait_for(5s), std::future_status::ready);
        EXPECT_EQ(outcome.get().end, StreamEnd::ended);
        EXPECT_TRUE(waitForOpenStreams(0));
    }
}

}  // namespace
}  // namespace qv
