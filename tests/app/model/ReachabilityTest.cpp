// Whether the server answers at all, as the live stream finds out first.

#include "app/model/ModelFixture.h"
#include "app/model/ScriptedStream.h"

namespace qv::app::test {
namespace {

class ReachabilityTest : public ModelFixture {};

// Only silence counts: an error status is an answer.
TEST_F(ReachabilityTest, AConnectionWithoutAnyAnswerMakesTheServerUnreachable) {
    struct Case {
        const char* what;
        int status;
        bool unreachable;
    };
    const Case cases[] = {
        {"an error status", 503, false},
        {"no answer", 0, true},
    };
    signIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Connections of the one kind only; the one after them would be live.
        auto stream = std::make_shared<ScriptedStream>();
        for (int i = 0; i < 4; ++i) stream->add({c.status, {}, 0});
        model_->setStreamSource(stream);
        model_->startStream();
        ASSERT_TRUE(qv::test::waitUntil([&] { return stream->connections() >= 3; }, 3000));
        model_->stopStream();
        qv::test::settle(20);
        EXPECT_EQ(model_->serverUnreachable(), c.unreachable);
        // A live connection shows the server is there after all.
        if (c.unreachable) {
            model_->startStream();
            ASSERT_TRUE(qv::test::waitUntil([&] { return model_->streamLive(); }, 3000));
            EXPECT_FALSE(model_->serverUnreachable());
            model_->stopStream();
        }
    }
}

TEST_F(ReachabilityTest, TheStreamNoticesAServerThatWentAway) {
    signIn();
    refreshAndWait();
    model_->startStream();
    ASSERT_TRUE(qv::test::waitUntil([&] { return model_->streamLive(); }, 5000));
    EXPECT_FALSE(model_->serverUnreachable());
    server_.stop();
    ASSERT_TRUE(qv::test::waitUntil([&] { return model_->serverUnreachable(); }, 5000));
    EXPECT_FALSE(model_->lastError());  // nothing was asked: only the silence is known
    model_->stopStream();
}

}  // namespace
}  // namespace qv::app::test
