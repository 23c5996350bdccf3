// The car picture: trimming, the hit outline, decoding limits, and the cache
// rules against the local server (memory, disk, stamps, refetch, failures).

#include <gtest/gtest.h>

#include <QPainter>
#include <fstream>

#include "app/model/AppModel.h"
#include "app/services/CarImage.h"
#include "app/shared/CarPhoto.h"
#include "app/support/EventLoop.h"
#include "core/http/HttpTransport.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/PngBytes.h"
#include "support/TestHome.h"

namespace qv::app {
namespace {

constexpr const char* kNova = "5YJ3E7EB2NF000001";

QImage filled(int width, int height, QColor color = Qt::red) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// ---- trimming and outline ------------------------------------------------

// A VIN goes into file names and request paths: 11 to 17 ASCII letters or
// digits, and nothing after them (not even a line end).
TEST(CarImageVin, OnlyElevenToSeventeenAsciiLettersOrDigits) {
    const struct {
        QString vin;
        bool valid;
    } cases[] = {
        {QStringLiteral("5YJ3E1EB2NF"), true},
        {QStringLiteral("5YJ3E1EB2NF000001"), true},
        {QStringLiteral("5yj3e1eb2nf000001"), true},
        {QStringLiteral("5YJ3E1EB2N"), false},
        {QStringLiteral("5YJ3E1EB2NF0000012"), false},
        {QString(), false},
        {QStringLiteral("5YJ3E1EB2NF\n"), false},
        {QStringLiteral("5YJ3E1EB-NF000001"), false},
        {QStringLiteral("../../etc/passwd"), false},
        {QString::fromUtf8("5YJ3E1EB2NF00000\u00C9"), false},
        {QString::fromUtf8("5YJ3E1EB2NF00000\u0410"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(isCarImageVin(c.vin), c.valid) << c.vin.toStdString();
}

TEST(CarImageTrim, CutsTransparentMarginsKeepingTwoPixels) {
    struct Case {
        const char* why;
        int clearLeftColumns;
        int expectedWidth;  // 0: untrimmed
    };
    // The 2-pixel margin brings up to 3 clear columns within a pixel of the whole.
    const Case cases[] = {{"opaque", 0, 0}, {"three clear columns", 3, 0}, {"four clear columns", 4, 98}};
    for (const Case& c : cases) {
        QImage image = filled(100, 50);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < c.clearLeftColumns; ++x) image.setPixelColor(x, y, Qt::transparent);
        const CarShot shot = trimCarImage(image);
        if (c.expectedWidth == 0) {
            EXPECT_EQ(shot.image.width(), 100) << c.why;
            EXPECT_DOUBLE_EQ(shot.trimScale, 1) << c.why;
        } else {
            EXPECT_EQ(shot.image.width(), c.expectedWidth) << c.why;
            EXPECT_DOUBLE_EQ(shot.trimScale, c.expectedWidth / 100.0) << c.why;
        }
    }
}

TEST(CarImageTrim, CropsToTheInkAndIgnoresSpecks) {
    QImage image = filled(400, 200, Qt::transparent);
    QPainter(&image).fillRect(QRect(100, 50, 200, 80), Qt::blue);
    image.setPixelColor(5, 5, Qt::blue);  // one speck: below the row and column thresholds
    const CarShot shot = trimCarImage(image);
    EXPECT_EQ(shot.image.size(), QSize(204, 84));
    EXPECT_DOUBLE_EQ(shot.trimScale, 204 / 400.0);
    EXPECT_FALSE(shot.hitPath.isEmpty());
    // Nothing but clear pixels: left as it is.
    EXPECT_DOUBLE_EQ(trimCarImage(filled(300, 100, Qt::transparent)).trimScale, 1);
}

TEST(CarImageHitPath, OneRectanglePerRun) {
    QImage mask(kHitMaskWidth, 1, QImage::Format_Alpha8);
    mask.fill(0);
    uchar* line = mask.scanLine(0);
    for (int x = 10; x < 20; ++x) line[x] = 255;
    for (int x = 30; x < 192; ++x) line[x] = 200;
    line[25] = 127;  // below half coverage: not the car
    const QPainterPath path = hitPathFromMask(mask);
    const auto rects = path.toSubpathPolygons();
    ASSERT_EQ(rects.size(), 2);
    const QRectF first = rects[0].boundingRect();
    const QRectF second = rects[1].boundingRect();
    EXPECT_DOUBLE_EQ(first.x(), 10.0 / 192);
    EXPECT_DOUBLE_EQ(first.width(), 10.0 / 192);
    EXPECT_DOUBLE_EQ(second.x(), 30.0 / 192);
    EXPECT_DOUBLE_EQ(second.width(), 162.0 / 192);
    EXPECT_DOUBLE_EQ(second.height(), 1.0);
}

TEST(CarImageHitPath, MaskRowsFollowTheAspect) {
    // An opaque picture gives one full-width run per mask row.
    EXPECT_EQ(carHitPathFromImage(filled(1000, 500)).elementCount(), 96 * 5);
    EXPECT_EQ(carHitPathFromImage(filled(192, 1)).elementCount(), 1 * 5);
    EXPECT_TRUE(carHitPathFromImage(QImage()).isEmpty());
    // Part of a picture: the right half of a half-clear picture is all car.
    QImage half = filled(200, 100, Qt::transparent);
    QPainter(&half).fillRect(QRect(100, 0, 100, 100), Qt::red);
    const QPainterPath right = carHitPathFromImage(half, QRectF(0.5, 0, 0.5, 1));
    EXPECT_TRUE(right.contains(QPointF(0.1, 0.5)));
    EXPECT_FALSE(carHitPathFromImage(half).contains(QPointF(0.2, 0.5)));
}

TEST(CarImageDecode, RefusesWhatIsNotASafePicture) {
    struct Case {
        const char* why;
        QByteArray bytes;
        const char* errorStart;  // nullptr: decodes
    };
    QByteArray truncated = qv::test::pngBytes(filled(64, 32));
    truncated.truncate(truncated.size() / 2);
    const Case cases[] = {
        {"a picture", qv::test::pngBytes(filled(64, 32)), nullptr},
        {"nothing", QByteArray(), "no picture data"},
        {"text", QByteArray("{\"error\":\"nope\"}"), "not a picture"},
        // Its header alone asks for more than any car picture needs.
        {"too wide", qv::test::pngBytes(filled(kCarImageMaxSide + 1, 2)), "picture too large"},
        {"cut short", truncated, "not a readable picture"},
    };
    for (const Case& c : cases) {
        const auto decoded = decodeCarImage(c.bytes);
        if (!c.errorStart) {
            ASSERT_TRUE(std::holds_alternative<QImage>(decoded)) << c.why;
            EXPECT_EQ(std::get<QImage>(decoded).size(), QSize(64, 32));
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(decoded)) << c.why;
            EXPECT_TRUE(std::get<QString>(decoded).startsWith(QLatin1String(c.errorStart)))
                << c.why << ": " << std::get<QString>(decoded).toStdString();
        }
    }
}

// ---- cache and loader against the local server ----------------------------

class CarImageCache : public ::testing::Test {
protected:
    void SetUp() override {
        carimage::clearMemoryForTesting();
        Store::setServerURL(server_.url());
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        server_.clearRequests();
    }
    void TearDown() override {
        carimage::clearMemoryForTesting();
        closePooledConnections();
    }

    // "path?query" of every picture request so far.
    std::vector<std::string> pictureRequests() const {
        std::vector<std::string> out;
        for (const auto& entry : server_.requests()) {
            const std::string path = entry["path"].get<std::string>();
            if (path.starts_with("/api/app/car-image/")) out.push_back(path + "?" + entry["query"].get<std::string>());
        }
        return out;
    }
    std::string stamp(const char* vin, int size) const {
        return prefs::get(prefs::member(prefs::carImageStamp, carimage::stampMember(vin, size).toStdString()))
            .value_or("<none>");
    }
    static void writeFile(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }

    qv::test::TestHome home_;
    qv::test::DevServer server_;
};

TEST_F(CarImageCache, DownloadsOnceThenServesMemoryAndDisk) {
    const auto first = carimage::load(kNova, 640);
    ASSERT_TRUE(first);
    EXPECT_LT(first->trimScale, 1.0);  // the sample picture has clear margins
    EXPECT_FALSE(first->hitPath.isEmpty());
    EXPECT_TRUE(std::filesystem::exists(Store::cacheDir() / "car-5YJ3E7EB2NF000001-640.png"));
    EXPECT_EQ(stamp(kNova, 640), "");  // no build stamp yet

    ASSERT_TRUE(carimage::load(kNova, 640));  // memory
    carimage::clearMemoryForTesting();
    const auto fromDisk = carimage::load(kNova, 640);  // fresh file, read as it is shown
    ASSERT_TRUE(fromDisk);
    EXPECT_TRUE(std::filesystem::exists(carimage::shotFile(kNova, 640)));
    EXPECT_EQ(fromDisk->image, first->image);
    EXPECT_EQ(fromDisk->hitPath, first->hitPath);
    // Without it, the picture is decoded and trimmed again, to the same shot.
    std::filesystem::remove(carimage::shotFile(kNova, 640));
    carimage::clearMemoryForTesting();
    const auto decoded = carimage::cachedShot(kNova, 640);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->image, first->image);
    EXPECT_TRUE(std::filesystem::exists(carimage::shotFile(kNova, 640)));
    EXPECT_EQ(pictureRequests(), (std::vector<std::string>{"/api/app/car-image/5YJ3E7EB2NF000001?size=640"}));
}

TEST_F(CarImageCache, RenewsWhenStaleStampedElsewhereOrBroken) {
    ASSERT_TRUE(carimage::load(kNova, 640));
    const auto file = carimage::cacheFile(kNova, 640);

    // A new server build: every picture is stale at once, and the stamp goes along.
    Store::shared().set("buildStamp", Json("2026.12 b/7"));
    ASSERT_TRUE(carimage::load(kNova, 640));
    EXPECT_EQ(stamp(kNova, 640), "2026.12 b/7");

    // Seven days old.
    std::filesystem::last_write_time(file,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 7 + 1));
    ASSERT_TRUE(carimage::load(kNova, 640));

