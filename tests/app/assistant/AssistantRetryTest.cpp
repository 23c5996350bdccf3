// A turn that did not reach the server offers Retry beside its failure in the
// panel, and Retry sends the member's question again, as it was typed.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "app/assistant/AIAnalystPanel.h"
#include "app/assistant/AssistantChip.h"
#include "app/design/TextStyles.h"
#include "app/services/assistant/AIAnalyst.h"
#include "app/support/EventLoop.h"
#include "core/http/HttpTransport.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace assistant_retry_test {
using namespace qv;
using namespace qv::app;
using namespace qv::app::pages::assistant;
using qv::test::waitUntil;

class AssistantRetryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::setServerURL(server_.url());
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        analyst_.setContext(std::string("5YJ3E7EB2NF000001"), std::string("dashboard"));
        AssistantContext context;
        context.analyst = &analyst_;
        panel_ = std::make_unique<AIAnalystPanel>(context, nullptr, nullptr);
        panel_->show();
        server_.clearRequests();
    }
    void TearDown() override {
        panel_.reset();
        closePooledConnections();
    }

    AssistantChip* retryChip() const {
        for (auto* chip : panel_->logContent()->findChildren<AssistantChip*>())
            if (chip->accessibleName() == QLatin1String("Retry") && chip->isVisible()) return chip;
        return nullptr;
    }
    // The texts of the log's bubbles, oldest first.
    std::vector<std::string> said() const {
        std::vector<std::string> texts;
        for (const AIMessage& message : analyst_.messages()) texts.push_back(message.content);
        return texts;
    }
    void ask(const std::string& question) {
        analyst_.setDraft(question);
        emit panel_->field()->returnPressed();
    }

    qv::test::TestHome home_;
    qv::test::DevServer server_;
    AIAnalyst analyst_{AIAnalyst::Hooks{}};
    std::unique_ptr<AIAnalystPanel> panel_;
};

TEST_F(AssistantRetryTest, RetryBesideAFailureSendsTheQuestionAgain) {
    // The connection breaks under the question (the transport's own second try too).
    server_.fault({{"path", "/api/app/ai/chat"}, {"mode", "drop"}});
    ask("Show my last drive");
    ASSERT_TRUE(waitUntil([&] { return retryChip() != nullptr; }, 5000));
    ASSERT_EQ(analyst_.messages().size(), 2u);
    EXPECT_TRUE(analyst_.messages().back().failed);
    EXPECT_TRUE(panel_->field()->text().isEmpty());

    server_.clearFaults();
    server_.clearRequests();
    retryChip()->click();
    ASSERT_TRUE(waitUntil(
        [&] { return !analyst_.isBusy() && analyst_.messages().size() == 2 && !analyst_.messages().back().failed; },
        5000));
    EXPECT_EQ(said().front(), "Show my last drive");
    EXPECT_EQ(analyst_.messages().back().cards.size(), 1u);
    EXPECT_EQ(retryChip(), nullptr);
    ASSERT_EQ(server_.requestsTo("/api/app/ai/chat").size(), 1u);

    // A refusal is the server's answer: nothing to send again.
    ask("error 403");
    ASSERT_TRUE(waitUntil([&] { return !analyst_.isBusy() && analyst_.messages().back().failed; }, 5000));
    EXPECT_EQ(retryChip(), nullptr);

    // The server is gone: its sentence, and Retry beside it, which keeps the question.
    ASSERT_EQ(server_.stop(), 0);
    ask("How is my battery?");
    ASSERT_TRUE(waitUntil([&] { return !analyst_.isBusy() && retryChip() != nullptr; }, 5000));
    EXPECT_EQ(said().back(), "The server can't be reached.");
    const std::size_t before = analyst_.messages().size();
    retryChip()->click();
    ASSERT_TRUE(waitUntil([&] { return !analyst_.isBusy() && retryChip() != nullptr; }, 5000));
    ASSERT_EQ(analyst_.messages().size(), before);  // one report, not two
    EXPECT_EQ(said()[before - 2], "How is my battery?");
}

// Retry while the server still drops the question: the failure stays with
// its Retry reading "Retrying…" until the run settles, then says when the
// failure came again ("Last tried at …").
TEST_F(AssistantRetryTest, RetryShowsItTriesAndWhenTheFailureCameBack) {
    const auto triedLine = [&]() -> QString {
        for (auto* label :
             panel_->logContent()->findChildren<design::StyledLabel*>(QStringLiteral("qv.assistant.tried")))
            if (label->isVisible()) return label->sourceText();
        return {};
    };
    const auto chip = [&](const QString& name) -> AssistantChip* {
        for (auto* found : panel_->logContent()->findChildren<AssistantChip*>())
            if (found->accessibleName() == name && found->isVisible()) return found;
        return nullptr;
    };
    server_.fault({{"path", "/api/app/ai/chat"}, {"mode", "drop"}});
    ask("Show my last drive");
    ASSERT_TRUE(waitUntil([&] { return retryChip() != nullptr; }, 5000));
    const double firstTry = *analyst_.messages().back().triedAtMs;
    EXPECT_EQ(triedLine(), QStringLiteral("Last tried at ") + QString::fromStdString(formatClockTime(firstTry)));

    // The retried question is held by the server: the failure stays, its Retry says it tries.
    server_.clearFaults();
    server_.fault({{"path", "/api/app/ai/chat"}, {"mode", "stall"}, {"ms", 60000}, {"count", 1}});
    server_.clearRequests();
    retryChip()->click();
    ASSERT_TRUE(waitUntil([&] { return !server_.requestsTo("/api/app/ai/chat").empty(); }, 5000));
    AssistantChip* retrying = chip(QStringLiteral("Retrying\u2026"));
    ASSERT_NE(retrying, nullptr);
    EXPECT_FALSE(retrying->isEnabled());
    EXPECT_EQ(retryChip(), nullptr);
    retrying->click();  // busy: not asked twice
    server_.fault({{"path", "/api/app/ai/chat"}, {"mode", "drop"}});
    server_.releaseStalls();

    // The stalled question was answered; asked again, the server drops it: a new failure, a new time.
    ASSERT_TRUE(waitUntil([&] { return !analyst_.isBusy(); }, 5000));
    EXPECT_EQ(server_.requestsTo("/api/app/ai/chat").size(), 1u);
    EXPECT_FALSE(analyst_.messages().back().failed);
    ask("How is my battery?");
    ASSERT_TRUE(waitUntil([&] { return !analyst_.isBusy() && retryChip() != nullptr; }, 5000));
    retryChip()->click();
    ASSERT_TRUE(waitUntil([&] { return !analyst_.isBusy() && retryChip() != nullptr; }, 5000));
    const AIMessage& again = analyst_.messages().back();
    ASSERT_TRUE(again.failed && again.triedAtMs);
    EXPECT_GE(*again.triedAtMs, firstTry);
    EXPECT_EQ(chip(QStringLiteral("Retrying\u2026")), nullptr);
    EXPECT_EQ(triedLine(),
              QStringLiteral("Last tried at ") + QString::fromStdString(formatClockTime(*again.triedAtMs)));
}

}  // namespace assistant_retry_test
