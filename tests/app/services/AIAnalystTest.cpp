// The assistant's state against the local server: a chat with every kind of
// answer, the quota, a double send, Analyze, decisions on proposed actions,
// cancelled turns and the binding to the session.

#include <gtest/gtest.h>

#include "app/services/assistant/AIAnalyst.h"
#include "app/support/EventLoop.h"
#include "core/http/HttpTransport.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv::app {
namespace ai_analyst_test {

using qv::test::settle;
using qv::test::waitUntil;

class AIAnalystTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::setServerURL(server_.url());
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        analyst_ = std::make_unique<AIAnalyst>(AIAnalyst::Hooks{.refreshShared = [this] { ++refreshes_; }});
        analyst_->setContext(std::string("5YJ3E7EB2NF000001"), std::string("dashboard"));
        server_.clearRequests();
    }
    void TearDown() override {
        analyst_.reset();
        closePooledConnections();
    }

    bool idle() {
        return waitUntil([&] { return !analyst_->isBusy(); }, 5000);
    }
    void say(const std::string& text) {
        analyst_->setDraft(text);
        analyst_->sendDraft();
        ASSERT_TRUE(idle());
    }
    Json sentTo(const std::string& path, std::size_t index = 0) const {
        return parseJson(server_.requestsTo(path)[index]["body"].get<std::string>());
    }
    const AIMessage& last() const { return analyst_->messages().back(); }

    qv::test::TestHome home_;
    qv::test::DevServer server_;
    std::unique_ptr<AIAnalyst> analyst_;
    int refreshes_ = 0;
};

TEST_F(AIAnalystTest, AChatSendsTheConversationAndShowsTheAnswer) {
    say("  Show my last drive \n");
    ASSERT_EQ(analyst_->messages().size(), 2u);
    EXPECT_EQ(analyst_->messages()[0].content, "Show my last drive");
    EXPECT_TRUE(analyst_->draft().empty());
    EXPECT_EQ(last().cards.size(), 1u);
    EXPECT_FALSE(analyst_->currentChoices().empty());
    const Json body = sentTo("/api/app/ai/chat");
    EXPECT_EQ(body["vin"], "5YJ3E7EB2NF000001");
    EXPECT_EQ(body["view"], "dashboard");
    EXPECT_FALSE(body["tz"].get<std::string>().empty());

    analyst_->sendChoice(analyst_->currentChoices().front());
    ASSERT_TRUE(idle());
    const Json second = sentTo("/api/app/ai/chat", 1);
    ASSERT_EQ(second["history"].size(), 3u);
    EXPECT_EQ(second["history"][1]["role"], "assistant");

    say("rename the car");
    EXPECT_EQ(refreshes_, 1);
    EXPECT_NE(last().content.find("\n\nChanged: "), std::string::npos);
}

TEST_F(AIAnalystTest, ABlankDraftOrADoubleSendGoesOutOnce) {
    analyst_->setDraft(" \n ");
    analyst_->sendDraft();
    EXPECT_EQ(analyst_->draft(), " \n ");
    EXPECT_FALSE(analyst_->isBusy());

    analyst_->setDraft("How is my battery?");
    analyst_->sendDraft();
    analyst_->setDraft("Again");
    analyst_->sendDraft();  // still busy: the draft waits
    EXPECT_EQ(analyst_->draft(), "Again");
    ASSERT_TRUE(idle());
    EXPECT_EQ(server_.requestsTo("/api/app/ai/chat").size(), 1u);
}

TEST_F(AIAnalystTest, TheQuotaCountsAnsweredTurnsAndFailuresAreMessages) {
    analyst_->applyQuota(AIQuota{.used = 4, .limit = 20});
    say("hello");
    EXPECT_EQ(analyst_->quotaText(), "5 of 20 questions today");
    analyst_->applyQuota(AIQuota{.used = 3, .limit = 20});  // the host lags behind
    EXPECT_EQ(analyst_->quota()->used, 5);

    say("error 429");
    EXPECT_TRUE(last().failed);
    EXPECT_EQ(last().content, "Slow down a little.");
    EXPECT_EQ(analyst_->quota()->used, 5);
    say("error 503");
    EXPECT_EQ(last().content, "The AI analyst isn’t set up yet — ask your admin.");
}