    // Written "tomorrow": the clock was set back since, so its age says nothing.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() + std::chrono::hours(24));
    carimage::clearMemoryForTesting();
    ASSERT_TRUE(carimage::load(kNova, 640));

    // A broken file under a fresh stamp is fetched again, never shown.
    carimage::clearMemoryForTesting();
    writeFile(file, "not a picture");
    EXPECT_FALSE(carimage::cachedShot(kNova, 640));
    ASSERT_TRUE(carimage::load(kNova, 640));
    EXPECT_TRUE(std::holds_alternative<QImage>(decodeCarImage(QByteArray::fromStdString([&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }()))));

    const std::string expected = "/api/app/car-image/5YJ3E7EB2NF000001?size=640";
    EXPECT_EQ(pictureRequests(),
              (std::vector<std::string>{expected, expected + "&b=2026%2E12%20b%2F7", expected + "&b=2026%2E12%20b%2F7",
                                        expected + "&b=2026%2E12%20b%2F7", expected + "&b=2026%2E12%20b%2F7"}));
}

TEST_F(CarImageCache, FailuresFallBackToTheCachedPicture) {
    ASSERT_TRUE(carimage::load(kNova, 640));
    const auto file = carimage::cacheFile(kNova, 640);
    const auto written = std::filesystem::last_write_time(file);
    prefs::remove(prefs::member(prefs::carImageStamp,
                                carimage::stampMember(kNova, 640).toStdString()));  // force a request each time

    struct Case {
        const char* why;
        Json fault;
    };
    const std::string path = "/api/app/car-image/5YJ3E7EB2NF000001";
    const Case cases[] = {
        {"partial content", Json{{"path", path}, {"mode", "status"}, {"status", 206}, {"body", "x"}}},
        {"not modified", Json{{"path", path}, {"mode", "status"}, {"status", 304}}},
        {"server error", Json{{"path", path}, {"mode", "status"}, {"status", 500}}},
        {"not an image", Json{{"path", path}, {"mode", "status"}, {"status", 200}, {"body", "<html>oops</html>"}}},
    };
    for (const Case& c : cases) {
        server_.clearFaults();
        server_.fault(c.fault);
        carimage::clearMemoryForTesting();
        const auto shot = carimage::load(kNova, 640);
        ASSERT_TRUE(shot) << c.why;
        EXPECT_FALSE(shot->image.isNull()) << c.why;
        EXPECT_EQ(std::filesystem::last_write_time(file), written) << c.why;
    }
    EXPECT_EQ(pictureRequests().size(), 1u + std::size(cases));
}

TEST_F(CarImageCache, AsksNothingWithoutASessionOrAValidVin) {
    Store::writeSessionCookie(std::nullopt);
    Store::cacheCookie(Store::kSessionCookie, std::nullopt);
    EXPECT_FALSE(carimage::load(kNova, 640));  // nothing cached either

    for (const char* vin : {"../../etc/x", "5YJ3E7EB2NF.00001", "SHORT", "5YJ3E7EB2NF0000012345"})
        EXPECT_FALSE(carimage::load(vin, 640)) << vin;
    EXPECT_TRUE(pictureRequests().empty());
    std::size_t files = 0;
    if (std::filesystem::exists(Store::cacheDir()))
        for (const auto& entry : std::filesystem::directory_iterator(Store::cacheDir()))
            files += entry.path().filename().string().starts_with("car-");
    EXPECT_EQ(files, 0u);
}

TEST_F(CarImageCache, PhotoShowsThePictureAndHandsOverItsOutline) {
    AppModel model;
    CarPhoto photo(model, kNova, 640);
    int outlines = 0;
    QObject::connect(&photo, &CarPhoto::hitPathChanged, [&](const QPainterPath& path) { outlines += !path.isEmpty(); });
    photo.resize(400, 220);
    ASSERT_TRUE(qv::test::waitUntil([&] { return photo.shot().has_value(); }));
    const QPainterPath outline = photo.unitHitPath();
    ASSERT_FALSE(outline.isEmpty());
    EXPECT_GT(outlines, 0);
    // The outline sits inside the picture's rectangle, in widget units.
    const QRectF picture = photo.pictureRect();
    const QRectF bounds = outline.boundingRect();
    EXPECT_GE(bounds.left() * photo.width(), picture.left() - 0.5);
    EXPECT_LE(bounds.right() * photo.width(), picture.right() + 0.5);

    // A box width keeps a trimmed car's visual size.
    EXPECT_DOUBLE_EQ(CarPhoto::boxedWidth(300, 0.8), 259.2);
    photo.setBoxWidth(300);
    EXPECT_EQ(photo.sizeHint().width(), qRound(CarPhoto::boxedWidth(300, photo.shot()->trimScale) +
                                               CarPhoto::kRoom.left() + CarPhoto::kRoom.right()));

    // Another car with nothing cached shows nothing until its picture comes.
    photo.setVin("7SAYGDEE9PF000002");
    EXPECT_FALSE(photo.shot());
    ASSERT_TRUE(qv::test::waitUntil([&] { return photo.shot().has_value(); }));
}

}  // namespace
}  // namespace qv::app
