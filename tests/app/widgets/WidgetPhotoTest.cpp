// The widgets' car picture from the cache folder, and the card's clock for
// the relative times it shows.

#include <gtest/gtest.h>

#include <QEvent>
#include <QPainter>
#include <filesystem>
#include <fstream>

#include "app/services/CarImage.h"
#include "app/services/widgets/WidgetPhoto.h"
#include "app/services/widgets/WidgetTiles.h"
#include "app/shared/widgets/CarWidgetView.h"
#include "app/support/EventLoop.h"
#include "core/store/Store.h"
#include "support/PngBytes.h"
#include "support/TestHome.h"

namespace qv::app::widgets {
namespace {

constexpr const char* kVin = "5YJ3E7EB2NF000001";

// A car on a transparent ground, `width` pixels wide.
QByteArray carPicture(int width) {
    QImage image(width, width / 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(QRect(width / 4, width / 8, width / 2, width / 4), Qt::red);
    p.end();
    return qv::test::pngBytes(image);
}

void writeFile(const std::string& name, const QByteArray& bytes) {
    std::filesystem::create_directories(Store::cacheDir());
    std::ofstream(Store::cacheDir() / name, std::ios::binary).write(bytes.constData(), bytes.size());
}

class WidgetPhotoTest : public ::testing::Test {
protected:
    void SetUp() override { carimage::clearMemoryForTesting(); }
    void TearDown() override { carimage::clearMemoryForTesting(); }
    qv::test::TestHome home_;
};

TEST_F(WidgetPhotoTest, OnlyTheCarsOwnPicturesCountAndTheLargestComesFirst) {
    const QByteArray picture = carPicture(64);
    for (const char* name :
         {"car-5YJ3E7EB2NF000001-640.png", "car-5YJ3E7EB2NF000001-1400.png",
          // a leading zero is still the size 640
          "car-5YJ3E7EB2NF000001-0640.png",
          // not pictures of this car
          "car-5YJ3E7EB2NF000001-1400.jpg", "car-5YJ3E7EB2NF000001-.png", "car-5YJ3E7EB2NF000001-big.png",
          "car-5YJ3E7EB2NF000001X-640.png", "car-5YJ3E7EB2NF000001-6-40.png", "car-5YJ3E7EB2NF000001-+640.png"})
        writeFile(name, picture);
    EXPECT_EQ(cachedCarImageSizes(kVin), (std::vector<int>{1400, 640}));
    EXPECT_TRUE(cachedCarImageSizes("not a vin").empty());
    EXPECT_TRUE(cachedCarImageSizes("7SAYGDEE9PF000002").empty());
    EXPECT_FALSE(largestCachedCarImage("7SAYGDEE9PF000002"));
}

// Of any age, trimmed as the loader trims, remembered: a second reload
// decodes nothing, even when the file went meanwhile.
TEST_F(WidgetPhotoTest, TheLargestReadablePictureOfAnyAgeIsTrimmedAndRemembered) {
    writeFile("car-5YJ3E7EB2NF000001-640.png", carPicture(640));
    writeFile("car-5YJ3E7EB2NF000001-1400.png", QByteArray("not a picture"));
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 30);
    std::filesystem::last_write_time(Store::cacheDir() / "car-5YJ3E7EB2NF000001-640.png", old);

    const auto shot = largestCachedCarImage(kVin);
    ASSERT_TRUE(shot);
    // 320 × 160 of red inside 640 × 320, with the loader's 2 pixels kept.
    EXPECT_EQ(shot->image.size(), QSize(324, 164));
    EXPECT_NEAR(shot->trimScale, 324.0 / 640.0, 1e-9);

    std::filesystem::remove(Store::cacheDir() / "car-5YJ3E7EB2NF000001-640.png");
    std::filesystem::remove(Store::cacheDir() / "car-5YJ3E7EB2NF000001-640.shot");
    writeFile("car-5YJ3E7EB2NF000001-640.png", QByteArray());  // the name still lists it
    const auto again = largestCachedCarImage(kVin);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->image, shot->image);
}

TEST(WidgetRelativeTimes, EachTextTurnsWhenItWouldReadDifferently) {
    const double now = 1'800'000'000;
    struct Case {
        double at;
        double expected;
        const char* why;
    };
    const Case cases[] = {
        {now - 5.25, 0.75, "seconds: the next second"},
        {now - 59.5, 0.5, "59s turns 1m"},
        {now - 300, 60, "5m ago until 6m"},
        {now - 330, 30, "half-way through the sixth minute"},
        {now - 3599, 1, "59m turns 1h"},
        {now - 2 * 3600 - 10, 3590, "hours"},
        {now - 86400 * 3, 86400, "days"},
        {now + 2400, 60, "in 40m until in 39m"},
        {now + 2390, 50, "in 40m (39m 50s) turns in 39m at 39m left"},
        {now + 30, 30, "in 1m until the time itself"},
    };
    for (const Case& c : cases) EXPECT_NEAR(relativeTextChangeIn(c.at, now), c.expected, 1e-6) << c.why;
}

TEST(WidgetRelativeTimes, OnlyTheTimesTheCardShows) {
    const double now = 1'800'000'000;
    CarSnapshot parked = CarSnapshot::fresh(now);
    parked.vin = kVin;
    parked.status = "parked";
    parked.lastDriveEnded = (now - 330) * 1000;
    EXPECT_NEAR(*relativeTextsChangeIn(parked, false, now), 30, 1e-6);
    parked.lastSeen = (now - 5.5) * 1000;
    EXPECT_NEAR(*relativeTextsChangeIn(parked, true, now), 0.5, 1e-6);
    EXPECT_NEAR(*relativeTextsChangeIn(parked, false, now), 30, 1e-6);
    // A stale line names a time of day, not an age.
    parked.stale = true;
    EXPECT_FALSE(relativeTextsChangeIn(parked, false, now));
    CarSnapshot unknown = CarSnapshot::fresh(now);
    EXPECT_FALSE(relativeTextsChangeIn(unknown, true, now));
}

// A shown card paints again when "Parked · 59s ago" turns "1m ago", without
// a new entry.
TEST(WidgetRelativeTimes, AShownCardPaintsAgainWhenItsAgeTurns) {
    CarWidgetView view(WidgetFamily::small);
    int paints = 0;
    struct PaintCount : QObject {
        int* count;
        explicit PaintCount(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++*count;
            return false;
        }
    } counter(&paints);
    view.installEventFilter(&counter);
    CarEntry entry;
    entry.date = nowSince1970();
    entry.snap = CarSnapshot::fresh(entry.date);
    entry.snap->vin = kVin;
    entry.snap->status = "parked";
    entry.snap->lastDriveEnded = (entry.date - 59.2) * 1000;
    view.setEntry(entry);
    view.resize(CarWidgetView::designSize(WidgetFamily::small));
    view.show();
    ASSERT_TRUE(qv::test::waitUntil([&] { return paints >= 1; }));
    qv::test::settle(150);  // the paints of showing it
    const int first = paints;
    EXPECT_TRUE(qv::test::waitUntil([&] { return paints > first; }, 5000));
}

}  // namespace
}  // namespace qv::app::widgets
