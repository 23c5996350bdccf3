// The stream loop: live state, reconnects and their back-off, the 401 rule.

#include "app/model/ModelFixture.h"
#include "app/model/ScriptedStream.h"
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
