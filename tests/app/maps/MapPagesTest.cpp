// The Map page's two views built from a model fed with sample data: the
// fleet map (filter, trails, callout, own position) and the drive replay
// (states, playback, failure and Retry).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include "app/design/Appearance.h"
#include "app/design/OpenLink.h"
#include "app/design/TextStyles.h"
#include "app/maps/DriveMapView.h"
#include "app/maps/FleetCallout.h"
#include "app/maps/FleetMapView.h"
#include "app/maps/FleetMarkers.h"
#include "app/maps/Locator.h"
#include "app/maps/ReplayPanel.h"
#include "app/mapview/MapLinkButton.h"
#include "app/mapview/MapView.h"
#include "app/model/AppModel.h"
#include "app/model/FleetModel.h"
#include "app/support/EventLoop.h"
#include "app/support/PageWork.h"
#include "core/model/Account.h"
#include "core/model/OnDemandReader.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "core/task/Cancellation.h"
#include "core/text/NumberText.h"
#include "support/TestHome.h"

namespace qv::app::pages {
namespace {

constexpr const char* kSummary = R"({"settings": {"units_distance": "km"}, "vehicles": [
  {"vin": "A0000000000000001", "name": "Nova", "state": "online", "battery": 81,
   "location": {"latitude": 48.13, "longitude": 11.57}, "speed": 31, "gear": "D", "heading": 90},
  {"vin": "B0000000000000002", "name": "Comet", "state": "asleep",
   "location": {"latitude": 48.14, "longitude": 11.58}},
  {"vin": "C0000000000000003", "name": "Vega"}]})";

struct NoSource : LocatorSource {
    LocatorAccess access() const override { return LocatorAccess::unavailable; }
    void requestAccess() override {}
    void startUpdates() override {}
    void stopUpdates() override {}
};

class FleetMapViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        model_.setSummary(decode<Summary>(kSummary));
        view_ = std::make_unique<FleetMapView>(model_, std::make_unique<NoSource>());
        view_->resize(900, 600);
        view_->activate();
    }
    void move(const std::string& vin, double lat, double lon, const char* gear = "D") {
        auto live = model_.fleet().live();
        FleetFix fix;
        fix.latitude = lat;
        fix.longitude = lon;
        fix.locationTs = ++fixTs_;  // a live fix counts only when it is newer
        fix.gear = gear;
        live[vin] = fix;
        model_.fleet().setLive(live);
    }

    qv::test::TestHome home_;
    AppModel model_;
    std::unique_ptr<FleetMapView> view_;
    double fixTs_ = 1'000'000;
};

TEST_F(FleetMapViewTest, ShowsLocatedCarsAndSaysWhyThereIsNoOwnPosition) {
    EXPECT_EQ(view_->shown().size(), 2u);  // the third car has no position
    EXPECT_TRUE(view_->statusText().startsWith("2 cars"));
    EXPECT_EQ(view_->filterTitle(), "All cars");
    EXPECT_TRUE(view_->absenceText().startsWith("No position source is available"));
    EXPECT_EQ(view_->mapView()->overlays().markers.size(), 2u);
    EXPECT_FALSE(view_->mapView()->overlays().position);

    // "Locate me" without a position says why instead of doing nothing.
    std::vector<Notice> notices;
    QObject::connect(&model_, &AppModel::noticePosted, &model_,
                     [&](const Notice& notice) { notices.push_back(notice); });
    auto* locate = view_->findChild<QAbstractButton*>(QStringLiteral("qv.map.locate"));
    ASSERT_TRUE(locate);
    locate->click();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "Your position isn't available.");
    EXPECT_EQ(QString::fromStdString(notices[0].detail), view_->absenceText());
}

