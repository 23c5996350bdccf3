// Compressed answers: decoding stops at the body limit, holding no more than
// it, and a stream with something else after its gzip member reads as
// undecodable, not as cut off.

#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <thread>

#include "core/http/ContentDecoder.h"
#include "core/http/HttpTransport.h"
#include "core/http/TransportError.h"
#include "support/GzippedZeros.h"

namespace qv {
namespace compressed_answers_test {

using namespace std::chrono_literals;

constexpr std::size_t kMiB = std::size_t(1) << 20;

using qv::test::gzippedZeros;

TEST(ContentDecoderTest, ABombStopsAtTheLimitHoldingNoMoreThanIt) {
    const std::string bomb = gzippedZeros(64 * kMiB);
    // Limits on both sides of the string's own doubling steps.
    for (const std::size_t most : {kMiB, 3 * kMiB + 12345, 5 * kMiB}) {
        SCOPED_TRACE(most);
        ContentDecoder decoder(ContentDecoder::Coding::gzip);
        std::string body;
        bool fed = true;
        // As the engine hands it over: in pieces of 16 KiB.
        for (std::size_t at = 0; fed && at < bomb.size(); at += 16384)
            fed = decoder.feed(std::string_view(bomb).substr(at, 16384), body, most);
        EXPECT_FALSE(fed);
        EXPECT_TRUE(decoder.overLimit());
        EXPECT_FALSE(decoder.damaged());
        EXPECT_LE(body.size(), most);
        EXPECT_LE(body.capacity(), most) << "the string grew past the limit on its own";
        EXPECT_FALSE(decoder.feed("more", body, most)) << "nothing after the refusal";
    }
}

class CompressedAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto answer = [](std::string body) {
            return [body = std::move(body)](const httplib::Request&, httplib::Response& response) {
                response.set_header("Content-Encoding", "gzip");
                // Not a type the server compresses itself: it would compress it again.
                response.set_content(body, "application/octet-stream");
            };
        };
        server_.Get("/inflates-to-65-mib", answer(gzippedZeros(65 * kMiB)));
        server_.Get("/inflates-to-2-mib", answer(gzippedZeros(2 * kMiB)));
        server_.Get("/junk-after-the-member", answer(gzippedZeros(1000) + "junk"));
        server_.Get("/one-byte-after-the-member", answer(gzippedZeros(1000) + "x"));
        server_.Get("/two-members", answer(gzippedZeros(1000) + gzippedZeros(24)));
        server_.Get("/cut-in-the-member", answer(gzippedZeros(kMiB).substr(0, 40)));
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    void TearDown() override {
        closePooledConnections();
        server_.stop();
        thread_.join();
    }
    HttpRequest get(const char* path) const {
        HttpRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(port_) + path;
        return request;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(CompressedAnswersTest, EachAnswerReadsAsWhatCameOrWhyItCouldNot) {
    struct Case {
        const char* path;
        std::size_t body;    // the decoded size when read
        const char* reason;  // the sentence when refused
    };
    const Case cases[] = {
        {"/inflates-to-2-mib", 2 * kMiB, nullptr},
        {"/two-members", 1024, nullptr},
        // Larger than any answer of the server's JSON calls.
        {"/inflates-to-65-mib", 0, "The server's answer is too large."},
        {"/junk-after-the-member", 0, TransportError::kUndecodable},
        {"/one-byte-after-the-member", 0, TransportError::kUndecodable},
        {"/cut-in-the-member", 0, TransportError::kCutOff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            const HttpResponse response = performRequest(get(c.path), SessionConfig::main());
            EXPECT_EQ(c.reason, nullptr) << "read " << response.body.size() << " bytes";
            EXPECT_EQ(response.body.size(), c.body);
        } catch (const TransportError& error) {
            ASSERT_NE(c.reason, nullptr) << error.what() << " / " << error.detail();
            EXPECT_STREQ(error.what(), c.reason) << error.detail();
        }
    }
}

}  // namespace compressed_answers_test
}  // namespace qv
