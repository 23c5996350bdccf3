// One stream connection against a real quorvel-devserver: what it sends, the
// messages it hands on, and every way it ends.

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sstream>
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

struct Seen {
    std::string event;
    std::string data;
    bool operator==(const Seen&) const = default;
    friend void PrintTo(const Seen& seen, std::ostream* out) { *out << "{" << seen.event << ", " << seen.data << "}"; }
};

// The messages of the sample script, as the server sends them.
std::vector<Seen> scriptedMessages() {
    std::ifstream in(std::string(QUORVEL_FIXTURES) + "/server/stream.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Seen> out;
    for (const auto& item : parseJson(text.str()))
        out.push_back({item["event"].get<std::string>(), dumpJson(item["data"])});
    return out;
}

class EventStreamConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { Store::setServerURL(Url::parse(server_.url())->text()); }
    void TearDown() override { closePooledConnections(); }

    void signIn() { ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password())); }

    // The server's stream switches.
    Json streamControl(const Json& body) const {
        HttpRequest request;
        request.url = server_.url() + "/__control/stream";
        request.method = "POST";
        request.headers = {{"Content-Type", "application/json"}};
        request.body = dumpJson(body);
        const auto response = performRequest(request, SessionConfig::quick());
        if (response.status != 200) throw std::runtime_error("stream control refused: " + response.body);
        return parseJson(response.body);
    }

    // Runs a connection on its own thread, as the app model does, under a
    // stop token the test holds.
    struct Running {
        std::stop_source stop;
        std::future<StreamOutcome> outcome;
        std::promise<void> live;
        std::mutex mutex;
        std::vector<Seen> messages;
        std::function<void(const Seen&, std::size_t)> onEach;  // runs on the reading thread

        std::vector<Seen> seen() {
            std::scoped_lock lock(mutex);
            return messages;
        }
    };
    std::unique_ptr<Running> start(StreamConnectionOptions options = {}) {
        auto running = std::make_unique<Running>();
        Running* r = running.get();
        r->outcome = std::async(std::launch::async, [r, options] {
            CancellationScope scope(r->stop.get_token());
            EventStreamConnection connection(options);
            EventStreamConnection::Handlers handlers;
            handlers.onLive = [r] { r->live.set_value(); };
            handlers.onMessage = [r](const std::string& event, std::string data) {
                std::size_t count = 0;
                {
                    std::scoped_lock lock(r->mutex);
                    r->messages.push_back({event, std::move(data)});
                    count = r->messages.size();
                }
                if (r->onEach) r->onEach(r->messages[count - 1], count);
            };
            return connection.run(handlers);
        });
        return running;
    }
    // A wait that only bounds a failure; it never measures speed.
    static StreamOutcome finish(Running& running) {
        if (running.outcome.wait_for(5s) != std::future_status::ready) {
            running.stop.request_stop();
            ADD_FAILURE() << "the connection did not end";
        }
        return running.outcome.get();
    }
    static void waitLive(Running& running) {
        ASSERT_EQ(running.live.get_future().wait_for(5s), std::future_status::ready) << "never went live";
    }

    test::TestHome home_;
    test::DevServer server_;
};

TEST_F(EventStreamConnectionTest, SendsOnlyTheSessionCookieAndTheCommonHeaders) {
    signIn();
    const auto request = EventStreamConnection::buildRequest(75s);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->url, server_.url() + "/api/stream");
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->timeout, 75s);
    EXPECT_EQ(request->header("Cookie"), "ts_session=" + *Store::sessionCookie());
    EXPECT_TRUE(Store::backCookie());  // there is one, and it stays home
    EXPECT_TRUE(request->header("X-Quorvel-Platform"));
    EXPECT_TRUE(request->header("X-Quorvel-Demo-Units"));

    // A run pointed at another server: the stored session does not go there.
    Store::setServerOverride("http://localhost:" + std::to_string(server_.port()));
    EXPECT_FALSE(EventStreamConnection::buildRequest(75s));
    Store::setServerOverride(std::nullopt);

    // Without a session or without an address nothing is sent.
    Store::resetForSignOut();
    EXPECT_FALSE(EventStreamConnection::buildRequest(75s));
    signIn();
    Store::setServerURL(std::nullopt);
    EXPECT_FALSE(EventStreamConnection::buildRequest(75s));
    const auto outcome = EventStreamConnection().run({});
    EXPECT_EQ(outcome.end, StreamEnd::notConfigured);
    EXPECT_FALSE(outcome.retrySoon);
}

