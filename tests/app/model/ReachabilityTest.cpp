// Whether the server answers at all, as the live stream finds out first.

#include "app/model/ModelFixture.h"
#include "app/model/ScriptedStream.h"
#include "support/ShortRequestTimeout.h"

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

// "The server can't be reached" goes with the next answer that proves
// otherwise, whatever asked; a refusal is an answer, and no other call's
// answer takes it back.
TEST_F(ReachabilityTest, ANoteThatTheServerGaveNoAnswerGoesWithItsNextAnswer) {
    using namespace std::chrono_literals;
    const qv::test::ShortRequestTimeout shortTimeout(1000ms);
    struct Case {
        const char* what;
        Json fault;
        bool goes;
    };
    const Case cases[] = {
        {"no answer", Json{{"path", "/api/app/summary"}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}}, true},
        {"a refusal",
         Json{{"path", "/api/app/summary"},
              {"mode", "status"},
              {"status", 503},
              {"count", 1},
              {"body", R"({"ok":false,"error":"Server is restarting"})"}},
         false},
    };
    signIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.fault(c.fault);
        refreshAndWait();
        ASSERT_TRUE(model_->lastError());
        const std::string shown = *model_->lastError();
        EXPECT_EQ(model_->serverUnreachable(), c.goes);
        server_.releaseStalls();
        bool reloaded = false;
        model_->reloadSummary([&] { reloaded = true; });
        // The answer is heard before the reload's own end.
        ASSERT_TRUE(qv::test::waitUntil([&] { return reloaded; }, 5000));
        EXPECT_FALSE(model_->serverUnreachable());
        EXPECT_EQ(model_->lastError().has_value(), !c.goes) << shown;
        model_->setLastError(std::nullopt);
    }
}

}  // namespace
}  // namespace qv::app::test
