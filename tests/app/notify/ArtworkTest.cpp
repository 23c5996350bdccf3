// The alert picture: the card read from an alert's text, the drawing's
// geometry in the four palettes, and where the files go.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <filesystem>

#include "app/design/ArtworkType.h"
#include "app/services/notify/ArtworkCard.h"
#include "app/services/notify/ArtworkFiles.h"
#include "support/TestHome.h"

namespace qv::app::test {
namespace {

using namespace notify;

TEST(ArtworkTest, TheCardReadsMetricsAndDetailFromTheBody) {
    struct Case {
        ArtworkInput input;
        std::string heading, category, detail;
        std::vector<Metric> metrics;
        bool eligible;
    };
    const Case cases[] = {
        {{"Drive ended", "12.4 km in 23 min \u00b7 2.1 kWh \u00b7 168 Wh/km \u00b7 Parked after 3 h.", {}, "driveEnd"},
         "Drive ended",
         "Driving",
         "168 Wh/km efficiency \u00b7 Duration: 3 h",
         {{"Distance", "12.4 km"}, {"Duration", "23 min"}, {"Energy used", "2.1 kWh"}},
         true},
        {{"Model 3: Charge done in about 15 min", "Reaching 80% \u2014 at 76% now", "Model 3", "chargeAlmostDone"},
         "Nearly charged",
         "Charging",
         "",
         {{"Battery", "76%"}, {"Charge limit", "80%"}, {"Est. remaining", "15 min"}},
         true},
        {{"Low tyre pressure", "front left 2.3 bar, rear right 2.4 bar", {}, "tyrePressureBelow"},
         "Low tyre pressure",
         "Car care",
         "",
         {{"Front Left", "2.3 bar"}, {"Rear Right", "2.4 bar"}},
         true},
        {{"model 3 \u2014 unlocked", "", "Model 3", "unlocked"}, "Unlocked", "Security", "", {}, true},
        {{"Model 3s unlocked", "", "Model 3", "unlocked"}, "Model 3s unlocked", "Security", "", {}, true},
        {{"Range low", "35 km left at 8%", {}, "rangeBelow"},
         "Range low",
         "Battery",
         "",
         {{"Range", "35 km"}, {"Battery", "8%"}},
         true},
        {{"Automation ran", "At 50% \u00b7 done", {}, "automationRan", "info"},
         "Automation ran",
         "Update",
         "done",
         {{"Battery", "50%"}},
         true},
        {{"hello", "just text", {}, {}, "info"}, "Hello", "Update", "just text", {}, false},
        {{"Cabin warm", "Cabin 30\u00b0C", {}, "climateOn", {}, {}, {{"Cabin", "31\u00b0C"}, {"Outside", "bad"}}},
         "Cabin warm",
         "Climate",
         "",
         {{"Cabin", "31\u00b0C"}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.title);
        const ArtworkCard card = buildArtworkCard(c.input);
        EXPECT_EQ(card.heading, c.heading);
        EXPECT_EQ(card.category, c.category);
        EXPECT_EQ(card.detail, c.detail);
        EXPECT_EQ(card.metrics, c.metrics);
        EXPECT_EQ(card.eligible, c.eligible);
    }
}

// The car name, title and body are cut to 120, 240 and 1200 characters as
// people count them: a cut inside an emoji or a flag would leave half of it.
TEST(ArtworkTest, CutsKeepWholeCharacters) {
    const std::string flag = "\U0001F1E9\U0001F1EA";
    const std::string grin = "\U0001F600";
    struct Case {
        const char* why;
        ArtworkInput input;
        std::string carName, heading, detail;
    };
    const Case cases[] = {
        {"an emoji as the car name's 120th character",
         {"Parked", "", std::string(119, 'a') + grin + "b"},
         std::string(119, 'a') + grin,
         "Parked",
         ""},
        {"a flag as the title's 240th character",
         {std::string(239, 'a') + flag + "b", ""},
         "",
         "A" + std::string(238, 'a') + flag,
         ""},
        {"combined accents in the body",
         {"Note", std::string(1199, 'e') + "e\u0301e\u0301"},
         "",
         "Note",
         std::string(1199, 'e') + "e\u0301"},
        // The car's name is taken off the title by its characters, not its units.
        {"a car name of emoji",
         {grin + grin + " \u2014 unlocked", "", grin + grin, "unlocked"},
         grin + grin,
         "Unlocked",
         ""},
        {"a title that opens with a combined accent", {"e\u0301tat", ""}, "", "E\u0301tat", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const ArtworkCard card = buildArtworkCard(c.input);
        EXPECT_EQ(card.carName, c.carName);
        EXPECT_EQ(card.heading, c.heading);
        EXPECT_EQ(card.detail, c.detail);
    }
}

TEST(ArtworkTest, TheArrivalTimeBecomesATileAndTheTimeToGoADetail) {
    struct Case {
        const char* body;
        std::vector<Metric> metrics;
        std::string detail;
    };
    const Case cases[] = {
        {"arrives around 18:40 Berlin (25 min)", {{"Est. arrival \u00b7 Berlin", "18:40"}}, "About 25 min to go"},
        {"arrives around 6:05 PM Home (1 h 5 min)", {{"Est. arrival \u00b7 Home", "6:05 PM"}}, "About 1 h 5 min to go"},
        {"arrives around tonight (2 h)", {{"Est. arrival", "tonight"}}, "About 2 h to go"},
        {"42 km remaining \u00b7 arrives around 9:15 Office (40 min)",
         {{"Remaining", "42 km"}, {"Est. arrival \u00b7 Office", "9:15"}},
         "About 40 min to go"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const ArtworkCard card = buildArtworkCard({"Drive started", c.body, {}, "driveStart", {}, {}, {}});
        EXPECT_EQ(card.metrics, c.metrics);
        EXPECT_EQ(card.detail, c.detail);
    }
    // Other rules keep the words as they are.
    EXPECT_TRUE(buildArtworkCard({"Parked", "arrives around 18:40 Berlin (25 min)", {}, "driveEnd", {}, {}, {}})
                    .metrics.empty());
}

// A text too wide for its box shrinks to a fraction of a pixel size, and the
// picture draws it at that size, not at the whole pixels below it.
TEST(ArtworkTest, AShrunkTextKeepsItsFractionalSize) {
    const struct {
        const char* why;
        qreal size, box, text, shrunk;
    } cases[] = {
        {"a heading a little too wide", 22, 530, 600, 17.49},
        {"a car name far too long: the least size", 56, 1020, 4000, 32.48},
        {"a tile's label far too long", 21, 300, 2000, 12.18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(design::artworkShrunkSize(c.size, c.box, c.text), c.shrunk, 1e-9);
    }
    const QString text = QStringLiteral("MMMMMMMMMM");
    const auto advance = [&](qreal pixels) {
        return design::ArtworkType("light", "QVOrbit-SemiBold", pixels, QFont::DemiBold).advance(text);
    };
    // 32.48 px sets wider than 32 px and as half of 64.96 px does.
    EXPECT_GT(advance(32.48), advance(32) + 1);
    EXPECT_NEAR(advance(32.48), advance(64.96) / 2, 1);

    // And it is drawn so: the text's ink ends where its advance says.
    QImage image(design::kArtworkWidth, 100, QImage::Format_RGBA8888_Premultiplied);
    const auto inkRight = [&](qreal pixels) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        design::ArtworkType("light", "QVOrbit-SemiBold", pixels, QFont::DemiBold).draw(painter, {10, 80}, text);
        painter.end();
        int right = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) right = std::max(right, x);
        return right;
    };
    EXPECT_GT(inkRight(32.48), inkRight(32) + 1);
}

TEST(ArtworkTest, ThePictureIsLaidOutAlikeInEveryPaletteAndNotDrawnForAnIneligibleCard) {
    ArtworkCard card{"Nova",
                     "Drive ended",
                     "Driving",
                     "168 Wh/km efficiency",
                     {{"Distance", "12.4 km"}, {"Duration", "23 min"}, {"Battery", "76%"}},
                     true,
                     1.8e12};
    QImage photo(400, 200, QImage::Format_ARGB32_Premultiplied);
    photo.fill(Qt::transparent);
    for (const char* theme : {"space", "dark", "light", "art"}) {
        SCOPED_TRACE(theme);
        const auto palette = design::artworkPalette(theme);
        EXPECT_EQ(design::renderArtwork(photo, card, theme).size(), QSize(1200, 1040));
        // Without a photo (no glow) the tiles start at y = 410: x = 64, 346.7 wide, 16 apart.
        const QImage image = design::renderArtwork({}, card, theme);
        ASSERT_EQ(image.size(), QSize(1200, 638));
        const int top = 410;
        EXPECT_EQ(image.pixelColor(4, 4).rgb(), palette.background.rgb());
        EXPECT_EQ(image.pixelColor(70, top + 10).rgb(), palette.tile.rgb());
        EXPECT_EQ(image.pixelColor(64 + 347 + 8, top + 10).rgb(), palette.background.rgb());  // the gap
        // Battery 76%: the bar's fill stops three quarters along the track.
        const int trackLeft = int(64 + 2 * (346.67 + 16) + 24), trackWidth = int(346.67 - 48);
        EXPECT_EQ(image.pixelColor(trackLeft + int(trackWidth * 0.5), top + 166).rgb(), palette.accent.rgb());
        EXPECT_EQ(image.pixelColor(trackLeft + int(trackWidth * 0.9), top + 166).rgb(), palette.line.rgb());
    }
    ArtworkCard bare{"", "Hello", "Update", "", {}, true, {}};
    EXPECT_EQ(design::renderArtwork({}, bare, "space").size(), QSize(1200, 350));
    bare.eligible = false;
    EXPECT_TRUE(design::renderArtwork({}, bare, "space").isNull());
}

TEST(ArtworkTest, PicturesLiveInAPrivateFolderAndAStartSweepsThem) {
    qv::test::TestHome home;
    ArtworkCard card{"Nova", "Unlocked", "Security", "", {}, true, {}};
    const QString path = artworkFileFor(card, std::string("5YJ3E7EB2NF000001"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(QString::fromStdString(home.root().string())));
    const auto folder = std::filesystem::status(artworkFolder()).permissions();
    EXPECT_EQ(folder & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    EXPECT_EQ(QImage(path).size(), QSize(1200, 350));

    sweepArtworkFolder();
    EXPECT_FALSE(QFile::exists(path));
    card.eligible = false;
    EXPECT_TRUE(artworkFileFor(card, std::nullopt).isEmpty());
}

}  // namespace
}  // namespace qv::app::test