TEST_F(EventStreamConnectionTest, MessagesArriveInOrderWithTheirEventNames) {
    signIn();
    const auto script = scriptedMessages();
    StreamConnectionOptions options;
    options.retrySoonAfter = 1h;
    auto running = start(options);
    running->onEach = [&](const Seen&, std::size_t count) {
        // Once the script has played: a pushed message, then the end.
        if (count == script.size()) {
            EXPECT_EQ(streamControl({{"push", {{"event", "api"}, {"data", {{"ok", false}}}}}})["streams"], 1);
        }
        if (count == script.size() + 1) streamControl({{"drop_now", true}});
    };
    const auto outcome = finish(*running);

    auto expected = script;
    expected.push_back({"api", R"({"ok":false})"});
    EXPECT_EQ(running->seen(), expected);
    EXPECT_EQ(outcome.end, StreamEnd::ended);
    EXPECT_TRUE(outcome.wasLive);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_FALSE(outcome.retrySoon);  // live for less than the hour asked for

    // What the server received.
    Json streamRequests = Json::array();
    for (const auto& entry : server_.requests())
        if (entry["path"] == "/api/stream") streamRequests.push_back(entry);
    ASSERT_EQ(streamRequests.size(), 1u);
    EXPECT_EQ(streamRequests[0]["headers"]["Cookie"], "ts_session=" + *Store::sessionCookie());
}

TEST_F(EventStreamConnectionTest, EveryLineEndAndALeadingByteOrderMarkRead) {
    signIn();
    const auto script = scriptedMessages();
    for (const char* lineEnd : {"cr", "crlf", "lf"}) {
        SCOPED_TRACE(lineEnd);
        streamControl({{"line_end", lineEnd}, {"bom", true}});
        auto running = start();
        running->onEach = [&](const Seen&, std::size_t count) {
            if (count == script.size()) streamControl({{"drop_now", true}});
        };
        finish(*running);
        EXPECT_EQ(running->seen(), script);
    }
}

TEST_F(EventStreamConnectionTest, ADropEndsTheConnectionAndRetrySoonFollowsHowLongItWasLive) {
    signIn();
    const struct {
        std::chrono::milliseconds retrySoonAfter;
        bool retrySoon;
    } cases[] = {{0ms, true}, {1h, false}};
    for (const auto& c : cases) {
        streamControl({{"drop_after", 3}, {"count", 1}});
        StreamConnectionOptions options;
        options.retrySoonAfter = c.retrySoonAfter;
        auto running = start(options);
        const auto outcome = finish(*running);
        EXPECT_EQ(running->seen().size(), 3u);
        EXPECT_EQ(outcome.end, StreamEnd::ended);
        EXPECT_EQ(outcome.retrySoon, c.retrySoon) << c.retrySoonAfter.count();
    }
}

TEST_F(EventStreamConnectionTest, AnswersOtherThanOkAreNotLive) {
    // A cookie the server does not know: 401, which the caller checks with "/api/auth".
    signIn();
    server_.reset();
    auto outcome = EventStreamConnection().run({});
    EXPECT_EQ(outcome.end, StreamEnd::unauthorized);
    EXPECT_EQ(outcome.status, 401);
    EXPECT_FALSE(outcome.wasLive);
    EXPECT_FALSE(outcome.retrySoon);
    EXPECT_EQ(outcome.sessionKey, Store::sessionKey());

    signIn();
    server_.fault({{"path", "/api/stream"}, {"mode", "status"}, {"status", 503}, {"count", 1}});
    outcome = EventStreamConnection().run({});
    EXPECT_EQ(outcome.end, StreamEnd::failed);
    EXPECT_EQ(outcome.status, 503);
    EXPECT_FALSE(outcome.retrySoon);

    server_.fault({{"path", "/api/stream"}, {"mode", "drop"}, {"count", 1}});
    outcome = EventStreamConnection().run({});
    EXPECT_EQ(outcome.end, StreamEnd::failed);
    EXPECT_FALSE(outcome.status);
    EXPECT_FALSE(outcome.retrySoon);
}

