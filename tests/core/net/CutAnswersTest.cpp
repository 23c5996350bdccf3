// A command the server refused, or whose answer was cut on the way, never
// reads as sent: answers written byte for byte by quorvel-devserver.

#include <gtest/gtest.h>

#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/CommandCalls.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv {
namespace cut_answers_test {

constexpr const char* kNova = "5YJ3E7EB2NF000001";
constexpr const char* kCommandPath = "/api/app/command/5YJ3E7EB2NF000001/door_lock";
// Long enough that gzip cuts land inside the compressed stream.
const std::string kConfirmed = R"({"ok":true,"message":")" + std::string(400, 'x') + R"("})";

class CutAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::setServerURL(Url::parse(server_.url())->text());
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
    }
    void TearDown() override { closePooledConnections(); }

    test::TestHome home_;
    test::DevServer server_;
};

TEST_F(CutAnswersTest, ABodyCutShortIsATransferErrorAndNeverASentCommand) {
    // What the caller learns.
    const std::string sent = "sent", cutOff = "cut off", notSent = "not sent";
    struct Case {
        const char* why;
        Json fault;
        std::string outcome;
    };
    const Case cases[] = {
        {"the whole answer", {{"mode", "raw"}, {"body", kConfirmed}}, sent},
        {"the whole answer compressed", {{"mode", "raw"}, {"body", kConfirmed}, {"gzip", true}}, sent},
        // Without a declared length the body ends with the connection, and all of it came.
        {"no length, closed after the body", {{"mode", "raw"}, {"body", kConfirmed}, {"length", false}}, sent},
        {"fewer bytes than the declared length", {{"mode", "raw"}, {"body", kConfirmed}, {"cut", 20}}, cutOff},
        {"compressed, cut after the gzip header",
         {{"mode", "raw"}, {"body", kConfirmed}, {"gzip", true}, {"cut", 10}, {"length", false}},
         cutOff},
        {"compressed, cut in the middle",
         {{"mode", "raw"}, {"body", kConfirmed}, {"gzip", true}, {"cut", 24}, {"length", false}},
         cutOff},
        // The answer has an "ok" to read: an empty body confirms nothing.
        {"an empty success body", {{"mode", "status"}, {"status", 200}, {"body", " "}}, notSent},
        {"a 204 without a body", {{"mode", "status"}, {"status", 204}}, notSent},
        {"a refusal inside a success", {{"mode", "raw"}, {"body", R"({"ok":false})"}}, notSent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Json fault = c.fault;
        fault["path"] = kCommandPath;
        fault["count"] = 1;
        if (fault["mode"] == "raw") {
            fault["status"] = 200;
            fault["headers"] = Json::array({Json::array({"Content-Type", "application/json"})});
        }
        server_.fault(fault);
        try {
            sendCommand(API::main(), kNova, "door_lock");
            EXPECT_EQ(c.outcome, sent) << "read as sent";
        } catch (const TransportError& error) {
            EXPECT_EQ(c.outcome, cutOff) << error.what() << " / " << error.detail();
            EXPECT_STREQ(error.what(), TransportError::kCutOff);
        } catch (const std::exception& error) {
            EXPECT_EQ(c.outcome, notSent) << error.what();
        }
        // A body the server sent beyond the answer must not be read as the next one.
        closePooledConnections();
    }
}

}  // namespace cut_answers_test
}  // namespace qv
