// The drives page with drives and trips, empty, failing and while picking;
// the drive and trip sheets; the live "Driving now" card; narrow and wide.

#include <QDateTime>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "Gallery.h"
#include "app/design/Environment.h"
#include "app/design/SystemPrefs.h"
#include "app/drives/DriveSheets.h"
#include "app/drives/DrivesPage.h"
#include "app/kit/ContextMenu.h"
#include "app/kit/SheetLayer.h"
#include "app/mapview/LiveDriveCard.h"
#include "app/mapview/LiveDriveMap.h"
#include "app/mapview/RouteDrawing.h"
#include "app/model/AppModel.h"
#include "app/model/LiveDriveModel.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/shell/Router.h"
#include "core/model/Record.h"

namespace {
using namespace qv::app;

constexpr double kHourMs = 3'600'000;

qv::Drive sampleDrive(std::int64_t id, double hoursAgo, const char* from, const char* to, double miles,
                      std::optional<double> trip = std::nullopt, const char* name = nullptr) {
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    qv::Drive d;
    d.id = id;
    d.vin = "5YJ3E7EB2NF000001";
    d.started_at = now - hoursAgo * kHourMs;
    d.ended_at = *d.started_at + miles / 28 * kHourMs;
    d.distance = miles;
    d.max_speed = 30 + miles;
    d.soc_start = 80;
    d.soc_end = 80 - miles / 3;
    d.start_place = from;
    d.end_place = to;
    d.start_lat = 52.5163, d.start_lon = 13.3777, d.end_lat = 52.5251, d.end_lon = 13.3694;
    d.avg_pack_temp = 24.5;
    if (id % 4 != 0) d.kwh = miles * 0.27;
    d.trip_id = trip;
    if (name) d.trip_name = name;
    return d;
}

std::vector<qv::Drive> sampleDrives() {
    return {sampleDrive(10, 2, "Home", "Office", 7.8),
            sampleDrive(11, 6, "Office", "Supermarket", 2.1),
            sampleDrive(12, 30, "Home", "Wannsee", 14.2, 7, "Lake weekend"),
            sampleDrive(13, 27, "Wannsee", "Potsdam", 6.3, 7, "Lake weekend"),
            sampleDrive(14, 24, "Potsdam", "Home", 19.5, 7, "Lake weekend"),
            sampleDrive(15, 50, "Home", "Gym", 3.4),
            sampleDrive(16, 49, "Gym", "Home", 3.4),
            sampleDrive(17, 75, "Home", "Airport", 16.0, 9),
            sampleDrive(18, 73, "Airport", "Home", 16.2, 9)};
}

// Many drives over a year, with long place names and trips among them, so
// that the list is capped and the show-more row appears.
std::vector<qv::Drive> manyDrives() {
    static const char* const places[] = {"Home",
                                         "Office",
                                         "Potsdamer Platz, a place with a very long name indeed",
                                         "Gym",
                                         "Wannsee Strandbad Nord, Parkplatz am Ufer",
                                         "Airport"};
    std::vector<qv::Drive> drives;
    for (int i = 0; i < 300; ++i) {
        auto d = sampleDrive(100 + i, 3 + i * 29.0, places[i % 6], places[(i + 1) % 6], 2.5 + (i * 7) % 40);
        if (i % 7 < 2) d.trip_id = 1000 + i / 7;
        if (i % 14 < 2) d.trip_name = "A trip with a name long enough to need eliding in a narrow window";
        if (i % 5 == 0) d.max_speed = 101.5;
        drives.push_back(std::move(d));
    }
    return drives;
}

enum class Show { data, empty, loading, failing, custom, many, picked, merge, live };

constexpr const char* kSummary = R"({
  "settings": {"units_distance": "km", "units_temp": "C"},
  "vehicles": [{"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online", "can_control": true}]
})";
constexpr const char* kBattery = R"({"percent": 94.2, "measuredKwh": 73.5, "originalKwh": 78.0})";

qv::DrivingInfo drivingSample();

