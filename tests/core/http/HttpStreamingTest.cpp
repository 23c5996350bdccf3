// The streaming transfer against a small loopback server of the test's own:
// the head comes once, before the body, for the final answer only; the body
// comes in order; handlers can stop it; the transport's rules still hold.

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "core/http/HttpStreaming.h"
#include "core/net/APIError.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

class HttpStreamingTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/chunks", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-Note", "streamed");
            response.set_chunked_content_provider("text/event-stream", [](std::size_t offset, httplib::DataSink& sink) {
                static const std::string parts[] = {"data: a\n", "data: b", "c\n\n"};
                const std::size_t index = offset == 0 ? 0 : offset == 8 ? 1 : 2;
                sink.write(parts[index].data(), parts[index].size());
                if (index == 2) sink.done();
                return true;
            });
        });
        server_.Get("/hop", [](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", "/chunks");
            response.set_content("moved", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such thing", "text/plain");
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", "file:///etc/passwd");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        closePooledConnections();
        server_.stop();
        thread_.join();
    }

    HttpRequest get(const std::string& path) const {
        HttpRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(port_) + path;
        return request;
    }

    // What the handlers saw, in order: "head <status>" and the body pieces.
    struct Log {
        std::vector<std::string> heads;
        std::string body;
        bool bodyBeforeHead = false;
    };
    StreamingHandlers logging(Log& log) const {
        StreamingHandlers handlers;
        handlers.onHead = [&log](int status, const HeaderFields& headers) {
            log.heads.push_back(std::to_string(status) + " " + headerValue(headers, "X-Note").value_or("-"));
            return true;
        };
        handlers.onBody = [&log](std::string_view bytes) {
            if (log.heads.empty()) log.bodyBeforeHead = true;
            log.body.append(bytes);
            return true;
        };
        return handlers;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(HttpStreamingTest, TheFinalHeadComesOnceAndThenTheBody) {
    const struct {
        const char* path;
        std::vector<std::string> heads;
        std::string body;
    } cases[] = {
        {"/chunks", {"200 streamed"}, "data: a\ndata: bc\n\n"},
        {"/hop", {"200 streamed"}, "data: a\ndata: bc\n\n"},  // the redirect's own head and body are not reported
        {"/missing", {"404 -"}, "no such thing"},
    };
    for (const auto& c : cases) {
        Log log;
        const auto result = performStreamingRequest(get(c.path), SessionConfig::main(), logging(log));
        EXPECT_EQ(log.heads, c.heads) << c.path;
        EXPECT_EQ(log.body, c.body) << c.path;
        EXPECT_FALSE(log.bodyBeforeHead) << c.path;
        EXPECT_FALSE(result.stoppedByHandler) << c.path;
    }
}

TEST_F(HttpStreamingTest, HandlersCanStopTheTransferOrFailIt) {
    {
        StreamingHandlers handlers;
        bool bodySeen = false;
        handlers.onHead = [](int, const HeaderFields&) { return false; };
        handlers.onBody = [&](std::string_view) { return bodySeen = true; };
        const auto result = performStreamingRequest(get("/chunks"), SessionConfig::main(), handlers);
        EXPECT_TRUE(result.stoppedByHandler);
        EXPECT_EQ(result.status, 200);
        EXPECT_FALSE(bodySeen);
    }
    {
        // An exception must not pass through curl's C frames; it comes out afterwards.
        StreamingHandlers handlers;
        handlers.onBody = [](std::string_view) -> bool { throw std::runtime_error("reader failed"); };
        EXPECT_THROW(performStreamingRequest(get("/chunks"), SessionConfig::main(), handlers), std::runtime_error);
    }
}

TEST_F(HttpStreamingTest, TheTransportRulesStillApply) {
    Log log;
    EXPECT_THROW(performStreamingRequest(get("/to-file"), SessionConfig::main(), logging(log)), TransportError);
    EXPECT_TRUE(log.body.empty());
}

}  // namespace
}  // namespace qv
