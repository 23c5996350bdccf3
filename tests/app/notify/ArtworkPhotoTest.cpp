// The alert picture's car photo from the cache files alone, the battery
// tile's figure and the theme that "auto" follows.

#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/design/ArtworkPainter.h"
#include "app/design/SystemPrefs.h"
#include "app/services/notify/ArtworkFiles.h"
#include "app/services/notify/ArtworkPhoto.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "support/PngBytes.h"
#include "support/TestHome.h"

namespace qv::app::test {
namespace artwork_photo_test {

using namespace notify;
namespace fs = std::filesystem;

constexpr const char* kVin = "5YJ3E7EB2NF000001";

QByteArray png(QSize size, QColor fill) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(fill);
    return qv::test::pngBytes(image);
}

class ArtworkPhotoTest : public ::testing::Test {
protected:
    fs::path put(const std::string& name, const QByteArray& bytes, std::chrono::hours age = std::chrono::hours(0)) {
        fs::create_directories(Store::cacheDir());
        const fs::path path = Store::cacheDir() / name;
        std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
        fs::last_write_time(path, fs::file_time_type::clock::now() - age);
        return path;
    }
    qv::test::TestHome home_;
};

TEST_F(ArtworkPhotoTest, TheLargestFreshReadablePictureOfTheCarIsChosen) {
    const auto small = png({40, 20}, Qt::red), large = png({140, 70}, Qt::blue);
    put(std::string("car-") + kVin + "-400.png", small);
    put(std::string("car-") + kVin + "-1400.png", large);
    put("car-7SAYGDEE9PF000002-4000.png", png({10, 10}, Qt::green));  // another car
    EXPECT_EQ(cachedCarPhoto(kVin), large);

    // Eight days old: the smaller fresh one.
    put(std::string("car-") + kVin + "-1400.png", large, std::chrono::hours(8 * 24));
    EXPECT_EQ(cachedCarPhoto(kVin), small);

    // Not a picture, or empty: skipped for the next one.
    put(std::string("car-") + kVin + "-900.png", QByteArray("not a picture"));
    put(std::string("car-") + kVin + "-800.png", QByteArray());
    EXPECT_EQ(cachedCarPhoto(kVin), small);

    // A size that is no number sorts last but still serves alone.
    fs::remove(Store::cacheDir() / (std::string("car-") + kVin + "-400.png"));
    put(std::string("car-") + kVin + "-large.png", small);
    EXPECT_EQ(cachedCarPhoto(kVin), small);
}

TEST_F(ArtworkPhotoTest, NoPictureForABadVinOrALinkOutOfTheFolder) {
    const fs::path outside = home_.root() / "elsewhere.png";
    {
        const auto bytes = png({40, 20}, Qt::red);
        std::ofstream(outside, std::ios::binary).write(bytes.constData(), bytes.size());
    }
    fs::create_directories(Store::cacheDir());
    fs::create_symlink(outside, Store::cacheDir() / (std::string("car-") + kVin + "-640.png"));
    EXPECT_FALSE(cachedCarPhoto(kVin));
    EXPECT_FALSE(cachedCarPhoto("5YJ3E7EB2N"));         // ten characters
    EXPECT_FALSE(cachedCarPhoto("5YJ3E7EB2-F000001"));  // a "-"
}

TEST_F(ArtworkPhotoTest, APhotoIsCutToTheCarAndBoundedInSize) {
    QImage car(100, 50, QImage::Format_ARGB32);
    car.fill(Qt::transparent);
    for (int y = 5; y < 15; ++y)
        for (int x = 10; x < 30; ++x) car.setPixelColor(x, y, Qt::black);
    car.setPixelColor(90, 45, QColor(0, 0, 0, 20));  // nearly transparent: not the car
    EXPECT_EQ(preparePhoto(qv::test::pngBytes(car)).size(), QSize(20, 10));

    EXPECT_TRUE(preparePhoto(png({50, 50}, Qt::transparent)).isNull());
    const QImage wide = preparePhoto(png({3000, 1000}, Qt::blue));
    EXPECT_EQ(wide.width(), 1400);
    EXPECT_NEAR(wide.height(), 467, 1);
    EXPECT_TRUE(preparePhoto(QByteArray("junk")).isNull());
}

TEST(ArtworkBatteryTest, OnlyAPlainPercentageFillsTheBar) {
    const struct {
        const char* label;
        const char* value;
        std::optional<double> percent;
    } cases[] = {
        {"Battery", "76%", 76},  {"Battery", "76,5%", 76.5}, {"Battery", "0%", 0},
        {"Battery", "101%", {}}, {"Battery", "76 %", {}},    {"Battery", "-5%", {}},
        {"Battery", "abc%", {}}, {"Battery", "76", {}},      {"Range", "76%", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.value);
        EXPECT_EQ(design::artworkBatteryPercent({c.label, c.value}), c.percent);
    }
}

TEST(ArtworkThemeTest, AutoFollowsTheWindowElseTheDesktop) {
    qv::test::TestHome home;
    auto& desktop = design::SystemPrefs::instance();
    prefs::set(prefs::appearance, std::string("auto"));
    desktop.setDarkSchemeForTesting(true);
    followDesktopScheme();
    EXPECT_EQ(artworkTheme(), "dark");
    desktop.setDarkSchemeForTesting(false);
    EXPECT_EQ(artworkTheme(), "light");
    // The window's last scheme comes first.
    prefs::set(prefs::notificationSystemAppearance, prefs::Text(std::string("dark")));
    EXPECT_EQ(artworkTheme(), "dark");
    prefs::set(prefs::appearance, std::string("sepia"));
    EXPECT_EQ(artworkTheme(), "space");
    desktop.setDarkSchemeForTesting(std::nullopt);
}

}  // namespace artwork_photo_test
}  // namespace qv::app::test