// The page as the member sees it, in a fixed state: no loads run and no
// animation moves while the picture is taken.
class DrivesSample : public QWidget {
public:
    explicit DrivesSample(Show show) {
        qv::design::SystemPrefs::instance().setReduceMotionForTesting(true);
        if (show != Show::empty && show != Show::failing) {
            model_.setSummary(qv::decode<qv::Summary>(kSummary));
            model_.setBattery(qv::decode<qv::BatteryHealth>(kBattery));
        }
        if (show == Show::live) model_.setDriving(drivingSample());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        page_ = new pages::DrivesPage(context_, this);
        layout->addWidget(page_);
        page_->present({});
        page_->setPreset(show == Show::custom ? QStringLiteral("custom")
                         : show == Show::many ? QStringLiteral("1y")
                                              : QStringLiteral("7d"));
        switch (show) {
            case Show::loading:
                page_->presentLoading();
                break;
            case Show::empty:
                page_->present({});
                break;
            case Show::failing:
                page_->present({}, true);
                break;
            case Show::many:
                page_->present(manyDrives());
                break;
            default:
                page_->present(sampleDrives());
        }
        if (show == Show::picked || show == Show::merge) {
            page_->togglePickMode();
            page_->pickNone();
            page_->clickRow(0, {false, true});
            page_->clickRow(1, {false, true});
            if (show == Show::picked) page_->togglePickMode();  // a partial pick narrows the totals
        }
    }
    ~DrivesSample() override { qv::design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt); }
    pages::DrivesPage* page() const { return page_; }

private:
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
    pages::DrivesPage* page_;
};

// The window sizes that matter: narrow, the default and wide.
constexpr QSize kSizes[] = {{800, 600}, {1000, 700}, {1600, 1000}};

// Registers `name`-WIDTH for every window size.
struct EverySize {
    EverySize(const char* name, std::function<QWidget*()> build) {
        for (const QSize size : kSizes)
            qv::gallery::pages().push_back(
                {QStringLiteral("%1-%2").arg(QLatin1String(name)).arg(size.width()), build, size});
    }
};

// A question or a sheet over the page, as the member meets it in the window.
template <class Open>
QWidget* overPage(Show show, Open open) {
    auto* sample = new DrivesSample(show);
    QTimer::singleShot(0, sample, [sample, open] { open(*sample->page()); });
    return sample;
}

qv::DrivingInfo drivingSample() {
    qv::DrivingInfo info;
    info.driving = true;
    info.speed = 38;
    info.gear = "D";
    info.heading = -40;
    info.power = -12.4;
    info.soc = 71;
    info.range = 198;
    info.whPerMile = 252;
    info.usedKwh = 3.46;
    info.packTemp = qv::DrivingPackTemp{21, 27};
    std::vector<qv::TrailPoint> trail;
    for (int i = 0; i < 30; ++i)
        trail.push_back({double(i), 52.5163 + i * 0.0009, 13.3777 - i * 0.0012, 90.0 + (i * 37) % 180, {}, {}});
    info.trail = trail;
    info.location = qv::JSONValue::object(
        {{"latitude", qv::JSONValue::number(52.5424)}, {"longitude", qv::JSONValue::number(13.3429)}});
    qv::DrivingDestination destination;
    destination.name = "Wannsee";
    destination.distance = 8.4;
    destination.minutes = 17;
    destination.trafficDelay = 4;
    destination.arrivalPct = 64;
    destination.lat = 52.4210, destination.lon = 13.1790;
    info.destination = destination;
    qv::DrivingSession drive;
    drive.distance = 6.2;
    drive.used = 4.3;
    drive.startedAt = double(QDateTime::currentMSecsSinceEpoch()) - 0.3 * kHourMs;
    info.drive = drive;
    return info;
}