// A car's label is laid out in the look's own type. A change of look while
// the map shows lays the labels out again: laid out in the old type, its
// parts ran into each other and past the chip.
TEST_F(FleetMapViewTest, AChangeOfLookLaysTheCarLabelsOutAgain) {
    auto& look = design::AppearancePreference::instance();
    struct Restore {  // the preference outlives this test
        std::string before = design::AppearancePreference::instance().text().toStdString();
        ~Restore() { design::AppearancePreference::instance().set(before); }
    } restore;
    auto widths = [](const FleetMapView& view) {
        std::vector<qreal> each;
        for (const auto& marker : view.mapView()->overlays().markers) each.push_back(marker.size.width());
        return each;
    };
    look.set("light");
    const std::vector<qreal> light = widths(FleetMapView(model_, std::make_unique<NoSource>()));
    look.set("space");
    FleetMapView shown(model_, std::make_unique<NoSource>());
    shown.activate();
    ASSERT_NE(widths(shown), light) << "the two looks' types set the labels differently";

    look.set("light");
    EXPECT_EQ(widths(shown), light);
}

TEST_F(FleetMapViewTest, TheFilterDecidesCarsAndTrailsButTrailsRecordForAll) {
    move("A0000000000000001", 48.131, 11.571);
    move("B0000000000000002", 48.141, 11.581);
    EXPECT_EQ(view_->trails().at("A0000000000000001").size(), 2u);
    prefs::set(prefs::mapCars, std::string("B0000000000000002"));
    move("A0000000000000001", 48.132, 11.572);
    EXPECT_EQ(view_->shown().size(), 1u);
    EXPECT_EQ(view_->filterTitle(), "Comet");
    EXPECT_EQ(view_->trails().at("A0000000000000001").size(), 3u);  // recorded though not shown
    for (const auto& line : view_->mapView()->overlays().polylines)
        EXPECT_TRUE(line.id.startsWith("trail:B0000000000000002")) << line.id.toStdString();

    prefs::set(prefs::mapCars, std::string("Z"));
    move("B0000000000000002", 48.142, 11.582);
    EXPECT_TRUE(view_->mapView()->overlays().markers.empty());
    EXPECT_TRUE(view_->mapView()->overlays().polylines.empty());
    EXPECT_EQ(view_->filterTitle(), "0 of 3 cars");

    view_->activate();  // a new visit starts with empty trails
    EXPECT_TRUE(view_->trails().empty() || view_->trails().begin()->second.size() <= 1);
}

TEST_F(FleetMapViewTest, CalloutOpensClosesAndOffersSafeDirections) {
    view_->tapCar("A0000000000000001");
    ASSERT_TRUE(view_->callout());
    EXPECT_EQ(view_->callout()->vin(), "A0000000000000001");
    auto* directions = view_->callout()->findChild<design::MapLinkButton*>();
    ASSERT_TRUE(directions);
    const auto url = directions->url();
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_FALSE(url->toString().contains("session"));
    EXPECT_TRUE(url->toString(QUrl::FullyEncoded).contains("48.13%2C11.57"));

    view_->tapCar("A0000000000000001");  // the same marker again closes it
    qv::test::settle(10);
    EXPECT_FALSE(view_->callout());
}

TEST_F(FleetMapViewTest, AMovingCarsRingStaysStillUnderTestAndHoldsWhereItIsPut) {
    // Nova drives (31 mph in "D"); Comet is parked.
    EXPECT_FALSE(view_->pulsePhase());  // tests never animate
    view_->holdPulse(0.5);
    ASSERT_EQ(view_->pulsePhase(), 0.5);
    view_->holdPulse(0);
    EXPECT_EQ(view_->mapView()->overlays().markers.size(), 2u);
}

