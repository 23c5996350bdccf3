// The desktop widgets in each skin: the battery widget small and medium, the
// controls widget large, with fresh, stale, charging, feedback and failure
// entries and the three empty states; and the share handler's panel with a
// place read from a contact card.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWidget>

#include "Gallery.h"
#include "app/design/Palette.h"
#include "app/services/share/SharedItems.h"
#include "app/services/share/SharedPlaceParsing.h"
#include "app/shared/DestinationShareView.h"
#include "app/shared/widgets/CarWidgetView.h"
#include "app/shared/widgets/WidgetConfigSheet.h"
#include "core/model/Account.h"
#include "core/model/Car.h"

namespace qv::gallery {
namespace {

using app::CarWidgetView;
using app::WidgetFamily;
using app::widgets::CarEntry;
using app::widgets::CarSnapshot;
using app::widgets::ControlFeedback;

constexpr double kNow = 1'797'595'200;  // a fixed clock: the pictures never change with the day
const char* const kSkins[] = {"auto", "light", "dark", "art", "space"};

// A plain stand-in for the car's photo.
QImage standInCar() {
    QImage photo(640, 260, QImage::Format_ARGB32_Premultiplied);
    photo.fill(Qt::transparent);
    QPainter p(&photo);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.addRoundedRect(QRectF(20, 110, 600, 100), 50, 50);
    body.addRoundedRect(QRectF(160, 40, 300, 110), 60, 60);
    p.fillPath(body.simplified(), QColor(design::idleGrey().light()));
    p.setBrush(QColor(design::titleInk().light()));
    p.drawEllipse(QRectF(110, 170, 90, 90));
    p.drawEllipse(QRectF(440, 170, 90, 90));
    return photo;
}

CarSnapshot parked() {
    CarSnapshot snap = CarSnapshot::placeholder(kNow);
    snap.vin = "5YJ3E7EB2NF000001";
    snap.name = "Nova";
    snap.model = "model3";
    snap.climateOn = false;
    snap.sentry = false;
    return snap;
}

CarSnapshot charging() {
    CarSnapshot snap = parked();
    snap.chargeState = "Charging";
    snap.pluggedIn = true;
    snap.chargeKw = 7.2;
    snap.minutesToLimit = 95;
    snap.energyAdded = 12.4;
    snap.soc = 18;
    return snap;
}

CarEntry entry(std::optional<CarSnapshot> snap, const char* theme, bool photo = true) {
    CarEntry e;
    e.date = kNow;
    e.snap = std::move(snap);
    e.theme = theme;
    if (photo) e.carShot = standInCar();
    return e;
}

CarWidgetView* view(WidgetFamily family, CarEntry e) {
    auto* v = new CarWidgetView(family);
    v->setNow(kNow);
    v->setSystemScheme(design::Scheme::Light);
    v->setQuickTiles("lock,climate,charge,sentry,horn");
    v->setEntry(std::move(e));
    v->setFixedSize(CarWidgetView::designSize(family));
    return v;
}

QWidget* sheet(const std::function<void(QGridLayout&, int row, const char* skin)>& fill) {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette colors = page->palette();
    colors.setColor(QPalette::Window, QColor(design::pageSurface()));
    page->setPalette(colors);
    auto* grid = new QGridLayout(page);
    grid->setSpacing(14);
    grid->setContentsMargins(14, 14, 14, 14);
    int row = 0;
    for (const char* skin : kSkins) fill(*grid, row++, skin);
    return page;
}

ControlFeedback feedback(const char* command, bool ok, bool pending, std::optional<std::string> message = {}) {
    return {.vin = "5YJ3E7EB2NF000001",
            .command = command,
            .ok = ok,
            .pending = pending,
            .message = std::move(message),
            .at = app::widgets::since2001(kNow - 10),
            .expected = ok && !pending ? std::optional(std::map<std::string, bool>{{"locked", false}}) : std::nullopt};
}

QWidget* batterySheet() {
    return sheet([](QGridLayout& grid, int row, const char* skin) {
        grid.addWidget(view(WidgetFamily::small, entry(parked(), skin)), row, 0);
        CarSnapshot stale = charging();
        stale.stale = true;
        grid.addWidget(view(WidgetFamily::small, entry(stale, skin, false)), row, 1);
        CarEntry withFeedback = entry(charging(), skin);
        withFeedback.feedback = feedback("charge_stop", true, true);
        grid.addWidget(view(WidgetFamily::medium, withFeedback), row, 2);
        CarEntry noButtons = entry(parked(), skin);
        noButtons.buttons = std::vector<std::string>{};
        grid.addWidget(view(WidgetFamily::medium, noButtons), row, 3);
    });
}

QWidget* controlsSheet() {
    return sheet([](QGridLayout& grid, int row, const char* skin) {
        grid.addWidget(view(WidgetFamily::large, entry(parked(), skin)), row, 0);
        CarEntry done = entry(charging(), skin);
        done.feedback = feedback("door_unlock", true, false);
        grid.addWidget(view(WidgetFamily::large, done), row, 1);
        CarEntry failed = entry(parked(), skin);
        failed.buttons = std::vector<std::string>{"lock", "horn", "frunk"};
        failed.feedback = feedback("honk_horn", false, false, "Pair the virtual key");
        grid.addWidget(view(WidgetFamily::large, failed), row, 2);
        CarEntry noTiles = entry(parked(), skin);
        noTiles.buttons = std::vector<std::string>{};
        noTiles.snap->canControl = false;
        grid.addWidget(view(WidgetFamily::large, noTiles), row, 3);
    });
}

QWidget* emptySheet() {
    return sheet([](QGridLayout& grid, int row, const char* skin) {
        CarEntry signedOut = entry(std::nullopt, skin);
        signedOut.signedOut = true;
        CarEntry noCars = entry(std::nullopt, skin);
        noCars.noCars = true;
        noCars.signedOut = true;
        grid.addWidget(view(WidgetFamily::small, signedOut), row, 0);
        grid.addWidget(view(WidgetFamily::small, noCars), row, 1);
        grid.addWidget(view(WidgetFamily::medium, entry(std::nullopt, skin)), row, 2);
    });
}

// The configuration of a small battery widget, a medium one whose buttons
// follow the application, and a controls widget with its own buttons whose
// car has left the list.
QWidget* configSheets() {
    Summary summary;
    std::vector<Vehicle> cars(2);
    cars[0].vin = "5YJ3E7EB2NF000001";
    cars[0].name.wrappedValue = std::string("Nova");
    cars[1].vin = "7SAYGDEE9PF000002";
    cars[1].name.wrappedValue = std::string("Comet");
    summary.vehicles = cars;

    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette colors = page->palette();
    colors.setColor(QPalette::Window, QColor(design::pageSurface()));
    page->setPalette(colors);
    auto* row = new QHBoxLayout(page);
    row->setSpacing(14);
    row->setContentsMargins(14, 14, 14, 14);
    auto small = app::widgets::newWidget(app::widgets::WidgetKind::battery);
    small.config.theme = "art";
    small.config.car = cars[1].vin;
    auto medium = app::widgets::newWidget(app::widgets::WidgetKind::battery, true);
    medium.config.theme = "app";
    auto large = app::widgets::newWidget(app::widgets::WidgetKind::controls);
    large.config.theme = "space";
    large.config.car = "5YJ3E1EA7KF000009";
    large.config.buttons = app::widgets::ButtonsMode::custom;
    large.config.button = {"lock", "horn", "none", "frunk", "windows"};
    for (const auto& widget : {small, medium, large}) {
        auto* sheet = new app::WidgetConfigSheet(widget, summary);
        row->addWidget(sheet, 0, Qt::AlignTop);
    }
    return page;
}

// The automatic skin on a light and on a dark desktop: the same entries, one
// row per scheme.
QWidget* autoSchemesSheet() {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette colors = page->palette();
    colors.setColor(QPalette::Window, QColor(design::pageSurface()));
    page->setPalette(colors);
    auto* grid = new QGridLayout(page);
    grid->setSpacing(14);
    grid->setContentsMargins(14, 14, 14, 14);
    int row = 0;
    for (const design::Scheme scheme : {design::Scheme::Light, design::Scheme::Dark}) {
        int column = 0;
        for (const WidgetFamily family : {WidgetFamily::small, WidgetFamily::medium, WidgetFamily::large}) {
            CarWidgetView* shown = view(family, entry(family == WidgetFamily::medium ? charging() : parked(), "auto"));
            shown->setSystemScheme(scheme);
            grid->addWidget(shown, row, column++, Qt::AlignTop);
        }
        ++row;
    }
    return page;
}

QWidget* sharePanel() {
    const char* card =
        "BEGIN:VCARD\r\nFN:Tour Eiffel\r\nADR;TYPE=work:;;Champ de Mars\\, 5 Avenue Anatole France;Paris;;75007;"
        "France\r\nGEO:48.8584;2.2945\r\nEND:VCARD\r\n";
    const auto read = app::share::readSharedItems({{app::share::SharedKind::card, card, "text/vcard"}});
    auto destination = app::share::destinationFrom(read);
    auto* panel = new app::DestinationShareView(destination.value_or(SharedDestination{}), true, [] {});
    return panel;
}

}  // namespace

GALLERY_PAGE("widgets-battery", batterySheet);
GALLERY_PAGE("widgets-controls", controlsSheet);
GALLERY_PAGE("widgets-empty", emptySheet);
GALLERY_PAGE("widgets-config", configSheets, QSize(1200, 640));
GALLERY_PAGE("widgets-auto-schemes", autoSchemesSheet, QSize(960, 820));
GALLERY_PAGE("share-handler-panel", sharePanel, QSize(440, 570));

}  // namespace qv::gallery