QWidget* liveCard(bool km) {
    auto* card = new qv::design::LiveDriveCard;
    qv::fields::UnitPreferences units;
    if (km) units.distance = "km", units.temperature = "C";
    std::map<std::string, double> routeStart{{"5YJ3E7EB2NF000001", 12.0}};
    card->setData(liveDriveCardData(drivingSample(), nullptr, km, units, "5YJ3E7EB2NF000001", routeStart));
    return card;
}

// A winding path from the sample start to its end, thrifty at first, then
// thirsty, regenerating down the last stretch.
qv::design::RouteDrawing sampleRoute() {
    std::vector<qv::DrivePoint> points;
    constexpr int kPoints = 60;
    for (int i = 0; i < kPoints; ++i) {
        const double t = double(i) / (kPoints - 1);
        qv::DrivePoint point;
        point.ts = i;
        const double whPerKm = t < 0.4 ? 120 : t < 0.8 ? 240 : -30;
        point.Location = qv::Coord{52.5163 + 0.0088 * t, 13.3777 - 0.0083 * t + 0.002 * std::sin(t * 9), std::nullopt,
                                   whPerKm, std::nullopt};
        points.push_back(point);
    }
    return qv::design::makeRouteDrawing(points);
}

qv::fields::UnitPreferences metric() {
    qv::fields::UnitPreferences units;
    units.distance = "km";
    units.temperature = "C";
    return units;
}

const EverySize pageData("drives-page-data", [] { return new DrivesSample(Show::data); });
const EverySize pageEmpty("drives-page-empty", [] { return new DrivesSample(Show::empty); });
const EverySize pageLoading("drives-page-loading", [] { return new DrivesSample(Show::loading); });
const EverySize pageFailing("drives-page-failing", [] { return new DrivesSample(Show::failing); });
const EverySize pageCustom("drives-page-custom", [] { return new DrivesSample(Show::custom); });
const EverySize pageMany("drives-page-many", [] { return new DrivesSample(Show::many); });
const EverySize pagePicked("drives-page-picked", [] { return new DrivesSample(Show::picked); });
const EverySize pageMerge("drives-page-merge", [] { return new DrivesSample(Show::merge); });
const EverySize pageLive("drives-page-live", [] { return new DrivesSample(Show::live); });
const EverySize askMerge("drives-ask-merge",
                         [] { return overPage(Show::merge, [](pages::DrivesPage& page) { page.askMerge(); }); });
const EverySize askRename("drives-ask-rename", [] {
    return overPage(Show::data, [](pages::DrivesPage& page) {
        if (auto* menu = page.openMenu(2)) {
            menu->actions().at(1)->trigger();
            menu->close();
        }
    });
});
const EverySize askFailed("drives-ask-failed", [] {
    return overPage(Show::data,
                    [](pages::DrivesPage& page) { page.showError(QStringLiteral("The server is offline.")); });
});
const EverySize tripOverPage("drives-trip-over-page",
                             [] { return overPage(Show::data, [](pages::DrivesPage& page) { page.clickRow(2); }); });
const EverySize driveOverPage("drives-drive-over-page",
                              [] { return overPage(Show::data, [](pages::DrivesPage& page) { page.clickRow(0); }); });

GALLERY_PAGE(
    "drives-trip-sheet",
    [] {
        const auto drives = sampleDrives();
        auto* sheet = new pages::TripSheet(Trip{{drives[2], drives[3], drives[4]}}, 75.0, metric(), true, {});
        sheet->showRoute(sampleRoute());
        return sheet;
    },
    QSize(460, 1100));
// Pick mode half way in: the marks fading in on the soft spring.
const EverySize pickMotion("drives-page-pick-motion", [] {
    return overPage(Show::data, [](pages::DrivesPage& page) {
        auto& prefs = qv::design::SystemPrefs::instance();
        prefs.setReduceMotionForTesting(false);
        qv::design::Environment::setSceneActiveForTesting(true);
        page.togglePickMode();
        page.holdPickMotion(0.5);
        qv::design::Environment::setSceneActiveForTesting(std::nullopt);
        prefs.setReduceMotionForTesting(true);
    });
});