// A turn that got no answer, or met a server that broke down, may be sent
// again; one the server refused may not.
TEST_F(AIAnalystTest, OnlyATurnTheServerDidNotRefuseIsOfferedAgain) {
    struct Case {
        const char* what;
        Json fault;
        bool retryable;
    };
    const Case cases[] = {
        {"no answer", {{"mode", "drop"}}, true},
        {"a server error", {{"mode", "status"}, {"status", 500}, {"body", "{}"}}, true},
        {"a gateway without its server", {{"mode", "status"}, {"status", 502}, {"body", "{}"}}, true},
        {"no analyst set up", {{"mode", "status"}, {"status", 503}, {"body", "{}"}}, false},
        {"no access", {{"mode", "status"}, {"status", 403}, {"body", "{}"}}, false},
        {"too many questions", {{"mode", "status"}, {"status", 429}, {"body", "{}"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Json fault = c.fault;
        fault["path"] = "/api/app/ai/chat";
        server_.fault(fault);
        say("How is my battery?");
        server_.clearFaults();
        EXPECT_TRUE(last().failed);
        EXPECT_EQ(last().retryable, c.retryable);
        EXPECT_EQ(analyst_->canRetry(), c.retryable);
    }
    // Another question after the failure: the earlier one is no longer offered.
    server_.fault({{"path", "/api/app/ai/chat"}, {"mode", "drop"}});
    say("How is my battery?");
    server_.clearFaults();
    ASSERT_TRUE(analyst_->canRetry());
    say("hello");
    EXPECT_FALSE(analyst_->canRetry());
}

// Retry sends the failed turn again as it was: the member's words stay, the
// failure report goes and the answer takes its place.
TEST_F(AIAnalystTest, RetrySendsTheFailedQuestionAgain) {
    // The transport tries a dropped connection once more itself: the drop lasts until cleared.
    server_.fault({{"path", "/api/app/ai/chat"}, {"mode", "drop"}});
    say("Show my last drive");
    server_.clearFaults();
    server_.clearRequests();
    ASSERT_EQ(analyst_->messages().size(), 2u);
    ASSERT_TRUE(analyst_->canRetry());
    analyst_->retry();
    EXPECT_TRUE(analyst_->isBusy());
    analyst_->retry();  // a second press while it runs sends nothing more
    ASSERT_TRUE(idle());
    ASSERT_EQ(analyst_->messages().size(), 2u);
    EXPECT_EQ(analyst_->messages()[0].content, "Show my last drive");
    EXPECT_FALSE(last().failed);
    EXPECT_EQ(last().cards.size(), 1u);
    EXPECT_FALSE(analyst_->canRetry());
    ASSERT_EQ(server_.requestsTo("/api/app/ai/chat").size(), 1u);
    const Json again = sentTo("/api/app/ai/chat");
    ASSERT_EQ(again["history"].size(), 1u);
    EXPECT_EQ(again["history"][0]["content"], "Show my last drive");

    // A failed analysis of an alert is sent again about the same alert.
    server_.fault({{"path", "/api/app/ai/chat"}, {"mode", "drop"}});
    analyst_->analyze({.id = 79999, .vin = std::nullopt, .name = "doorOpen"}, std::nullopt);
    ASSERT_TRUE(idle());
    server_.clearFaults();
    server_.clearRequests();
    ASSERT_TRUE(analyst_->canRetry());
    analyst_->retry();
    ASSERT_TRUE(idle());
    ASSERT_EQ(analyst_->messages().size(), 1u);
    EXPECT_FALSE(last().failed);
    EXPECT_EQ(sentTo("/api/app/ai/chat")["event_id"], 79999);
}

TEST_F(AIAnalystTest, AnalyzeStartsAFreshConversationAboutTheAlert) {
    say("hello");
    analyst_->analyze({.id = 77, .vin = std::nullopt, .name = ""}, std::string("7SAYGDEE9PF000002"));
    EXPECT_TRUE(analyst_->isOpen());
    EXPECT_EQ(analyst_->event()->name, "this alert");
    ASSERT_TRUE(idle());
    ASSERT_EQ(analyst_->messages().size(), 1u);
    const Json body = sentTo("/api/app/ai/chat", 1);
    EXPECT_EQ(body["event_id"], 77);
    EXPECT_EQ(body["vin"], "7SAYGDEE9PF000002");
    EXPECT_TRUE(body["history"].empty());
    // The alert keeps its car while the host follows another page.
    analyst_->setContext(std::string("5YJ3E7EB2NF000001"), std::nullopt);
    EXPECT_EQ(analyst_->contextVIN(), "7SAYGDEE9PF000002");
    EXPECT_EQ(analyst_->contextView(), "dashboard");
}

TEST_F(AIAnalystTest, ALaterTurnDropsTheAnswerOfTheOneItCancelled) {
    server_.fault({{"path", "/api/app/ai/chat"}, {"mode", "stall"}, {"ms", 600}, {"count", 1}});
    analyst_->setDraft("slow one");
    analyst_->sendDraft();
    analyst_->newChat();
    EXPECT_FALSE(analyst_->isBusy());
    EXPECT_TRUE(analyst_->messages().empty());
    settle(900);
    EXPECT_TRUE(analyst_->messages().empty());
}

TEST_F(AIAnalystTest, ADecisionAnswersOnceAndTheCardLeavesEveryMessage) {
    say("lock the car");
    const AIConfirmation card = last().confirmations.front();
    // The same card in an earlier message too.
    auto messages = analyst_->messages();
    messages.front().confirmations = {card};
    analyst_->setMessages(messages);

    analyst_->confirm(card, true);
    analyst_->confirm(card, true);
    ASSERT_TRUE(idle());
    EXPECT_EQ(server_.requestsTo("/api/app/ai/actions/act-lock-1").size(), 1u);
    EXPECT_EQ(last().content, "Locked Nova.");
    EXPECT_EQ(refreshes_, 1);
    for (const auto& message : analyst_->messages()) EXPECT_TRUE(message.confirmations.empty());

    analyst_->confirm({.id = "stale-1"}, false);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(last().failed);
    EXPECT_EQ(last().content, "This card has expired. Ask Ohmie again.");

    analyst_->confirm({.id = "act-fail"}, true);
    ASSERT_TRUE(idle());
    EXPECT_EQ(last().content, "The action did not complete. Ask Ohmie again.");
    EXPECT_EQ(refreshes_, 1);
}

TEST_F(AIAnalystTest, ANewSessionStartsOverBeforeItsFirstUse) {
    say("hello");
    analyst_->setOffset(QSizeF(10, 20));
    Store::bumpSessionGeneration();
    analyst_->setDraft("for the next member");
    analyst_->sendDraft();  // the reset clears the draft before it is read
    EXPECT_TRUE(analyst_->messages().empty());
    EXPECT_TRUE(analyst_->draft().empty());
    EXPECT_EQ(analyst_->offset(), QSizeF(10, 20));
    EXPECT_EQ(analyst_->boundSession(), Store::sessionKey());
}

// The session changes while a turn or a decision waits for the server: the
// core drops the answer, and the typing dots go with it (nothing is said).
TEST_F(AIAnalystTest, ARunTheSessionEndedUnderIsBusyNoMore) {
    say("lock the car");
    const AIConfirmation card = last().confirmations.front();
    const std::size_t before = analyst_->messages().size();
    struct Case {
        const char* name;
        const char* path;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"turn", "/api/app/ai/chat",
         [&] {
             analyst_->setDraft("slow one");
             analyst_->sendDraft();
         }},
        {"decision", "/api/app/ai/actions/act-lock-1", [&] { analyst_->confirm(card, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.clearRequests();
        server_.fault({{"path", c.path}, {"mode", "stall"}, {"ms", 400}, {"count", 1}});
        c.start();
        ASSERT_TRUE(waitUntil([&] { return !server_.requestsTo(c.path).empty(); }, 5000));
        EXPECT_TRUE(analyst_->isBusy());
        Store::bumpSessionGeneration();
        EXPECT_TRUE(idle());
        EXPECT_FALSE(analyst_->messages().back().failed);
    }
    EXPECT_EQ(analyst_->messages().size(), before + 1);  // only the member's own words
    EXPECT_EQ(refreshes_, 0);
}

TEST_F(AIAnalystTest, StartersAreAskedOncePerPageKey) {
    analyst_->loadStarters();
    ASSERT_TRUE(waitUntil([&] { return analyst_->starters().has_value(); }, 5000));
    EXPECT_EQ(analyst_->startersKey(), "dashboard|5YJ3E7EB2NF000001");
    analyst_->loadStarters();
    settle(200);
    EXPECT_EQ(server_.requestsTo("/api/app/ai/starters").size(), 1u);
    EXPECT_EQ(analyst_->currentChoices().size(), analyst_->starters()->starters->size());
    // Closed panel: a new page is stored, not asked for.
    analyst_->setContext(std::nullopt, std::string("drives"));
    EXPECT_EQ(analyst_->contextVIN(), std::nullopt);
    settle(200);
    EXPECT_EQ(server_.requestsTo("/api/app/ai/starters").size(), 1u);
}

}  // namespace ai_analyst_test
}  // namespace qv::app