// The car list may still carry a speed long after the car fell silent: past
// the live stream's keep-alive it is no speed, on the marker or the callout,
// and the car, last heard of on the move, is out of contact.
TEST_F(FleetMapViewTest, ASpeedWhoseReadingOutlivedTheKeepAliveIsNotShownAsMoving) {
    constexpr double kNow = 1'798'466'290;
    model_.setClock([] { return kNow; });
    const struct {
        double age;  // of the car list's reading, s
        bool moving;
        const char* line;
    } cases[] = {
        {60, true, "online \u00b7 81% \u00b7 50 km/h \u00b7 E"},
        {76, false, "out of contact \u00b7 81% \u00b7 E"},
        {32 * 60, false, "out of contact \u00b7 81% \u00b7 E"},
    };
    for (const auto& c : cases) {
        const std::string stamp = std::to_string((long long)((kNow - c.age) * 1000));
        model_.setSummary(decode<Summary>(R"({"settings": {"units_distance": "km"}, "vehicles": [
          {"vin": "A0000000000000001", "name": "Nova", "state": "online", "status": "driving", "battery": 81,
           "location": {"latitude": 48.13, "longitude": 11.57, "ts": )" +
                                          stamp + R"(},
           "speed": 31.07, "gear": "D", "heading": 90}]})"));
        ASSERT_EQ(view_->shown().size(), 1u);
        EXPECT_EQ(fleetCarMoving(view_->shown()[0].fix), c.moving) << c.age << " s";
        const auto& markers = view_->mapView()->overlays().markers;
        ASSERT_EQ(markers.size(), 1u);
        EXPECT_EQ(markers[0].title.contains("km/h"), c.moving) << markers[0].title.toStdString();
        view_->tapCar("A0000000000000001");
        ASSERT_TRUE(view_->callout());
        auto* line = view_->callout()->findChild<design::StyledLabel*>(QStringLiteral("qv.map.callout.line"));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->sourceText().toStdString(), c.line) << c.age << " s";
        view_->tapCar("A0000000000000001");
    }
}

// A moving car's ring, as the marker draws it: read on the disc's right,
// where nothing else of the marker lies.
// No answer at all: the marker and an open callout change at the moment the
// car's last reading outlives the keep-alive, on the clock alone.
TEST_F(FleetMapViewTest, ACarFallsOutOfContactOnTheClockWithTheCalloutOpen) {
    double nowSeconds = 1'798'466'290;
    model_.setClock([&nowSeconds] { return nowSeconds; });
    const std::string stamp = std::to_string((long long)((nowSeconds - 74.9) * 1000));
    model_.setSummary(decode<Summary>(R"({"settings": {"units_distance": "km"}, "vehicles": [
      {"vin": "A0000000000000001", "name": "Nova", "state": "online", "status": "driving", "battery": 78,
       "location": {"latitude": 48.13, "longitude": 11.57, "ts": )" +
                                      stamp + R"(},
       "speed": 31.07, "gear": "D", "heading": 45}]})"));
    view_->tapCar("A0000000000000001");
    const auto line = [&] {
        auto* label = view_->callout()
                          ? view_->callout()->findChild<design::StyledLabel*>(QStringLiteral("qv.map.callout.line"))
                          : nullptr;
        return label ? label->sourceText().toStdString() : std::string();
    };
    EXPECT_EQ(line(), "online \u00b7 78% \u00b7 50 km/h \u00b7 NE");
    ASSERT_EQ(view_->mapView()->overlays().markers.size(), 1u);
    EXPECT_TRUE(view_->mapView()->overlays().markers[0].title.contains("km/h"));
    nowSeconds += 0.2;
    ASSERT_TRUE(qv::test::waitUntil([&] { return line() == "out of contact \u00b7 78% \u00b7 NE"; })) << line();
    ASSERT_EQ(view_->mapView()->overlays().markers.size(), 1u);
    EXPECT_FALSE(view_->mapView()->overlays().markers[0].title.contains("km/h"));
    EXPECT_EQ(view_->shown()[0].state, kOutOfContactState);
}

// Nova, parked, as the car list gives it: read `ago` seconds before `nowSeconds`.
std::string parkedNova(double nowSeconds, double ago, double battery = 78, double latitude = 48.13) {
    return R"({"settings": {"units_distance": "km"}, "vehicles": [
      {"vin": "A0000000000000001", "name": "Nova", "state": "online", "battery": )" +
           fixedNumberText(battery, 6) + R"(, "location": {"latitude": )" + fixedNumberText(latitude, 6) +
           R"(, "longitude": 11.57, "ts": )" + std::to_string((long long)((nowSeconds - ago) * 1000)) +
           R"(}, "gear": "P", "heading": 45}]})";
}

QString seenText(const FleetCallout* callout) {
    auto* label = callout ? callout->findChild<design::StyledLabel*>(QStringLiteral("qv.map.callout.seen")) : nullptr;
    return label && !label->isHidden() ? label->sourceText() : QString();
}

