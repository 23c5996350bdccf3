// How transfers fail, against loopback servers of the test's own (an https one
// with the fixture certificate, a plain one, and a listener that never
// accepts): each failure reads as a sentence for people, with the library's
// text apart; a redirect from https to http is refused.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "core/http/HttpTransport.h"
#include "core/http/TransportError.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

const std::string kTls = std::string(QUORVEL_FIXTURES) + "/tls/";

// A port on 127.0.0.1 whose listener never accepts and whose queue is full:
// connections to it hang in their handshake, as to a host that is gone.
class Unreachable {
public:
    Unreachable() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
        listen(listener_, 0);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        for (int& filler : fillers_) {
            filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&address), size);
        }
    }
    ~Unreachable() {
        for (int filler : fillers_) close(filler);
        close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int listener_ = -1;
    int fillers_[4] = {};
    int port_ = 0;
};

class TransportFailuresTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tls_.is_valid()) << "the fixture certificate did not load";
        plain_.Get("/plain", [this](const httplib::Request&, httplib::Response& response) {
            ++plainRequests_;
            response.set_content("plain", "text/plain");
        });
        plain_.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            while (!stopping_) std::this_thread::sleep_for(10ms);
            response.set_content("late", "text/plain");
        });
        plainPort_ = start(plain_, plainThread_);
        tls_.Get("/secure", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("secure", "text/plain");
        });
        tls_.Get("/to-secure", [](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", "/secure");
        });
        tls_.Get("/to-plain", [this](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", "http://127.0.0.1:" + std::to_string(plainPort_) + "/plain");
        });
        // Braces are not allowed in a URL: the target cannot be read, so
        // nobody can say it stays on https.
        tls_.Get("/to-an-unreadable-address", [this](const httplib::Request&, httplib::Response& response) {
            response.status = 302;
            response.set_header("Location", "http://127.0.0.1:" + std::to_string(plainPort_) + "/plain?{x}");
        });
        tls_.Post("/to-plain-keeping-the-body", [this](const httplib::Request&, httplib::Response& response) {
            response.status = 307;
            response.set_header("Location", "http://127.0.0.1:" + std::to_string(plainPort_) + "/plain");
        });
        tlsPort_ = start(tls_, tlsThread_);
    }
    void TearDown() override {
        stopping_ = true;
        closePooledConnections();
        for (auto* server : {static_cast<httplib::Server*>(&tls_), &plain_}) server->stop();
        tlsThread_.join();
        plainThread_.join();
    }

    static int start(httplib::Server& server, std::thread& thread) {
        const int port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([&server] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
        return port;
    }

    std::string secure(const char* path) const { return "https://127.0.0.1:" + std::to_string(tlsPort_) + path; }
    std::string plain(const char* path) const { return "http://127.0.0.1:" + std::to_string(plainPort_) + path; }

    static SessionConfig trusting() {
        SessionConfig config = SessionConfig::main();
        config.caFile = kTls + "loopback-cert.pem";
        return config;
    }
    static HttpRequest get(std::string url, std::string method = "GET") {
        HttpRequest request;
        request.url = std::move(url);
        request.method = std::move(method);
        if (request.method == "POST") request.body = "{\"secret\":1}";
        return request;
    }

    httplib::SSLServer tls_{(kTls + "loopback-cert.pem").c_str(), (kTls + "loopback-key.pem").c_str()};
    httplib::Server plain_;
    std::thread tlsThread_;
    std::thread plainThread_;
    int tlsPort_ = 0;
    int plainPort_ = 0;
    std::atomic<int> plainRequests_ = 0;
    std::atomic<bool> stopping_ = false;
};

TEST_F(TransportFailuresTest, ARedirectFromHttpsToHttpIsRefused) {
    // Within https a redirect is followed as ever.
    const auto followed = performRequest(get(secure("/to-secure")), trusting());
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, "secure");

    for (const auto& request : {get(secure("/to-plain")), get(secure("/to-plain-keeping-the-body"), "POST"),
                                get(secure("/to-an-unreadable-address"))}) {
        SCOPED_TRACE(request.url);
        try {
            performRequest(request, trusting());
            ADD_FAILURE() << "followed to http";
        } catch (const TransportError& error) {
            EXPECT_STREQ(error.what(), "The server sent the request on to an address that isn't secure.");
            EXPECT_FALSE(error.detail().empty());
        }
    }
    EXPECT_EQ(plainRequests_, 0) << "nothing reached the plain server";
}

TEST_F(TransportFailuresTest, FailuresReadAsSentencesWithTheLibraryTextApart) {
    Unreachable gone;
    SessionConfig shortWaits = trusting();
    shortWaits.idleTimeout = 1500ms;
    shortWaits.connectTimeout = 200ms;
    struct Case {
        const char* why;
        std::string url;
        SessionConfig config;
        const char* sentence;
        // Only a request that went out may still be carried out.
        bool sentUnanswered = false;
    };
    const Case cases[] = {
        // The connect limit is its own, shorter than the idle one.
        {"a server that never completes the handshake", gone.url(), shortWaits, TransportError::kUnreachable},
        {"nothing listening", "http://127.0.0.1:9/", shortWaits, TransportError::kUnreachable},
        {"a connected server that goes quiet", plain("/stall"), shortWaits, TransportError::kStoppedAnswering, true},
        {"a certificate nobody vouches for", secure("/secure"), SessionConfig::main(), TransportError::kNotSecure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            performRequest(get(c.url), c.config);
            ADD_FAILURE() << "no failure";
        } catch (const TransportError& error) {
            EXPECT_STREQ(error.what(), c.sentence);
            EXPECT_FALSE(error.detail().empty());
            EXPECT_NE(error.detail(), c.sentence);
            EXPECT_EQ(error.sentUnanswered(), c.sentUnanswered);
        }
    }
    EXPECT_EQ(SessionConfig::main().connectTimeout, 10s);
    EXPECT_EQ(SessionConfig::quick().connectTimeout, 10s);
}

}  // namespace
}  // namespace qv
