// The stream loop: live state, reconnects and their back-off, the 401 rule.

#include <chrono>
#include <functional>
#include <thread>

#include "app/model/ModelFixture.h"
#include "app/model/ScriptedStream.h"
#include "core/model/Account.h"
#include "core/model/Event.h"
#include "core/model/Latest.h"
#include "core/model/OnDemandReader.h"

namespace qv::app::test {
namespace {

class StreamTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        stream_ = std::make_shared<ScriptedStream>();
        model_->setStreamSource(stream_);
        model_->timing().streamLiveLongEnough = 0.15;
        model_->timing().streamDelay = [this](bool retrySoon, int attempt) {
            delays_.emplace_back(retrySoon, attempt);
            return 0.01;
        };
    }

    std::shared_ptr<ScriptedStream> stream_;
    std::vector<std::pair<bool, int>> delays_;
};

TEST_F(StreamTest, ReconnectsWithTheBackOffAndAfterALongConnectionSoon) {
    signIn();
    for (int i = 0; i < 7; ++i) stream_->add({500, {}, 0});
    stream_->add({200, {}, 0});    // dropped at once: a failure too
    stream_->add({200, {}, 300});  // lasted: the next one comes soon
    stream_->add({500, {}, 0});    // and the back-off starts again
    model_->startStream();
    model_->startStream();  // a second start while one runs starts nothing
    ASSERT_TRUE(qv::test::waitUntil([&] { return stream_->connections() == 11; }, 3000));
    model_->stopStream();
    const std::vector<std::pair<bool, int>> expected = {
        {false, 1}, {false, 2}, {false, 3}, {false, 4}, {false, 5},
        {false, 6}, {false, 6}, {false, 6}, {true, 0},  {false, 1},
    };
    EXPECT_EQ(delays_, expected);
    EXPECT_EQ(model_->streamGeneration(), 1);
}

TEST_F(StreamTest, LiveWhileConnectedAndStoppedWithTheScene) {
    signIn();
    model_->startStream();
    ASSERT_TRUE(qv::test::waitUntil([&] { return model_->streamLive(); }));
    const double confirmed = model_->streamConfirmedAt();
    EXPECT_GT(confirmed, AppModel::kDistantPast);

    model_->setSceneActive(false);
    model_->stopStream();
    EXPECT_FALSE(model_->streamLive());
    EXPECT_GE(model_->streamConfirmedAt(), confirmed);
    qv::test::settle(50);
    EXPECT_EQ(stream_->connections(), 1);  // no reconnect while in the background

    model_->startStream();  // refused while inactive
    qv::test::settle(50);
    EXPECT_EQ(stream_->connections(), 1);
}

TEST_F(StreamTest, SignedOutStartsNothing) {
    model_->startStream();
    qv::test::settle(50);
    EXPECT_EQ(stream_->connections(), 0);
    EXPECT_FALSE(model_->streamLive());
}

TEST_F(StreamTest, A401SignsOutOnlyWhenTheSignInCheckAgrees) {
    signIn();
    model_->timing().streamDelay = [this](bool retrySoon, int attempt) {
        delays_.emplace_back(retrySoon, attempt);
        return 0.3;  // time to change the server between the two connections
    };
    stream_->add({401, {}, 0});  // the session is still good: back off, stay signed in
    model_->startStream();
    ASSERT_TRUE(qv::test::waitUntil([&] { return delays_.size() == 1; }));
    EXPECT_TRUE(Store::isSignedIn());
    EXPECT_EQ(delays_.front(), std::make_pair(false, 1));

    server_.reset();  // the server forgot every session
    stream_->add({401, {}, 0});
    ASSERT_TRUE(qv::test::waitUntil([&] { return !Store::isSignedIn(); }));
    EXPECT_FALSE(model_->authed());
    qv::test::settle(50);
    EXPECT_EQ(stream_->connections(), 2);  // signed out: no reconnect
}

TEST_F(StreamTest, MessagesReachTheModelInOrder) {
    signIn();
    model_->setSummary(decode<Summary>(R"({"vehicles":[{"vin":"5YJ3E7EB2NF000001","status":"parked"}]})"));
    stream_->add(
        {200, {{"api", R"({"ok":false})"}, {"feed", R"({"id":1,"ts":10})"}, {"feed", R"({"id":2,"ts":20})"}}, 0});
    model_->startStream();
    ASSERT_TRUE(qv::test::waitUntil([&] { return model_->events().size() == 2; }));
    EXPECT_EQ(model_->apiOK(), false);
    EXPECT_EQ(model_->events()[0].id, 2);
    EXPECT_EQ(model_->alertBadge(), 2);
}

