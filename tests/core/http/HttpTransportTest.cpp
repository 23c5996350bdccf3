// Transport rules that the sample server has no switch for (redirect chains,
// a slow trickle, repeated fields), against a small loopback server of the
// test's own. The client-level behaviour is tested against quorvel-devserver.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <thread>

#include "core/http/HttpTransport.h"
#include "core/net/APIError.h"
#include "core/task/Cancellation.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

HttpRequest makeRequest(std::string url, std::string method = "GET") {
    HttpRequest request;
    request.url = std::move(url);
    request.method = std::move(method);
    return request;
}

class HttpTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/plain", [](const httplib::Request&, httplib::Response& response) {
            response.headers.emplace("Set-Cookie", "first=1; Path=/");
            response.headers.emplace("X-Note", "a");
            response.headers.emplace("Set-Cookie", "second=2");
            response.set_content("plain body", "text/plain");
        });
        server_.Get("/hop", [](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", "/plain");
            response.set_content("moved", "text/plain");
        });
        server_.Get("/loop", [](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", "/loop");
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", "file:///etc/passwd");
        });
        server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            std::string seen = request.get_header_value("Content-Type") + "|" + request.get_header_value("Expect") +
                               "|" + request.body;
            response.set_content(seen, "text/plain");
        });
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, 3s, [this] { return release_; });
            response.set_content("late", "text/plain");
        });
        server_.Get("/trickle", [this](const httplib::Request&, httplib::Response& response) {
            // Not a compressible type: compression would hold the bytes back.
            response.set_chunked_content_provider("application/octet-stream",
                                                  [this](std::size_t, httplib::DataSink& sink) {
                                                      std::unique_lock lock(mutex_);
                                                      if (released_.wait_for(lock, 50ms, [this] { return release_; })) {
                                                          sink.done();
                                                          return true;
                                                      }
                                                      sink.write("x", 1);
                                                      return true;
                                                  });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }

    void TearDown() override {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        closePooledConnections();  // the server's stop waits for open connections
        server_.stop();
        thread_.join();
    }

    std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    static SessionConfig withTimeouts(std::chrono::milliseconds idle, std::optional<std::chrono::milliseconds> total) {
        SessionConfig config;
        config.idleTimeout = idle;
        config.totalTimeout = total;
        return config;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

TEST_F(HttpTransportTest, KeepsEveryFieldOfTheFinalAnswerInOrder) {
    auto response = performRequest(makeRequest(url("/plain")), SessionConfig::main());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "plain body");
    EXPECT_EQ(response.url, url("/plain"));
    EXPECT_EQ(response.headerValues("set-cookie"), (std::vector<std::string>{"first=1; Path=/", "second=2"}));
    EXPECT_EQ(response.header("x-note"), "a");
}

TEST_F(HttpTransportTest, FollowsRedirectsOrHandsThemBack) {
    auto followed = performRequest(makeRequest(url("/hop")), SessionConfig::main());
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.url, url("/plain"));
    // Only the final answer's fields: the 302's Location is gone.
    EXPECT_FALSE(followed.header("Location"));
    EXPECT_EQ(followed.headerValues("Set-Cookie").size(), 2u);

    auto handedBack = performRequest(makeRequest(url("/hop")), SessionConfig::noRedirect());
    EXPECT_EQ(handedBack.status, 302);
    EXPECT_EQ(handedBack.header("Location"), "/plain");
    EXPECT_EQ(handedBack.body, "moved");
}

TEST_F(HttpTransportTest, RefusesEndlessRedirectsAndOtherProtocols) {
    struct Case {
        std::string url;
        const char* why;
    };
    const Case cases[] = {
        {url("/loop"), "more than five redirects"},
        {url("/to-file"), "a redirect to file:"},
        {"file:///etc/passwd", "a file: address"},
        {"ftp://127.0.0.1/", "an ftp: address"},
    };
    for (const auto& c : cases) {
        try {
            performRequest(makeRequest(c.url), SessionConfig::main());
            ADD_FAILURE() << c.why << " was followed";
        } catch (const TransportError& error) {
            EXPECT_NE(error.code(), 0) << c.why;
        }
    }
}

