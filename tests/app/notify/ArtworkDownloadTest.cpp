// The alert picture's car photo against the local server: a wide enough
// cached picture needs no request; otherwise the 1400 picture is asked for,
// kept for the next alert, and a failure falls back to what the cache has.

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>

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

class ArtworkDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::setServerURL(server_.url());
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        server_.clearRequests();
    }
    void TearDown() override { closePooledConnections(); }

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
    EXPECT_EQ(artworkPhoto(kVin).width(), 640);
    EXPECT_EQ(asked(), 0u);
    EXPECT_FALSE(downloadArtworkPhoto("not-a-vin"));
}

}  // namespace artwork_download_test
}  // namespace qv::app::test
