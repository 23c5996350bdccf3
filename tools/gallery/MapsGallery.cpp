// The maps: the fleet map with cars, trails, a callout and the own position,
// on the plain canvas and over the sample tiles; without located cars; the
// drive replay loaded, failed and without a path; the period card, its sheet
// and the history map of a period with a focused drive.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "Gallery.h"
#include "app/design/DetailPage.h"
#include "app/maps/DriveMapView.h"
#include "app/maps/FleetCarMenu.h"
#include "app/maps/FleetMapView.h"
#include "app/maps/Locator.h"
#include "app/mapview/HistoryMapCanvas.h"
#include "app/mapview/MapView.h"
#include "app/mapview/TileStore.h"
#include "app/model/AppModel.h"
#include "app/model/FleetModel.h"
#include "app/shared/DriveChoiceRow.h"
#include "app/shared/PeriodRouteCard.h"
#include "core/model/Account.h"
#include "core/model/OnDemandReader.h"

namespace {
using namespace qv::app;
namespace geo = qv::geo;

constexpr const char* kSummary = R"({
  "settings": {"units_distance": "km", "units_temp": "C"},
  "vehicles": [
    {"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online", "battery": 81,
     "location": {"latitude": 48.1385, "longitude": 11.5705}, "heading": 40, "speed": 31, "gear": "D"},
    {"vin": "7SAYGDEE9PF000002", "name": "Comet", "state": "asleep", "battery": 64.5,
     "location": {"latitude": 48.1330, "longitude": 11.5560}, "gear": "P"},
    {"vin": "LRWYGCEK1PC000003", "name": "Vega", "state": "offline", "battery": 22,
     "location": {"latitude": 48.1452, "longitude": 11.5830}}
  ]
})";
constexpr const char* kNoPlaces = R"({"vehicles": [{"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online"}]})";

QString fixtureTiles() {
    return QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../tests/fixtures/tiles"));
}

std::shared_ptr<qv::design::TileStore> tiles(bool withTiles) {
    if (!withTiles) return nullptr;
    return std::make_shared<qv::design::TileStore>(
        new qv::design::DirectoryTileSource(fixtureTiles()),
        QStringLiteral("Sample tiles \u00b7 \u00a9 OpenStreetMap contributors"));
}

// A position source that has the member standing in the town.
struct StandingSource : pages::LocatorSource {
    bool here;
    explicit StandingSource(bool h) : here(h) {}
    pages::LocatorAccess access() const override {
        return here ? pages::LocatorAccess::granted : pages::LocatorAccess::unavailable;
    }
    void requestAccess() override {}
    void startUpdates() override {
        if (here) fixesArrived({{{48.1360, 11.5640}, 1.2, 300}});
    }
    void stopUpdates() override {}
    QString problem() const override { return missing; }
    QString missing;
};

class FleetSample : public QWidget {
public:
    FleetSample(bool withTiles, bool located, bool callout, const QString& missing = {}) {
        model_.setSummary(qv::decode<qv::Summary>(located ? kSummary : kNoPlaces));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto source = std::make_unique<StandingSource>(located);
        source->missing = missing;
        auto* view = new pages::FleetMapView(model_, std::move(source), this);
        view->mapView()->setTileStore(tiles(withTiles));
        layout->addWidget(view);
        view->activate();
        if (located) {
            // A short drive of the first car since the page opened.
            std::map<std::string, qv::FleetFix> live;
            for (int i = 1; i <= 24; ++i) {
                qv::FleetFix fix;
                fix.latitude = 48.1385 + 0.00016 * i + 0.0004 * std::sin(i * 0.3);
                fix.longitude = 11.5705 + 0.00026 * i;
                fix.whPerKm = 90 + (i * 23) % 260 - 20;
                fix.speed = 31;
                fix.gear = "D";
                fix.heading = 40;
                fix.locationTs = double(QDateTime::currentMSecsSinceEpoch()) - (24 - i) * 4000.0;
                live["5YJ3E7EB2NF000001"] = fix;
                model_.fleet().setLive(live);
            }
        }
        view->fitAll();
        view->holdPulse(0.3);  // pictures hold the moving car's ring still
        if (callout) view->tapCar("5YJ3E7EB2NF000001");
    }

private:
    AppModel model_;
};

