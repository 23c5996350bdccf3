// The alert picture's car photo against the local server: a wide enough
// cached picture needs no request; otherwise the 1400 picture is asked for
// (of an https address only: the session cookie goes with it), kept for the
// next alert, and a failure falls back to what the cache has. The https
// address is a front of the test's own that hands each request to the
// local server.

#include <gtest/gtest.h>
#include <httplib.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/services/notify/ArtworkPhoto.h"
#include "core/http/HttpTransport.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/PngBytes.h"
#include "support/TestHome.h"

namespace qv::app::test {
namespace artwork_download_test {

using namespace notify;
namespace fs = std::filesystem;

constexpr const char* kVin = "5YJ3E7EB2NF000001";

const std::string kTls = std::string(QUORVEL_FIXTURES) + "/tls/";

// An https address before the local server: each GET goes on to it with its
// path, query and cookie, and its answer comes back as it was.
class HttpsFront {
public:
    explicit HttpsFront(int serverPort) {
        front_.Get(".*", [serverPort](const httplib::Request& request, httplib::Response& response) {
            httplib::Client server("127.0.0.1", serverPort);
            httplib::Headers headers;
            for (const auto& [name, value] : request.headers)
                if (name == "Cookie" || name.starts_with("X-Quorvel")) headers.emplace(name, value);
            std::string target = request.path;
            if (!request.params.empty()) target += "?" + httplib::detail::params_to_query_str(request.params);
            if (auto answer = server.Get(target, headers)) {
                response.status = answer->status;
                for (const auto& [name, value] : answer->headers)
                    if (name == "Content-Type" || name == "Location") response.set_header(name, value);
                response.body = answer->body;
            } else {
                response.status = 502;
            }
        });
        port_ = front_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { front_.listen_after_bind(); });
        while (!front_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HttpsFront() {
        front_.stop();
        thread_.join();
    }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }
    bool ready() const { return front_.is_valid() && port_ > 0; }

private:
    httplib::SSLServer front_{(kTls + "loopback-cert.pem").c_str(), (kTls + "loopback-key.pem").c_str()};
    std::thread thread_;
    int port_ = 0;
};

class ArtworkDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(front_.ready()) << "the fixture certificate did not load";
        Store::setServerURL(server_.url());
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        // The member's server is the https front; the session goes along.
        moveSessionTo(front_.url());
        setArtworkDownloadTrustForTesting(kTls + "loopback-cert.pem");
        server_.clearRequests();
    }
    void TearDown() override {
        setArtworkDownloadTrustForTesting(std::nullopt);
        closePooledConnections();
    }

    static void moveSessionTo(const std::string& address) {
        const auto cookie = Store::sessionCookie();
        Store::setServerURL(address);
        Store::writeSessionCookie(cookie);
        Store::cacheCookie(Store::kSessionCookie, cookie);
    }
    void put(int size, int width) {
        fs::create_directories(Store::cacheDir());
        QImage image(width, width / 2, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const QByteArray bytes = qv::test::pngBytes(image);
        std::ofstream(file(size), std::ios::binary).write(bytes.constData(), bytes.size());
    }
    static fs::path file(int size) {
        return Store::cacheDir() / ("car-" + std::string(kVin) + "-" + std::to_string(size) + ".png");
    }
    std::size_t asked() const { return server_.requestsTo(std::string("/api/app/car-image/") + kVin).size(); }

    qv::test::TestHome home_;
    qv::test::DevServer server_;
    HttpsFront front_{server_.port()};
};

TEST_F(ArtworkDownloadTest, AWideCachedPictureNeedsNoRequest) {
    put(1400, 1400);
    EXPECT_EQ(artworkPhoto(kVin).isNull(), false);
    EXPECT_EQ(asked(), 0u);
}

TEST_F(ArtworkDownloadTest, ANarrowOneAsksForThe1400PictureAndKeepsIt) {
    put(640, 640);
    const QImage photo = artworkPhoto(kVin);
    ASSERT_EQ(asked(), 1u);
    const auto request = server_.requestsTo(std::string("/api/app/car-image/") + kVin)[0];
    EXPECT_NE(request.dump().find("1400"), std::string::npos) << request.dump();
    // The server's picture is 1400 wide: it is drawn (cut to the car) and kept.
    EXPECT_GT(photo.width(), 640);
    EXPECT_TRUE(fs::exists(file(1400)));
    server_.clearRequests();
    EXPECT_EQ(artworkPhoto(kVin).width(), photo.width());
    EXPECT_EQ(asked(), 0u);
}

TEST_F(ArtworkDownloadTest, AFailedDownloadDrawsWithTheCachedPicture) {
    put(640, 640);
    server_.fault(Json{{"path", std::string("/api/app/car-image/") + kVin}, {"mode", "status"}, {"status", 500}});
    EXPECT_EQ(artworkPhoto(kVin).width(), 640);
    EXPECT_EQ(asked(), 1u);
    EXPECT_FALSE(fs::exists(file(1400)));

    // A redirect is not followed: it is the answer, and not a picture.
    server_.clearFaults();
    server_.fault(Json{{"path", std::string("/api/app/car-image/") + kVin}, {"mode", "status"}, {"status", 302}});
    EXPECT_EQ(artworkPhoto(kVin).width(), 640);
    EXPECT_FALSE(fs::exists(file(1400)));
}

TEST_F(ArtworkDownloadTest, SignedOutNothingIsAsked) {
    put(640, 640);
    Store::writeSessionCookie(std::nullopt);
    Store::cacheCookie(Store::kSessionCookie, std::nullopt);
    EXPECT_EQ(artworkPhoto(kVin).width(), 640);
    EXPECT_EQ(asked(), 0u);
    EXPECT_FALSE(downloadArtworkPhoto("not-a-vin"));
}

// The cookie never travels in the clear for a picture: a server at an http
// address is not asked, and the alert is drawn with the cached picture or none.
TEST_F(ArtworkDownloadTest, AServerAtAnHttpAddressIsNotAsked) {
    moveSessionTo(server_.url());
    ASSERT_TRUE(Store::sessionCookie());
    EXPECT_TRUE(artworkPhoto(kVin).isNull()) << "no picture at all";
    put(640, 640);
    EXPECT_EQ(artworkPhoto(kVin).width(), 640) << "the cached one";
    EXPECT_EQ(asked(), 0u);
    EXPECT_FALSE(fs::exists(file(1400)));
}

}  // namespace artwork_download_test
}  // namespace qv::app::test