// Waits without running the main thread's event loop: whatever needs the
// main thread meanwhile cannot happen.
bool holdsWithoutEvents(const std::function<bool()>& condition, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST_F(StreamTest, ABurstIsReadWithoutTheMainThreadAndAnnouncedOnceInOrder) {
    signIn();
    model_->setSummary(decode<Summary>(R"({"vehicles":[{"vin":"5YJ3E7EB2NF000001","status":"parked"}]})"));
    model_->setLatest(decode<Latest>(R"({"data":{}})"));
    constexpr int kPairs = 400;  // within the timeline's bound: every one must stay
    ScriptedStream::Connection burst{200, {}, 0};
    for (int i = 1; i <= kPairs; ++i) {
        burst.messages.emplace_back("feed", R"({"id":)" + std::to_string(i) + R"(,"ts":)" + std::to_string(i) + "}");
        burst.messages.emplace_back("data", R"({"vin":"5YJ3E7EB2NF000001","ts":)" + std::to_string(i) +
                                                R"(,"data":{"BatteryLevel":)" + std::to_string(i % 100) + "}}");
    }
    stream_->add(burst);
    SignalCount latest(model_.get(), &AppModel::latestChanged);
    SignalCount events(model_.get(), &AppModel::eventsChanged);
    SignalCount badge(model_.get(), &AppModel::alertBadgeChanged);

    model_->startStream();
    // A reader that handed each message over and waited would stall at the first.
    ASSERT_TRUE(holdsWithoutEvents([&] { return stream_->delivered() == 2 * kPairs; }, 5000));
    ASSERT_TRUE(qv::test::waitUntil([&] { return model_->events().size() == kPairs; }));
    model_->stopStream();

    EXPECT_EQ(latest.count(), 1);
    EXPECT_EQ(events.count(), 1);
    EXPECT_EQ(badge.count(), 1);
    EXPECT_EQ(model_->alertBadge(), kPairs);
    for (int k = 0; k < kPairs; ++k) ASSERT_EQ(model_->events()[std::size_t(k)].id, kPairs - k) << k;
    EXPECT_EQ(model_->latest()->data->at("BatteryLevel"), (FieldEntry{JSONValue::number(kPairs % 100), kPairs}));
}

TEST_F(StreamTest, MessagesThatArriveWhileABatchIsAppliedFormTheNext) {
    signIn();
    model_->setSummary(decode<Summary>(R"({"vehicles":[{"vin":"5YJ3E7EB2NF000001","status":"parked"}]})"));
    ScriptedStream::Connection first{200, {{"feed", R"({"id":1,"ts":1})"}}, 400};
    stream_->add(first);
    SignalCount events(model_.get(), &AppModel::eventsChanged);
    model_->startStream();
    ASSERT_TRUE(qv::test::waitUntil([&] { return model_->events().size() == 1; }));
    stream_->add({200, {{"feed", R"({"id":2,"ts":2})"}, {"feed", R"({"id":3,"ts":3})"}}, 0});
    // The first connection ends; the next one brings two more, in one batch.
    ASSERT_TRUE(qv::test::waitUntil([&] { return model_->events().size() == 3; }, 5000));
    model_->stopStream();
    EXPECT_EQ(events.count(), 2);
    EXPECT_EQ(model_->events().front().id, 3);
}

}  // namespace
}  // namespace qv::app::test

namespace qv::app::test {
namespace {

// The real connection against the local server's scripted stream.
class LocalStreamTest : public ModelFixture {
protected:
    void streamSwitch(const Json& body) {
        HttpRequest request;
        request.url = server_.url() + "/__control/stream";
        request.method = "POST";
        request.setHeader("Content-Type", "application/json");
        request.body = body.dump();
        ASSERT_EQ(performRequest(request, SessionConfig::quick()).status, 200);
    }
    int streamRequests() const {
        int count = 0;
        for (const auto& path : paths()) count += path == "GET /api/stream";
        return count;
    }
};

TEST_F(LocalStreamTest, ReconnectsAfterTheServerDropsTheStream) {
    signIn();
    std::vector<std::pair<bool, int>> delays;
    model_->timing().streamDelay = [&](bool retrySoon, int attempt) {
        delays.emplace_back(retrySoon, attempt);
        return 0.02;
    };
    model_->startStream();
    ASSERT_TRUE(qv::test::waitUntil([&] { return model_->streamLive(); }));
    streamSwitch(Json{{"drop_now", true}});
    ASSERT_TRUE(qv::test::waitUntil([&] { return streamRequests() == 2 && model_->streamLive(); }));
    ASSERT_FALSE(delays.empty());
    EXPECT_EQ(delays.front(), std::make_pair(false, 1));  // it had not lasted: back off
    model_->stopStream();
    EXPECT_FALSE(model_->streamLive());
}

}  // namespace
}  // namespace qv::app::test