qv::DriveDetail sampleDetail(bool placed) {
    qv::DriveDetail detail;
    qv::Drive drive;
    drive.id = 42;
    drive.distance = 7.7;
    detail.drive = drive;
    std::vector<qv::DrivePoint> points;
    const double start = double(QDateTime::currentMSecsSinceEpoch()) - 1800000;
    for (int i = 0; i < 900; ++i) {
        const double t = i / 899.0;
        qv::DrivePoint p;
        p.ts = start + i * 1000.0;
        if (placed)
            p.Location =
                qv::Coord{48.1295 + 0.019 * t + 0.0025 * std::sin(7 * t), 11.552 + 0.036 * t + 0.004 * std::sin(5 * t),
                          p.ts, 150 + 140 * std::sin(i * 0.02) + 30 * std::cos(i * 0.11), std::nullopt};
        p.VehicleSpeed = 20 + 18 * std::sin(t * 3.1);
        p.BatteryLevel = 80 - 6 * t;
        p.DrivePower = 30 * std::sin(i * 0.05);
        p.RatedRange = 240 - 20 * t;
        p.OutsideTemp = 8.5;
        p.InsideTemp = 21;
        p.ModuleTempMax = 27;
        p.ModuleTempMin = 24;
        p.UsedKwh = 3.1 * t;
        points.push_back(p);
    }
    detail.points = points;
    return detail;
}

enum class Replay { ready, failed, noPath };

class ReplaySample : public QWidget {
public:
    ReplaySample(Replay show, bool withTiles) {
        model_.setSummary(qv::decode<qv::Summary>(kSummary));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new pages::DriveMapView(
            model_, [] {}, [](std::int64_t) -> qv::DriveDetail { throw std::runtime_error("offline"); }, this);
        view->mapView()->setTileStore(tiles(withTiles));
        layout->addWidget(view);
        if (show == Replay::failed) {
            view->open(42);
            QCoreApplication::processEvents();
        } else {
            view->present(sampleDetail(show == Replay::ready));
            for (int i = 0; i < 300; ++i) view->tick();  // no clock: stand a third of the way in
            view->pressPlay();
            for (int i = 0; i < 300; ++i) view->tick();
            view->pressPlay();
        }
    }

private:
    AppModel model_;
};

std::vector<qv::Drive> periodDrives() {
    std::vector<qv::Drive> drives;
    const char* places[][2] = {{"Home", "Office"}, {"Office", "Market"}, {"Market", "Home"}, {"Home", "Lake"}};
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    for (int i = 0; i < 4; ++i) {
        qv::Drive d;
        d.id = 100 + i;
        d.started_at = now - (i + 1) * 7200000.0;
        d.ended_at = *d.started_at + 1500000;
        d.distance = 3.2 + i * 1.7;
        d.soc_start = 80;
        d.soc_end = 74 - i;
        d.start_place = places[i][0];
        d.end_place = places[i][1];
        drives.push_back(d);
    }
    return drives;
}

std::vector<qv::HistoryRoute> periodRoutes() {
    std::vector<qv::HistoryRoute> routes;
    for (int r = 0; r < 4; ++r) {
        std::vector<qv::HistoryCoordinate> segment;
        for (int i = 0; i <= 300; ++i) {
            const double t = i / 300.0;
            segment.push_back({48.1300 + 0.016 * t + 0.002 * std::sin(6 * t + r) + r * 0.002,
                               11.5550 + (r % 2 ? 0.03 : 0.024) * t + 0.003 * std::sin(4 * t * (r + 1)), double(i),
                               120 + 160 * std::sin(i * 0.04 + r), std::nullopt});
        }
        routes.push_back({100 + r, {segment}});
    }
    return routes;
}

QWidget* periodCanvas(bool focused, bool withTiles, QSize size = {900, 420}) {
    auto* canvas = new qv::design::HistoryMapCanvas;
    canvas->mapView()->setTileStore(tiles(withTiles));
    qv::fields::UnitPreferences units{"km", "C", "bar"};
    canvas->setUnits(units);
    canvas->setDrives(periodDrives());
    std::vector<qv::design::SharedHistoryRoute> shared;
    for (auto& route : periodRoutes()) shared.push_back(std::make_shared<const qv::HistoryRoute>(std::move(route)));
    canvas->setRoutes(std::move(shared));
    canvas->setPackKwh(70, 75);
    canvas->resize(size);
    if (focused) canvas->focusDrive(101, false);
    return canvas;
}

// The period card on a page, its routes from a local answer; `sheet` opens
// the larger map over the page once the routes are in.
class PeriodCardSample : public QWidget {
public:
    explicit PeriodCardSample(bool sheet) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* card = new qv::app::PeriodRouteCard(
            [](const qv::app::PeriodRoutesQuery&, std::int64_t) {
                return qv::HistoryRoutesPage{periodRoutes(), {}};
            },
            this);
        card->setUnits({"km", "C", "bar"});
        card->setPackKwh(70, 75);
        card->setDrives(periodDrives(), false);
        card->setPeriod("5YJ3E7EB2NF000001", 0, 1e12, "sample");
        layout->addWidget(card);
        layout->addStretch(1);
        if (sheet) QTimer::singleShot(150, card, [card] { card->expand(); });
    }
};

