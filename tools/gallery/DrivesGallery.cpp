// The drives page with drives and trips, empty, failing and while picking;
// the drive and trip sheets; the live "Driving now" card; narrow and wide.

#include <QDateTime>
#include <QVBoxLayout>
#include <cmath>

#include "Gallery.h"
#include "app/drives/DriveSheets.h"
#include "app/drives/DrivesPage.h"
#include "app/kit/RouteDrawing.h"
#include "app/mapview/LiveDriveCard.h"
#include "app/model/AppModel.h"
#include "app/model/LiveDriveModel.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/shell/Router.h"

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

enum class Show { data, empty, failing, picking };

class DrivesSample : public QWidget {
public:
    explicit DrivesSample(Show show) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new pages::DrivesPage(context_, this);
        layout->addWidget(page);
        page->setPreset(QStringLiteral("7d"));
        page->present(show == Show::empty ? std::vector<qv::Drive>{} : sampleDrives(), show == Show::failing);
        if (show == Show::picking) {
            page->togglePickMode();
            page->pickNone();
            page->clickRow(0, {false, true});
            page->clickRow(1, {false, true});
        }
    }

private:
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
};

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

GALLERY_PAGE(
    "drives-data-1000", [] { return new DrivesSample(Show::data); }, QSize(1000, 1100));
GALLERY_PAGE(
    "drives-data-800", [] { return new DrivesSample(Show::data); }, QSize(800, 1100));
GALLERY_PAGE(
    "drives-picking-1000", [] { return new DrivesSample(Show::picking); }, QSize(1000, 1100));
GALLERY_PAGE(
    "drives-empty-800", [] { return new DrivesSample(Show::empty); }, QSize(800, 700));
GALLERY_PAGE(
    "drives-failing-800", [] { return new DrivesSample(Show::failing); }, QSize(800, 700));
GALLERY_PAGE(
    "drives-trip-sheet",
    [] {
        const auto drives = sampleDrives();
        auto* sheet = new pages::TripSheet(Trip{{drives[2], drives[3], drives[4]}}, 75.0, metric(), true, {});
        sheet->showRoute(sampleRoute());
        return sheet;
    },
    QSize(460, 1100));
GALLERY_PAGE(
    "drives-drive-sheet",
    [] {
        auto* sheet = new pages::DriveSheet(sampleDrives()[0], 75.0, metric());
        sheet->showRoute(sampleRoute());
        return sheet;
    },
    QSize(460, 760));
GALLERY_PAGE(
    "drives-drive-sheet-no-route",
    [] {
        auto drive = sampleDrives()[0];
        drive.start_lat.reset(), drive.end_lat.reset();
        auto* sheet = new pages::DriveSheet(drive, 75.0, metric());
        sheet->showRoute({});
        return sheet;
    },
    QSize(460, 560));
GALLERY_PAGE(
    "drives-live-card-km", [] { return liveCard(true); }, QSize(900, 720));
GALLERY_PAGE(
    "drives-live-card-mi", [] { return liveCard(false); }, QSize(600, 820));
GALLERY_PAGE(
    "drives-live-card-narrow", [] { return liveCard(false); }, QSize(360, 960));

}  // namespace
