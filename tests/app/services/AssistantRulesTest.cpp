// The assistant's rules: failure texts, the quota, the choices on offer, the
// chat request of a turn and how answers and action results become messages.

#include <gtest/gtest.h>

#include "app/model/ErrorText.h"
#include "app/services/assistant/AssistantRules.h"
#include "core/net/APIError.h"

namespace qv::app::assistant {
namespace assistant_rules_test {

std::exception_ptr httpError(int status, std::optional<std::string> message = std::nullopt) {
    return std::make_exception_ptr(APIError::http(status, std::move(message)));
}

TEST(AssistantRules, ErrorTexts) {
    struct Case {
        std::exception_ptr error;
        std::string text;
    };
    const Case cases[] = {
        {std::make_exception_ptr(APIError::notConfigured()), "No server configured yet."},
        {std::make_exception_ptr(APIError::unauthorized()), "Signed out — sign in again."},
        {std::make_exception_ptr(APIError::demo()), "This demo is read-only"},
        // The server's own words are not shown for these three.
        {httpError(403, "nope"), "You don’t have access to that car."},
        {httpError(404, "gone"), "That alert isn’t on the server any more."},
        {httpError(503, "down"), "The AI analyst isn’t set up yet — ask your admin."},
        {httpError(429), "Slow down a little."},
        {httpError(429, ""), "Slow down a little."},
        {httpError(429, "too_many"), "Slow down a little."},
        {httpError(429, "ai_quota"), "Slow down a little."},
        {httpError(429, "Come back tomorrow"), "Come back tomorrow"},
        {httpError(500, "Model overloaded"), "Model overloaded"},
        {httpError(500), "The analyst couldn’t answer just now."},
    };
    for (const auto& one : cases) EXPECT_EQ(errorText(one.error), one.text);
    // Anything else speaks for itself.
    EXPECT_EQ(errorText(std::make_exception_ptr(std::runtime_error("odd"))),
              describeFailure(std::make_exception_ptr(std::runtime_error("odd"))));
}

TEST(AssistantRules, ADecisionAnswered404Or409HasExpired) {
    EXPECT_EQ(decisionErrorText(httpError(404)), "This card has expired. Ask Ohmie again.");
    EXPECT_EQ(decisionErrorText(httpError(409, "Already done")), "Already done");
    EXPECT_EQ(decisionErrorText(httpError(403, "x")), "You don’t have access to that car.");
}

TEST(AssistantRules, QuotaTextAndMerging) {
    EXPECT_EQ(quotaText(std::nullopt), std::nullopt);
    EXPECT_EQ(quotaText(AIQuota{.used = 3}), std::nullopt);
    EXPECT_EQ(quotaText(AIQuota{.used = 3, .limit = 0}), std::nullopt);
    EXPECT_EQ(quotaText(AIQuota{.limit = 20}), "0 of 20 questions today");
    EXPECT_EQ(quotaText(AIQuota{.used = 20, .limit = 20}), "No questions left today — resets at midnight UTC");

    const AIQuota held{.used = 6, .limit = 20};
    EXPECT_EQ(mergedQuota(held, std::nullopt), held);
    // The host's count is behind the one raised after answered turns.
    EXPECT_EQ(mergedQuota(held, AIQuota{.used = 4, .limit = 20}), held);
    EXPECT_EQ(mergedQuota(held, AIQuota{.used = 8, .limit = 20}), (AIQuota{.used = 8, .limit = 20}));
    // A new limit is taken even with a lower count.
    EXPECT_EQ(mergedQuota(held, AIQuota{.used = 1, .limit = 30}), (AIQuota{.used = 1, .limit = 30}));
    // No limit and a limit of 0 are the same limit.
    EXPECT_EQ(mergedQuota(AIQuota{.used = 5}, AIQuota{.used = 2, .limit = 0}), (AIQuota{.used = 5}));

    EXPECT_EQ(quotaAfterAnswer(AIQuota{.used = 4, .limit = 20}), (AIQuota{.used = 5, .limit = 20}));
    EXPECT_EQ(quotaAfterAnswer(AIQuota{.limit = 20}), (AIQuota{.used = 1, .limit = 20}));
    EXPECT_EQ(quotaAfterAnswer(AIQuota{.used = 4, .limit = 0}), (AIQuota{.used = 4, .limit = 0}));
    EXPECT_EQ(quotaAfterAnswer(AIQuota{.used = 4}), (AIQuota{.used = 4}));
}

TEST(AssistantRules, PageKeysAndChoicesOnOffer) {
    EXPECT_EQ(startersPageKey(std::nullopt, std::nullopt), "|");
    EXPECT_EQ(startersPageKey(std::string("dashboard"), std::nullopt), "dashboard|");
    EXPECT_EQ(startersPageKey(std::string("drives"), std::string("V1")), "drives|V1");

    const AIStarters starters{.greeting = "Hi", .starters = std::vector<AIChoice>{{.label = "Range?"}}};
    AIMessage answer = makeAssistantMessage("A");
    answer.choices = {{.label = "More"}};
    const AIAlertRef alert{.id = 1, .name = "Cold"};
    EXPECT_EQ(currentChoices(false, {}, std::nullopt, starters).front().label, "Range?");
    EXPECT_TRUE(currentChoices(false, {}, alert, starters).empty());
    EXPECT_TRUE(currentChoices(true, {answer}, std::nullopt, starters).empty());
    EXPECT_EQ(currentChoices(false, {answer}, std::nullopt, starters).front().label, "More");
    EXPECT_TRUE(currentChoices(false, {answer, makeUserMessage("Q")}, std::nullopt, starters).empty());
    EXPECT_TRUE(currentChoices(false, {}, std::nullopt, AIStarters{.greeting = "Hi"}).empty());
}

TEST(AssistantRules, TheChatRequestTakesTheAlertsCarFirst) {
    const std::vector<AIMessage> none;
    const auto request = [&](std::optional<AIAlertRef> event, std::optional<std::string> vin) {
        return chatRequest(none, event, vin, std::string("alerts"), "UTC");
    };
    EXPECT_EQ(request(std::nullopt, std::string("V1")).vin, "V1");
    EXPECT_EQ(request(std::nullopt, std::string()).vin, std::nullopt);
    EXPECT_EQ(request(AIAlertRef{.id = 9}, std::string("V1")).vin, "V1");
    EXPECT_EQ(request(AIAlertRef{.id = 9, .vin = "V2"}, std::string("V1")).vin, "V2");
    EXPECT_EQ(request(AIAlertRef{.id = 9}, std::nullopt).event_id, 9);
    EXPECT_EQ(request(std::nullopt, std::nullopt).view, "alerts");
}

TEST(AssistantRules, TheHistoryIsCappedToTheNewestMessages) {
    std::vector<AIMessage> messages;
    for (int i = 0; i < 70; ++i) messages.push_back(makeUserMessage("m" + std::to_string(i)));
    messages[3].failed = true;  // failed answers go back like any other
    const auto capped = cappedHistory(messages);
    ASSERT_EQ(capped.size(), kHistoryMessageCap);
    EXPECT_EQ(capped.front().content, "m20");
    EXPECT_EQ(capped.back().content, "m69");

    // One huge old message gives way; the newest always goes.
    std::vector<AIMessage> heavy{makeUserMessage(std::string(kHistoryTextCap, 'x')), makeUserMessage("now")};
    ASSERT_EQ(cappedHistory(heavy).size(), 1u);
    EXPECT_EQ(cappedHistory({makeUserMessage(std::string(kHistoryTextCap + 5, 'y'))}).size(), 1u);
}

TEST(AssistantRules, AnswersBecomeMessages) {
    AIReply reply;
    reply.text = "Renamed.";
    reply.changes = std::vector<std::string>{"Name is Blue", "Saved"};
    EXPECT_EQ(replyContent(reply), "Renamed.\n\nChanged: Name is Blue; Saved");
    EXPECT_TRUE(replyReportsChanges(reply));
    reply.changes = std::vector<std::string>{};
    EXPECT_EQ(replyContent(reply), "Renamed.");
    EXPECT_FALSE(replyReportsChanges(reply));
    EXPECT_EQ(replyContent(AIReply{}), "");
    const AIMessage message = replyMessage(AIReply{.cards = AICardList{{AICard{.key = "k", .type = "drive"}}}});
    EXPECT_EQ(message.role, "assistant");
    EXPECT_EQ(message.cards.size(), 1u);
    EXPECT_FALSE(message.failed);
}

TEST(AssistantRules, ActionResultSentences) {
    struct Case {
        const char* why;
        AIActionResult result;
        bool confirm;
        std::string sentence;
    };
    const Case cases[] = {
        {"done", {.ok = true}, true, "Done."},
        {"a summary", {.summary = "Locked."}, true, "Locked."},
        {"declined", {.summary = "Locked."}, false, "Cancelled. Nothing changed."},
        {"removed cars replace the summary",
         {.summary = "x", .removed = std::vector<std::string>{"a", "b"}, .history_deleted = true},
         true,
         "2 cars removed. Saved history deleted."},
        {"an empty removal", {.removed = std::vector<std::string>{}}, true, "0 cars removed. Saved history kept."},
        {"revocation then warnings",
         {.revocation_url = "https://t.example/r",
          .revocation_required = true,
          .warnings = std::vector<std::string>{"W1", "W2"}},
         true,
         "Done. The Tesla account owner must finish revocation at Tesla; it has not been confirmed. W1 W2"},
        {"no warnings", {.warnings = std::vector<std::string>{}}, true, "Done."},
    };
    for (const auto& one : cases) {
        const auto message = actionResultMessage(one.result, one.confirm);
        ASSERT_TRUE(message) << one.why;
        EXPECT_EQ(message->content, one.sentence) << one.why;
    }
    const auto revocation = actionResultMessage({.revocation_url = "https://t.example/r"}, true);
    ASSERT_EQ(revocation->sources.size(), 1u);
    EXPECT_EQ(revocation->sources[0].title, "Finish revocation at Tesla");
    EXPECT_FALSE(actionResultMessage({.ok = false, .summary = "x"}, true));
}

TEST(AssistantRules, ADecidedConfirmationLeavesEveryMessage) {
    AIMessage first = makeAssistantMessage("a");
    first.confirmations = {{.id = "c1"}, {.id = "c2"}};
    AIMessage second = makeAssistantMessage("b");
    second.confirmations = {{.id = "c1"}};
    std::vector<AIMessage> messages{first, second};
    EXPECT_TRUE(removeConfirmation(messages, "c1"));
    ASSERT_EQ(messages[0].confirmations.size(), 1u);
    EXPECT_EQ(messages[0].confirmations[0].id, "c2");
    EXPECT_TRUE(messages[1].confirmations.empty());
    EXPECT_EQ(messages[1].content, "b");
    EXPECT_FALSE(removeConfirmation(messages, "c1"));
}

}  // namespace assistant_rules_test
}  // namespace qv::app::assistant
