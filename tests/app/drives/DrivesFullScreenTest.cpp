// The "Driving now" card of the drives page asks the window for the driving
// view by its page id, as the dashboard's live strip does; it follows the
// appearance of the moment and lets nothing of an old page show through; and
// long names from the car or the member never widen the page.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QScrollArea>

#include "app/design/Appearance.h"
#include "app/design/Palette.h"
#include "app/drives/DriveRow.h"
#include "app/drives/DrivesPage.h"
#include "app/mapview/LiveDriveCard.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/CarCommandService.h"
#include "app/support/EventLoop.h"
#include "app/support/RecordingDoors.h"
#include "core/json/Json.h"
#include "core/model/Record.h"
#include "support/TestHome.h"

namespace qv::app::pages {
namespace {

TEST(DrivesFullScreenTest, TheLiveCardOpensTheDrivingView) {
    qv::test::TestHome home;
    AppModel model;
    PageRegistry registry;
    PageRequests requests{registry};
    CarCommandService commands(model);
    qv::test::RecordingDoors doors;
    PageContext context{model, requests, commands, {}, &doors};
    DrivesPage page(context);
    page.resize(900, 700);
    model.setDriving(fromJson<DrivingInfo>(parseJson(R"({"driving":true,"speed":31,"soc":64})")));
    auto* card = page.findChild<design::LiveDriveCard*>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->fullScreenButton(), nullptr);
    card->fullScreenButton()->click();
    EXPECT_EQ(doors.log, std::vector<QString>{QStringLiteral("open drive")});
}

// A page opened with no drive in progress makes no live card; the first
// drive makes one, and later readings reuse it.
TEST(DrivesFullScreenTest, TheLiveCardIsMadeWhenADriveFirstShows) {
    qv::test::TestHome home;
    AppModel model;
    PageRegistry registry;
    PageRequests requests{registry};
    CarCommandService commands(model);
    PageContext context{model, requests, commands};
    DrivesPage page(context);
    page.resize(900, 700);
    EXPECT_EQ(page.findChild<design::LiveDriveCard*>(), nullptr);
    EXPECT_FALSE(page.liveCardShown());
    model.setDriving(fromJson<DrivingInfo>(parseJson(R"({"driving":true,"speed":31,"soc":64})")));
    auto* card = page.findChild<design::LiveDriveCard*>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(page.liveCardShown());
    model.setDriving(fromJson<DrivingInfo>(parseJson(R"({"driving":false})")));
    EXPECT_FALSE(page.liveCardShown());
    model.setDriving(fromJson<DrivingInfo>(parseJson(R"({"driving":true,"speed":40,"soc":63})")));
    EXPECT_TRUE(page.liveCardShown());
    EXPECT_EQ(page.findChildren<design::LiveDriveCard*>().size(), 1);
    EXPECT_EQ(page.findChild<design::LiveDriveCard*>(), card);
}

// The drive card goes when the drive's last reading outlives the live
// stream's keep-alive, with no answer from anywhere to say so.
TEST(DrivesFullScreenTest, TheLiveCardGoesOnTheClockWhenTheCarFallsSilent) {
    qv::test::TestHome home;
    AppModel model;
    double nowSeconds = 1'800'000'000;
    model.setClock([&nowSeconds] { return nowSeconds; });
    PageRegistry registry;
    PageRequests requests{registry};
    CarCommandService commands(model);
    PageContext context{model, requests, commands};
    DrivesPage page(context);
    page.resize(900, 700);
    const auto readAt = std::to_string(std::int64_t((nowSeconds - 74.9) * 1000));
    model.setDriving(fromJson<DrivingInfo>(parseJson(R"({"driving":true,"speed":31,"lastReadAt":)" + readAt + "}")));
    EXPECT_TRUE(page.liveCardShown());
    nowSeconds += 0.2;
    EXPECT_TRUE(qv::test::waitUntil([&] { return !page.liveCardShown(); }));
}

// The button moves between beside and below the tiles as the page narrows.
TEST(DrivesFullScreenTest, TheButtonFollowsTheWidthOnAShownPage) {
    qv::test::TestHome home;
    AppModel model;
    PageRegistry registry;
    PageRequests requests{registry};
    CarCommandService commands(model);
    PageContext context{model, requests, commands};
    DrivesPage page(context);
    page.resize(1200, 700);
    page.show();
    model.setDriving(fromJson<DrivingInfo>(parseJson(R"({"driving":true,"speed":31,"soc":64})")));
    for (const int width : {1200, 500, 900, 360, 1200}) {
        page.resize(width, 700);
        qv::test::settle(30);
        model.setDriving(fromJson<DrivingInfo>(parseJson(R"({"driving":true,"speed":32,"soc":64,"usedKwh":2})")));
        qv::test::settle(30);
    }
    auto* card = page.findChild<design::LiveDriveCard*>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->fullScreenButton()->isVisible());
}

// Dark pixels (text of the light appearances) among a widget's pixels.
int darkPixels(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 128 && pixel.lightness() < 100) ++dark;
        }
    return dark;
}

design::LiveDriveCardData sampleCardData(const QString& destination) {
    design::LiveDriveCardData data;
    data.source = QStringLiteral("LIVE");
    data.speed = QStringLiteral("54");
    data.speedUnit = QStringLiteral("km/h");
    data.caption = QStringLiteral("D \u00b7 NE");
    data.tiles = {{0, QStringLiteral("12"), QStringLiteral("power"), QStringLiteral("kW")},
                  {1, QStringLiteral("64%"), QStringLiteral("battery"), {}},
                  {2, QStringLiteral("8.4"), QStringLiteral("km to go"), {}}};
    design::LiveDestination place;
    place.name = destination;
    place.minutes = QStringLiteral("12 min away");
    place.distance = QStringLiteral("8.4 km");
    place.arrival.percent = 54;
    place.arrival.charge = QStringLiteral("54%");
    place.arrival.source = QStringLiteral("  from the car");
    data.destination = place;
    data.driveLines = {QStringLiteral("This drive: 3.1 km \u00b7 started 8m ago")};
    return data;
}