// Every map view at the window sizes that matter, without tiles (as CI and
// a member without a tile server see them).
struct Sized {
    const char* name;
    std::function<QWidget*(QSize)> build;
};
const QSize kSizes[] = {{800, 600}, {1000, 700}, {1600, 1000}};
const bool kSizedPages = [] {
    const Sized views[] = {
        {"maps-fleet", [](QSize) { return new FleetSample(false, true, true); }},
        {"maps-period-card", [](QSize) { return new PeriodCardSample(false); }},
        {"maps-period-sheet", [](QSize) { return new PeriodCardSample(true); }},
        {"maps-period-focus", [](QSize size) { return periodCanvas(true, false, size); }},
        {"maps-replay", [](QSize) { return new ReplaySample(Replay::ready, false); }},
        {"maps-replay-failed", [](QSize) { return new ReplaySample(Replay::failed, false); }},
    };
    for (const auto& view : views)
        for (const QSize& size : kSizes)
            qv::gallery::pages().push_back(
                {QStringLiteral("%1-%2x%3").arg(view.name).arg(size.width()).arg(size.height()),
                 [build = view.build, size] { return build(size); }, size});
    return true;
}();

GALLERY_PAGE(
    "maps-fleet-tiles-1000", [] { return new FleetSample(true, true, true); }, QSize(1000, 640));
GALLERY_PAGE(
    "maps-fleet-empty-800", [] { return new FleetSample(false, false, false); }, QSize(800, 560));
GALLERY_PAGE(
    "maps-fleet-position-missing-800",
    [] {
        return new FleetSample(false, false, false,
                               QStringLiteral("Your position can\u2019t be found here: its part of Quorvel is missing. "
                                              "The module quorvel-position is not installed."));
    },
    QSize(800, 560));
GALLERY_PAGE(
    "maps-replay-tiles-800", [] { return new ReplaySample(Replay::ready, true); }, QSize(800, 700));
GALLERY_PAGE(
    "maps-replay-nopath-800", [] { return new ReplaySample(Replay::noPath, false); }, QSize(800, 500));
// The fleet map's cars menu: a filter that hides one car, and a long list
// scrolled by its indicator.
QWidget* carsMenu(int cars, std::string stored) {
    std::vector<qv::Vehicle> list;
    const char* names[] = {"Nova", "Comet", "Vega", "Orion", "Lyra", "Draco", "Cygnus", "Hydra", "Pavo", "Ara"};
    for (int i = 0; i < cars; ++i) {
        qv::Vehicle v;
        v.vin = "VIN" + std::to_string(i);
        v.name.wrappedValue = names[i % 10];
        v.battery = 40 + 7 * i % 60;
        v.state = i % 3 == 0 ? "online" : "asleep";
        list.push_back(v);
    }
    return new qv::app::pages::FleetCarMenu(std::move(list), std::move(stored), {});
}
GALLERY_PAGE("maps-cars-menu", [] { return carsMenu(3, "VIN0,VIN2"); });
GALLERY_PAGE("maps-cars-menu-long", [] { return carsMenu(10, ""); });

// The list of drives to choose a route from.
GALLERY_PAGE(
    "maps-drive-choices",
    [] {
        auto* list = new QWidget;
        auto* rows = new QVBoxLayout(list);
        rows->setContentsMargins(16, 8, 16, 8);
        rows->setSpacing(0);
        const double start = 1'766'000'000'000.0;
        for (int i = 0; i < 3; ++i) {
            qv::Drive drive;
            drive.id = 100 + i;
            drive.start_place = i == 2 ? std::optional<std::string>() : std::optional<std::string>("Home");
            drive.end_place = i == 0 ? "Office" : "Lake weekend house at the far end of the valley road";
            drive.started_at = start + i * 3'600'000.0;
            drive.ended_at = start + i * 3'600'000.0 + (12 + 9 * i) * 60'000.0;
            drive.distance = 4.2 + 6 * i;
            drive.soc_start = 80 - 5 * i;
            drive.soc_end = 72 - 9 * i;
            if (i > 0) rows->addWidget(new qv::design::QVHairline(list));
            rows->addWidget(new qv::app::DriveChoiceRow(drive, {}, list));
        }
        return list;
    },
    QSize(360, 0));
GALLERY_PAGE(
    "maps-period-900", [] { return periodCanvas(false, false); }, QSize(900, 420));
GALLERY_PAGE(
    "maps-period-focus-tiles-900", [] { return periodCanvas(true, true); }, QSize(900, 420));

}  // namespace