// A frozen server sends nothing: the age on the open callout still moves on
// with the clock, by the second under a minute and then by the minute.
TEST_F(FleetMapViewTest, TheCalloutsAgeMovesWithTheClockWithoutAReading) {
    double nowSeconds = 1'798'466'290;
    model_.setClock([&nowSeconds] { return nowSeconds; });
    model_.setSummary(decode<Summary>(parkedNova(nowSeconds, 1)));
    view_->show();
    view_->tapCar("A0000000000000001");
    ASSERT_TRUE(view_->callout());
    const QPointer<FleetCallout> callout = view_->callout();
    ASSERT_EQ(seenText(callout), "seen 1s ago");
    // The clock stands still between steps: each text is one the timer found.
    for (const auto& [step, seen] : {std::pair{29.0, "seen 30s ago"}, {29.5, "seen 59s ago"}, {0.5, "seen 1m ago"}}) {
        nowSeconds += step;
        EXPECT_TRUE(qv::test::waitUntil([&] { return seenText(callout) == seen; }, 10'000))
            << seen << ": " << (seenText(callout).toStdString());
    }
}

// A reading that changes nothing the map shows but the age (the car stands
// where it stood) makes no widget and repaints nothing but the callout's
// age; a reading that moves the car repaints the map and keeps the callout
// it has.
TEST_F(FleetMapViewTest, AReadingRepaintsOnlyWhatItChanged) {
    double nowSeconds = 1'798'466'290;
    model_.setClock([&nowSeconds] { return nowSeconds; });
    model_.setSummary(decode<Summary>(parkedNova(nowSeconds, 5)));
    view_->tapCar("A0000000000000001");
    const QPointer<FleetCallout> callout = view_->callout();
    ASSERT_TRUE(callout);
    auto* seen = callout->findChild<design::StyledLabel*>(QStringLiteral("qv.map.callout.seen"));
    ASSERT_TRUE(seen);
    qv::test::PageWork work;
    view_->show();
    ASSERT_TRUE(qv::test::waitUntil([&] { return work.paintsOf(seen) > 0 && work.paintsOf(view_->mapView()) > 0; }));
    ASSERT_EQ(seenText(callout), "seen 5s ago");
    work.clear();
    nowSeconds += 10;
    model_.setSummary(decode<Summary>(parkedNova(nowSeconds, 0)));  // read again where it stood
    ASSERT_TRUE(qv::test::waitUntil([&] { return work.paintsOf(seen) > 0; })) << seenText(callout).toStdString();
    EXPECT_EQ(seenText(callout), "seen 0s ago");
    EXPECT_EQ(work.madeNames(), std::vector<std::string>{});
    EXPECT_EQ(work.destroyed, 0);
    EXPECT_EQ(work.paintedOutside(qv::test::PageWork::inWindow(seen)), std::vector<std::string>{});

    work.clear();
    model_.setSummary(decode<Summary>(parkedNova(nowSeconds, 0, 77, 48.131)));
    ASSERT_TRUE(qv::test::waitUntil([&] { return work.paintsOf(view_->mapView()) > 0; }));
    EXPECT_EQ(view_->callout(), callout.data());
    EXPECT_EQ(work.paintedOutside(qv::test::PageWork::inWindow(view_->mapView())), std::vector<std::string>{});
    // Only the directions link, which leads somewhere else now, is made again.
    EXPECT_EQ(work.madeNames(), std::vector<std::string>{"qv::design::MapLinkButton qv.map.callout.directions"});
}

TEST(FleetPulse, TheRingGrowsAndFadesOverOneBeat) {
    FleetFix fix;
    fix.latitude = 48.13;
    fix.longitude = 11.57;
    fix.speed = 31;
    fix.gear = "D";
    const FleetMapCar car{"A0000000000000001", "Nova", std::string("online"), fix};
    const QPoint centre(100, 100);
    const auto alphaAt = [&](double phase, int right) {
        const design::MapMarker marker = carMarker({car, false, std::string("50 km/h"), [phase] { return phase; }});
        const QRectF box(QPointF(centre) -
                             QPointF(marker.anchor.x() * marker.size.width(), marker.anchor.y() * marker.size.height()),
                         marker.size);
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        marker.paint(painter, box);
        painter.end();
        return qAlpha(image.pixel(centre.x() + right, centre.y()));
    };
    struct Case {
        double phase;
        int radius;      // pixels right of the disc's centre, on the outline
        double opacity;  // of the outline there
    };
    const Case cases[] = {
        {0.3, 21, 0.275},      // easing out: half the growth in 30 % of the beat
        {0.5, 24, 0.1375},     // three quarters of it at the middle
        {0.75, 26, 0.55 / 8},  // and 7/8, all but faded, with a quarter to go
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(alphaAt(c.phase, c.radius), c.opacity * 255, 3) << c.phase;
        EXPECT_EQ(alphaAt(c.phase, 31), 0) << c.phase << ": past the outline";
    }
}

// The map repaints only a moving marker's animated area per frame of its
// ring, so a beat must change nothing of the marker outside it.
TEST(FleetPulse, ABeatChangesTheMarkerOnlyInsideItsAnimatedArea) {
    FleetFix fix;
    fix.latitude = 48.13;
    fix.longitude = 11.57;
    fix.speed = 31;
    fix.gear = "D";
    fix.battery = 81;
    fix.heading = 90;
    const FleetMapCar car{"A0000000000000001", "Nova", std::string("online"), fix};
    EXPECT_FALSE(carMarker({car, false, std::string("50 km/h"), {}}).animatedArea) << "resting: no area";
    const QPointF at(150, 150);
    const auto picture = [&](double phase, QRect* area = nullptr) {
        const design::MapMarker marker = carMarker({car, true, std::string("50 km/h"), [phase] { return phase; }});
        const QRectF box(
            at - QPointF(marker.anchor.x() * marker.size.width(), marker.anchor.y() * marker.size.height()),
            marker.size);
        if (area) *area = marker.animatedArea->translated(box.topLeft()).toAlignedRect();
        QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        marker.paint(painter, box);
        return image;
    };
    QRect area;
    const QImage first = picture(0, &area);
    for (const double phase : {0.2, 0.5, 0.8, 0.999}) {
        const QImage later = picture(phase);
        int changed = 0, outside = 0;
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x)
                if (first.pixel(x, y) != later.pixel(x, y)) {
                    ++changed;
                    if (!area.contains(x, y)) ++outside;
                }
        EXPECT_GT(changed, 0) << phase;
        EXPECT_EQ(outside, 0) << "phase " << phase << ": " << outside << " of " << changed << " changed pixels";
    }
}

TEST(MapLinks, OnlyHttpsAndGeoAreOpened) {
    std::vector<QUrl> opened;
    design::MapLinkButton::setOpenerForTesting([&](const QUrl& url) { opened.push_back(url); });
    design::MapLinkButton::open(QUrl("https://www.openstreetmap.org/directions"));
    design::MapLinkButton::open(QUrl("geo:48.1,11.5"));
    design::MapLinkButton::open(QUrl("file:///etc/passwd"));
    design::MapLinkButton::open(QUrl("javascript:alert(1)"));
    design::MapLinkButton::open(QUrl("http://example.com"));
    design::MapLinkButton::setOpenerForTesting([](const QUrl& url) { design::openLink(url); });
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].scheme(), "geo");
}