// A card made in "space" (light ink on a dark card) reads dark on light once
// the member picks "light": colours are the appearance's at paint time.
TEST(DrivesFullScreenTest, TheLiveCardFollowsTheAppearance) {
    qv::test::TestHome home;
    auto& appearance = design::AppearancePreference::instance();
    const std::string before = appearance.text().toStdString();
    appearance.set("space");
    design::LiveDriveCard card;
    card.resize(900, 800);
    card.setData(sampleCardData(QStringLiteral("Lake")));
    auto* speed = card.findChild<QLabel*>(QStringLiteral("qv.liveDrive.speed"));
    ASSERT_NE(speed, nullptr);
    const QColor spaceInk = speed->palette().color(QPalette::WindowText);
    const QImage spaceButton = card.fullScreenButton()->grab().toImage();

    for (const char* light : {"light", "art"}) {
        appearance.set(light);
        const QColor ink = speed->palette().color(QPalette::WindowText);
        EXPECT_EQ(ink, QColor(design::titleInk())) << light;
        EXPECT_NE(ink, spaceInk) << light;
        EXPECT_NE(card.fullScreenButton()->grab().toImage(), spaceButton)
            << light << ": \"Full screen\" keeps the ink of space";
        if (design::currentScheme() == design::Scheme::Light) {
            EXPECT_GT(darkPixels(card.fullScreenButton()), 0) << light << ": \"Full screen\" is not white on white";
        }
    }
    appearance.set(before);
}

// A new speed changes its figure only: the tiles beside it stay where they
// are, whichever digits the speed has (the display face's are proportional).
TEST(DrivesFullScreenTest, ANewSpeedLeavesTheTilesInPlace) {
    qv::test::TestHome home;
    for (const int width : {700, 1000}) {
        design::LiveDriveCard card;
        card.resize(width, 800);
        auto data = sampleCardData(QStringLiteral("Lake"));
        card.setData(data);
        card.show();
        auto* tiles = card.findChild<QWidget*>(QStringLiteral("qv.liveDrive.tiles"));
        ASSERT_NE(tiles, nullptr);
        QCoreApplication::processEvents();
        const QRect before = tiles->geometry();
        for (const char* speed : {"51", "11", "88", "47"}) {
            data.speed = QString::fromLatin1(speed);
            card.setData(data);
            QCoreApplication::processEvents();
            EXPECT_EQ(tiles->geometry(), before) << width << " wide, at " << speed;
        }
    }
}

// The card paints under everything it holds: no part of it is an opaque
// widget, which would keep the page beneath from being painted first and let
// an old page show through while the new one fades in.
TEST(DrivesFullScreenTest, NoPartOfTheLiveCardIsOpaque) {
    qv::test::TestHome home;
    design::LiveDriveCard card;
    card.resize(900, 800);
    card.setData(sampleCardData(QStringLiteral("Lake")));
    card.show();
    for (const auto* part : card.findChildren<QWidget*>()) {
        EXPECT_FALSE(part->autoFillBackground()) << part->objectName().toStdString();
        EXPECT_FALSE(part->testAttribute(Qt::WA_OpaquePaintEvent)) << part->objectName().toStdString();
    }
}

// A destination name of any length stays on its line, cut with "…"; the card
// still fits a narrow window.
TEST(DrivesFullScreenTest, ALongDestinationIsCut) {
    qv::test::TestHome home;
    design::LiveDriveCard card;
    card.setData(sampleCardData(QString(400, QLatin1Char('W'))));
    EXPECT_LT(card.minimumSizeHint().width(), 500);
    card.resize(600, 900);
    card.show();
    qv::test::settle(20);
    EXPECT_TRUE(card.destinationText().endsWith(QChar(0x2026))) << card.destinationText().toStdString();
    EXPECT_EQ(card.arrivalText(), QStringLiteral("Arriving with 54%  from the car"));
    EXPECT_FALSE(card.placeholderShown());
}

// A trip name of ten thousand letters neither widens the drives page nor runs
// over the row's figures: it takes two lines at most and is cut there.
TEST(DrivesFullScreenTest, ALongTripNameIsCut) {
    qv::test::TestHome home;
    AppModel model;
    PageRegistry registry;
    PageRequests requests{registry};
    CarCommandService commands(model);
    PageContext context{model, requests, commands};
    DrivesPage page(context);
    std::vector<Drive> drives;
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    for (int i = 0; i < 2; ++i) {
        Drive leg;
        leg.id = 10 + i;
        leg.vin = "5YJ3E7EB2NF000001";
        leg.started_at = now - (3 - i) * 3'600'000.0;
        leg.ended_at = *leg.started_at + 600'000;
        leg.distance = 5;
        leg.trip_id = 7;
        leg.trip_name = std::string(10'000, 'N');
        drives.push_back(leg);
    }
    page.present({});
    page.setPreset(QStringLiteral("All"));
    page.present(drives);
    ASSERT_EQ(page.rows().size(), 1u);
    const auto* scroll = page.findChild<QScrollArea*>();
    ASSERT_TRUE(scroll && scroll->widget());
    EXPECT_LE(scroll->widget()->minimumSizeHint().width(), 800) << "the page fits the window";
    // Uncut, the name would take hundreds of lines at this width.
    EXPECT_LT(page.rows().front()->logRow()->heightForWidth(500), 150) << "two title lines at most";
}

}  // namespace
}  // namespace qv::app::pages