TEST_F(HttpTransportTest, SendsNoContentTypeOrExpectOfItsOwn) {
    HttpRequest bare = makeRequest(url("/echo"), "POST");
    EXPECT_EQ(performRequest(bare, SessionConfig::main()).body, "||");

    // A body large enough that curl would otherwise wait for "100 Continue".
    std::string large(2 << 20, 'a');
    HttpRequest json = makeRequest(url("/echo"), "POST");
    json.headers = {{"Content-Type", "application/json"}};
    json.body = large;
    EXPECT_EQ(performRequest(json, SessionConfig::main()).body, "application/json||" + large);
}

TEST_F(HttpTransportTest, RefusesFieldsThatCouldSmuggleLines) {
    HttpRequest request = makeRequest(url("/plain"));
    request.headers = {{"X-Evil", "a\r\nCookie: stolen"}};
    EXPECT_THROW(performRequest(request, SessionConfig::main()), TransportError);
}

TEST_F(HttpTransportTest, IdleTimeOutIsTheSmallerOfSessionAndRequest) {
    struct Case {
        std::chrono::milliseconds sessionIdle;
        std::chrono::milliseconds requestTimeout;
    };
    for (const auto& c : {Case{250ms, 60s}, Case{60s, 250ms}}) {
        const auto start = Clock::now();
        try {
            HttpRequest request = makeRequest(url("/stall"));
            request.timeout = c.requestTimeout;
            performRequest(request, withTimeouts(c.sessionIdle, std::nullopt));
            ADD_FAILURE() << "no time-out";
        } catch (const TransportError& error) {
            EXPECT_TRUE(error.isTimeout()) << error.what();
        }
        EXPECT_LT(Clock::now() - start, 1500ms);
    }
}

TEST_F(HttpTransportTest, TotalTimeOutEndsAnAnswerThatKeepsTrickling) {
    // Data every 50 ms keeps a 250 ms idle limit happy; only the total stops it.
    const auto start = Clock::now();
    try {
        performRequest(makeRequest(url("/trickle")), withTimeouts(250ms, 400ms));
        ADD_FAILURE() << "no time-out";
    } catch (const TransportError& error) {
        EXPECT_TRUE(error.isTimeout()) << error.what();
    }
    EXPECT_GE(Clock::now() - start, 350ms);
    EXPECT_LT(Clock::now() - start, 1500ms);
}

TEST_F(HttpTransportTest, StopRequestAbortsTheTransferPromptly) {
    std::stop_source source;
    std::thread stopper([&] {
        std::this_thread::sleep_for(100ms);
        source.request_stop();
    });
    const auto start = Clock::now();
    CancellationScope scope(source.get_token());
    EXPECT_THROW(performRequest(makeRequest(url("/stall")), SessionConfig::main()), Cancelled);
    EXPECT_LT(Clock::now() - start, 600ms);
    stopper.join();
}

TEST(HttpTransport, StoppedTaskSendsNothing) {
    std::stop_source source;
    source.request_stop();
    CancellationScope scope(source.get_token());
    // Port 9 on loopback: were anything sent, this would be a connection error.
    EXPECT_THROW(performRequest(makeRequest("http://127.0.0.1:9/"), SessionConfig::main()), Cancelled);
}

TEST(HttpTransport, Configurations) {
    EXPECT_EQ(SessionConfig::main().idleTimeout, 75s);
    EXPECT_FALSE(SessionConfig::main().totalTimeout);
    EXPECT_TRUE(SessionConfig::main().followRedirects);
    EXPECT_EQ(SessionConfig::quick().idleTimeout, 12s);
    EXPECT_EQ(SessionConfig::quick().totalTimeout, 25s);
    EXPECT_FALSE(SessionConfig::noRedirect().followRedirects);
    EXPECT_LE(SessionConfig::main().maxRedirects, 5);
}

}  // namespace
}  // namespace qv