DriveDetail placedDrive(int points) {
    DriveDetail detail;
    Drive drive;
    drive.id = 7;
    drive.distance = 7.72;
    detail.drive = drive;
    std::vector<DrivePoint> list;
    for (int i = 0; i < points; ++i) {
        DrivePoint p;
        p.ts = 1000.0 * i;
        p.Location = Coord{48.1 + i * 0.001, 11.5, p.ts, 140, std::nullopt};
        p.VehicleSpeed = 30;
        list.push_back(p);
    }
    detail.points = list;
    return detail;
}

class DriveMapViewTest : public ::testing::Test {
protected:
    void SetUp() override { model_.setSummary(decode<Summary>(kSummary)); }
    qv::test::TestHome home_;
    AppModel model_;
    std::atomic<int> calls_ = 0;
};

TEST_F(DriveMapViewTest, AFailedLoadSaysSoAndRetryLoadsAgain) {
    DriveMapView view(
        model_, [] {},
        [this](std::int64_t) -> DriveDetail {
            if (++calls_ == 1) throw std::runtime_error("500");
            return placedDrive(12);
        });
    view.open(7);
    ASSERT_TRUE(qv::test::waitUntil([&] { return view.state() != DriveMapView::State::loading; }));
    EXPECT_EQ(view.state(), DriveMapView::State::failed);
    EXPECT_EQ(view.statusText(), "Could not load this drive.");
    view.load();  // what "Retry" does
    ASSERT_TRUE(qv::test::waitUntil([&] { return view.state() == DriveMapView::State::ready; }));
    EXPECT_EQ(view.titleText(), "12.4 km drive");
    EXPECT_EQ(view.route().points.size(), 12u);
}