TEST_F(EventStreamConnectionTest, CancellationFromAnotherThreadEndsTheRead) {
    signIn();
    streamControl({{"script", false}});  // nothing but the long keep-alive wait
    auto running = start();
    waitLive(*running);
    running->stop.request_stop();
    const auto outcome = finish(*running);
    EXPECT_EQ(outcome.end, StreamEnd::cancelled);
    EXPECT_TRUE(running->seen().empty());
}

TEST_F(EventStreamConnectionTest, AHandlerThatSeesCancellationEndsItToo) {
    // The app model's hand-over to the main thread throws Cancelled when the
    // loop was stopped while it waited.
    signIn();
    EventStreamConnection::Handlers handlers;
    int messages = 0;
    handlers.onMessage = [&](const std::string&, std::string) {
        ++messages;
        throw Cancelled();
    };
    const auto outcome = EventStreamConnection().run(handlers);
    EXPECT_EQ(outcome.end, StreamEnd::cancelled);
    EXPECT_EQ(messages, 1);
}

TEST_F(EventStreamConnectionTest, ASessionChangeEndsItAtTheNextLine) {
    signIn();
    streamControl({{"script", false}, {"keepalive_ms", 20}});
    auto running = start();
    waitLive(*running);
    Store::bumpSessionGeneration();  // as a sign-out or a new sign-in does
    const auto outcome = finish(*running);
    EXPECT_EQ(outcome.end, StreamEnd::sessionChanged);
    EXPECT_TRUE(outcome.retrySoon);
}

TEST_F(EventStreamConnectionTest, SilenceForTheIdleTimeFailsLikeADrop) {
    signIn();
    streamControl({{"script", false}});
    StreamConnectionOptions options;
    options.idleTimeout = 300ms;
    auto running = start(options);
    const auto outcome = finish(*running);
    EXPECT_TRUE(outcome.wasLive);
    EXPECT_EQ(outcome.end, StreamEnd::ended);
    EXPECT_FALSE(outcome.retrySoon);
    EXPECT_NE(outcome.detail.find("timed out"), std::string::npos) << outcome.detail;
}

TEST_F(EventStreamConnectionTest, AnOverlongLineFailsAfterTheMessagesBeforeIt) {
    signIn();
    streamControl({{"script", false}});
    StreamConnectionOptions options;
    options.maxLineBytes = 1024;
    options.retrySoonAfter = 0ms;
    auto running = start(options);
    waitLive(*running);
    streamControl({{"push", {{"event", "data"}, {"raw", "small"}}}});
    streamControl({{"push", {{"event", "data"}, {"raw", std::string(4096, 'x')}}}});
    const auto outcome = finish(*running);
    EXPECT_EQ(running->seen(), (std::vector<Seen>{{"data", "small"}}));
    EXPECT_EQ(outcome.end, StreamEnd::failed);
    EXPECT_FALSE(outcome.retrySoon);  // a broken server is backed off from, however long it was live
}

TEST_F(EventStreamConnectionTest, AStoppingServerEndsItsOpenStreams) {
    signIn();
    streamControl({{"script", false}});
    auto running = start();
    waitLive(*running);
    EXPECT_EQ(server_.stop(), 0);
    const auto outcome = finish(*running);
    EXPECT_EQ(outcome.end, StreamEnd::ended);
}

}  // namespace
}  // namespace qv
