// The assistant's calls against the local server: what each sends, what it
// reads back, and the sign-in by device code that is approved on the second
// poll.

#include <gtest/gtest.h>

#include <functional>

#include "core/http/HttpTransport.h"
#include "core/json/Json.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/AssistantCalls.h"
#include "core/net/SessionCalls.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace assistant_calls_test {

class AssistantCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(login(api_, *Url::parse(server_.url()), server_.email(), server_.password()));
        server_.clearRequests();
    }
    void TearDown() override { closePooledConnections(); }

    std::string contentType(const Json& entry) const {
        auto found = entry["headers"].find("Content-Type");
        return found == entry["headers"].end() ? "" : found->get<std::string>();
    }

    test::TestHome home_;
    test::DevServer server_;
    API api_ = API::main();
};

TEST_F(AssistantCallsTest, EachCallSendsItsRequest) {
    struct Case {
        const char* name;
        std::function<void(const API&)> call;
        const char* method;
        std::string path;
        std::string query;
        std::optional<std::string> body;
    };
    const Case cases[] = {
        {"starters without page or car",
         [](const API& a) { fetchAIStarters(a, std::nullopt, std::nullopt); },
         "GET",
         "/api/app/ai/starters",
         "view=dashboard",
         {}},
        {"starters with a car only",
         [](const API& a) { fetchAIStarters(a, std::nullopt, "V 1"); },
         "GET",
         "/api/app/ai/starters",
         "view=dashboard&vin=V%201",
         {}},
        {"an empty car adds nothing, an empty page is sent empty",
         [](const API& a) { fetchAIStarters(a, std::string(), std::string()); },
         "GET",
         "/api/app/ai/starters",
         "view=",
         {}},
        {"confirm", [](const API& a) { sendAIAction(a, "act-lock-1", true); }, "POST", "/api/app/ai/actions/act-lock-1",
         "", R"({"confirm":true})"},
        // Declining still carries its body.
        {"decline", [](const API& a) { sendAIAction(a, "act-lock-1", false); }, "DELETE",
         "/api/app/ai/actions/act-lock-1", "", R"({"confirm":false})"},
        {"a blank key is left out", [](const API& a) { fetchAIModels(a, "openai", std::string(" \n ")); }, "POST",
         "/api/admin/ai/models", "", R"({"provider":"openai"})"},
        {"a key goes trimmed", [](const API& a) { fetchAIModels(a, "openai", std::string(" sk-1\n")); }, "POST",
         "/api/admin/ai/models", "", R"({"provider":"openai","key":"sk-1"})"},
        {"any provider but chatgpt connects as xai", [](const API& a) { connectAIProvider(a, "openai"); }, "POST",
         "/api/admin/ai/xai/connect", "", "{}"},
        {"chatgpt connects as itself", [](const API& a) { connectAIProvider(a, "chatgpt"); }, "POST",
         "/api/admin/ai/chatgpt/connect", "", "{}"},
        {"a poll without login id is the empty object", [](const API& a) { pollAIProvider(a, "", std::nullopt); },
         "POST", "/api/admin/ai/xai/poll", "", "{}"},
        {"cancel", [](const API& a) { cancelSubscriptionSignIn(a, "login-9"); }, "POST", "/api/admin/ai/chatgpt/cancel",
         "", R"({"loginId":"login-9"})"},
        {"disconnect", [](const API& a) { disconnectAIProvider(a, "chatgpt"); }, "POST",
         "/api/admin/ai/chatgpt/disconnect", "", "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.clearRequests();
        try {
            c.call(api_);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "failed: " << error.what();
        }
        const Json seen = server_.requests();
        ASSERT_EQ(seen.size(), 1u) << seen.dump();
        EXPECT_EQ(seen[0]["method"], c.method);
        EXPECT_EQ(seen[0]["path"], c.path);
        EXPECT_EQ(seen[0]["query"], c.query);
        if (c.body) {
            EXPECT_EQ(seen[0]["body"], *c.body);
            EXPECT_EQ(contentType(seen[0]), "application/json");
        } else {
            EXPECT_EQ(seen[0]["body"], "");
        }
    }
}

TEST_F(AssistantCallsTest, AChatSendsItsBodyAndReadsEveryKindOfAnswer) {
    AIChatRequest request;
    request.tz = "Europe/Berlin";
    request.view = "drives";
    request.history = {{"user", "Show my last drive"}};
    const AIReply reply = postAIChat(api_, request);
    ASSERT_TRUE(reply.cards);
    ASSERT_EQ(reply.cards->items.size(), 1u);
    EXPECT_EQ(reply.cards->items[0].type, "drive");
    EXPECT_TRUE(reply.cards->items[0].drive);
    EXPECT_TRUE(reply.cards->items[0].route);
    const Json sent = parseJson(server_.requestsTo("/api/app/ai/chat")[0]["body"].get<std::string>());
    EXPECT_EQ(sent, parseJson(R"({"view":"drives","caps":["choices","details"],"tz":"Europe/Berlin",)"
                              R"("history":[{"role":"user","content":"Show my last drive"}]})"));

    request.history = {{"user", "Lock the car"}};
    const AIReply lock = postAIChat(api_, request);
    ASSERT_TRUE(lock.confirmations);
    EXPECT_EQ(lock.confirmations->front().id, "act-lock-1");
    EXPECT_EQ(lock.confirmations->front().details->front().label, "Car");
}

// The local server's analysis of an alert names it in words, as the alerts
// page does; an alert it does not hold is never named by its number.
TEST_F(AssistantCallsTest, AnAlertsAnalysisNamesTheAlertInWords) {
    const Json raisedKey = server_.raiseAlert({{"name", "tyre_pressure"}});
    const Json raisedProse = server_.raiseAlert({{"name", "Nova unlocked"}});
    struct Case {
        const char* what;
        std::int64_t id;
        std::string title;
    };
    const Case cases[] = {
        {"a rule's key", 79999, "Door opened"},
        {"a key the rules do not know", 80000, "Charge port door open"},
        {"a raised alert's key", raisedKey["id"].get<std::int64_t>(), "Tyre pressure"},
        {"a name in prose", raisedProse["id"].get<std::int64_t>(), "Nova unlocked"},
        {"an alert the server does not hold", 424242, "This alert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIChatRequest request;
        request.event_id = c.id;
        request.tz = "Europe/Berlin";
        const std::string text = postAIChat(api_, request).text.value_or("");
        EXPECT_TRUE(text.starts_with("**" + c.title + "**")) << text;
        EXPECT_EQ(text.find(std::to_string(c.id)), std::string::npos) << text;
    }
}

TEST_F(AssistantCallsTest, ActionAnswersReadLenientlyButAnEmptyBodyFails) {
    server_.fault({{"path", "/api/app/ai/actions/a1"}, {"mode", "status"}, {"status", 200}, {"body", "[1]"}});
    EXPECT_EQ(sendAIAction(api_, "a1", true), AIActionResult{});
    server_.fault({{"path", "/api/app/ai/actions/a2"}, {"mode", "status"}, {"status", 200}, {"body", " "}});
    EXPECT_THROW(sendAIAction(api_, "a2", true), DecodeError);
    // An id is one path segment, whatever it holds.
    EXPECT_THROW(sendAIAction(api_, "..", true), APIError);
}

TEST_F(AssistantCallsTest, ModelListsAndTheirAbsence) {
    EXPECT_EQ(fetchAIModels(api_, "openai", std::nullopt).front(), "gpt-4.1-mini");
    server_.fault({{"path", "/api/admin/ai/models"}, {"mode", "status"}, {"status", 200}, {"body", "{}"}});
    EXPECT_TRUE(fetchAIModels(api_, "openai", std::nullopt).empty());
}

TEST_F(AssistantCallsTest, TheDeviceCodeIsApprovedOnTheSecondPoll) {
    const XaiConnect connect = connectAIProvider(api_, "xai");
    ASSERT_TRUE(connect.login_id);
    EXPECT_TRUE(connect.user_code);
    const XaiPoll first = pollAIProvider(api_, "xai", connect.login_id);
    EXPECT_EQ(first.error, "authorization_pending");
    const XaiPoll second = pollAIProvider(api_, "xai", connect.login_id);
    EXPECT_EQ(second.ok, true);
    EXPECT_TRUE(second.models && !second.models->empty());
}

TEST_F(AssistantCallsTest, CancelNeverFails) {
    server_.fault({{"path", "/api/admin/ai/chatgpt/cancel"}, {"mode", "status"}, {"status", 500}});
    EXPECT_NO_THROW(cancelSubscriptionSignIn(api_, "login-1"));
    server_.fault({{"path", "/api/admin/ai/chatgpt/cancel"}, {"mode", "drop"}});
    EXPECT_NO_THROW(cancelSubscriptionSignIn(api_, "login-1"));
}

}  // namespace assistant_calls_test
}  // namespace qv