TEST_F(DriveMapViewTest, ACancelledLoadStaysSilent) {
    DriveMapView view(
        model_, [] {}, [](std::int64_t) -> DriveDetail { throw Cancelled(); });
    view.open(7);
    qv::test::settle(150);
    EXPECT_EQ(view.state(), DriveMapView::State::loading);
    EXPECT_EQ(view.statusText(), "Loading the drive\u2026");
}

TEST_F(DriveMapViewTest, ReplayStepsAndStopsAtTheEnd) {
    DriveMapView view(
        model_, [] {}, [](std::int64_t) { return placedDrive(3); });
    view.present(placedDrive(3));
    view.pressPlay();
    EXPECT_TRUE(view.cursor().playing());
    view.tick();
    view.tick();
    view.tick();  // on the last point: playback stops
    EXPECT_FALSE(view.cursor().playing());
    EXPECT_EQ(view.cursor().current(), 2u);
    EXPECT_EQ(view.panel()->cellTexts().front(), "48.3 km/h speed");
    view.leave();

    view.present(placedDrive(0));
    EXPECT_EQ(view.state(), DriveMapView::State::noPath);
    EXPECT_EQ(view.statusText(), "No path was recorded for this drive.");
}

// The map page leaves its replay on every hide, and a hide also comes while
// the window itself is being destroyed, when making a widget crashes: leaving
// makes none, whether a drive was open or not, playing or not.
TEST_F(DriveMapViewTest, LeavingTheReplayMakesNoWidget) {
    DriveMapView view(
        model_, [] {}, [](std::int64_t) { return placedDrive(3); });
    const auto widgets = [&] { return view.findChildren<QWidget*>().size(); };
    const auto unopened = widgets();
    view.leave();
    EXPECT_EQ(widgets(), unopened) << "no drive open";

    view.present(placedDrive(3));
    view.pressPlay();
    const auto playing = widgets();
    view.leave();
    EXPECT_FALSE(view.cursor().playing());
    EXPECT_EQ(widgets(), playing) << "a drive playing";
    view.leave();
    EXPECT_EQ(widgets(), playing) << "a drive paused";
}

TEST_F(DriveMapViewTest, ReadoutValuesAreNeverCutAtTheWidthsThatMatter) {
    auto detail = placedDrive(2);
    for (auto& p : *detail.points) {  // every cell, with long values
        p.VehicleSpeed = 57.14;
        p.BatteryLevel = 100;
        p.DrivePower = -123.4;
        p.UsedKwh = 12.34;
        p.RatedRange = 312.6;
        p.ModuleTempMax = 38.6;
        p.ModuleTempMin = 21.2;
        p.InsideTemp = 22.75;
        p.OutsideTemp = -12.75;
    }
    for (const int width : {520, 800, 1000, 1600}) {
        DriveMapView view(
            model_, [] {}, [](std::int64_t) { return placedDrive(2); });
        view.resize(width, 700);
        view.present(detail);
        view.show();
        qv::test::settle(10);
        const QStringList values = view.panel()->shownValues();
        ASSERT_EQ(values.size(), 8) << width;
        for (const QString& value : values)
            EXPECT_FALSE(value.contains(QChar(0x2026))) << width << " " << value.toStdString();
    }
}

}  // namespace
}  // namespace qv::app::pages