// A drive sheet over the page, fed by hand so that no load runs.
template <class Feed>
QWidget* driveSheetOverPage(qv::Drive drive, Feed feed) {
    return overPage(Show::data, [drive, feed](pages::DrivesPage& page) {
        auto* sheet = new pages::DriveSheet(drive, 75.0, metric());
        sheet->offerReplay([] {});
        feed(*sheet);
        auto* layer = new qv::design::SheetLayer(&page, sheet);
        layer->present();
    });
}

// Every figure and all three temperatures.
qv::Drive fullDrive() {
    auto drive = sampleDrives()[0];
    drive.start_addr = "Invalidenstra\u00dfe 117, 10115 Berlin";
    drive.end_addr = "Friedrichstra\u00dfe 43, 10117 Berlin";
    drive.max_power = 142, drive.max_regen = -48;
    drive.odo_start = 18'402, drive.odo_end = 18'410;
    drive.avg_outside = 6.5, drive.avg_inside = 21;
    return drive;
}

const EverySize driveSheet("drives-drive-sheet", [] {
    return driveSheetOverPage(fullDrive(), [](pages::DriveSheet& sheet) { sheet.showRoute(sampleRoute()); });
});
const EverySize driveSheetLoading("drives-drive-sheet-loading",
                                  [] { return driveSheetOverPage(fullDrive(), [](pages::DriveSheet&) {}); });
const EverySize driveSheetFailing("drives-drive-sheet-failing", [] {
    return driveSheetOverPage(fullDrive(), [](pages::DriveSheet& sheet) {
        sheet.showFailure(QStringLiteral("The server could not be reached."));
    });
});
const EverySize driveSheetNoRoute("drives-drive-sheet-no-route", [] {
    // Nothing recorded: no places, no coordinates, no temperatures, the
    // charge unchanged.
    qv::Drive drive;
    drive.id = 40;
    drive.started_at = double(QDateTime::currentMSecsSinceEpoch()) - 3 * kHourMs;
    drive.ended_at = *drive.started_at + 0.2 * kHourMs;
    drive.distance = 3.1;
    drive.soc_start = drive.soc_end = 64;
    return driveSheetOverPage(drive, [](pages::DriveSheet& sheet) { sheet.showRoute({}); });
});
const EverySize driveSheetLongNames("drives-drive-sheet-long-names", [] {
    auto drive = fullDrive();
    drive.start_addr =
        "Wannsee Strandbad Nord, Parkplatz am Ufer hinter dem Bootsverleih, Wannseebadweg 25, 14129 Berlin";
    drive.end_addr =
        "Potsdamer Platz, a place with a very long name indeed, Alte Potsdamer Stra\u00dfe 5, 10785 Berlin";
    drive.ended_at = *drive.started_at + 26 * kHourMs;  // arrives the next day
    drive.end_lat.reset();
    return driveSheetOverPage(drive, [](pages::DriveSheet& sheet) { sheet.showRoute(sampleRoute()); });
});

GALLERY_PAGE(
    "drives-live-map-pulse",
    [] {
        // The car's ring a third of the way through a pulse, with its heading.
        const qv::DrivingInfo info = drivingSample();
        auto* map = new qv::design::LiveDriveMap(260, true);
        qv::design::LiveDriveMapData data;
        data.trail = info.trail.value_or(std::vector<qv::TrailPoint>{});
        data.car = qv::geo::Coordinate{52.5424, 13.3429};
        data.heading = -40;
        data.km = true;
        map->setData(data);
        QTimer::singleShot(0, map, [map] { map->holdPulse(0.3); });
        return map;
    },
    QSize(480, 260));
GALLERY_PAGE(
    "drives-live-card-km", [] { return liveCard(true); }, QSize(900, 720));
GALLERY_PAGE(
    "drives-live-card-mi", [] { return liveCard(false); }, QSize(600, 820));
GALLERY_PAGE(
    "drives-live-card-narrow", [] { return liveCard(false); }, QSize(360, 960));

}  // namespace
