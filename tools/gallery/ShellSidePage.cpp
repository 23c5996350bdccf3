// The app shell's side pieces: the car picture, the send panel and the
// sidebar with its foot.
#include <QBuffer>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "Gallery.h"
#include "app/model/AppModel.h"
#include "app/services/CarImage.h"
#include "app/shared/CarPhoto.h"
#include "app/shared/DestinationShareView.h"
#include "app/shell/Router.h"
#include "app/shell/Sidebar.h"
#include "core/model/User.h"
#include "core/store/Paths.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"

namespace {
using namespace qv::app;
using namespace qv::app::shell;

constexpr const char* kGalleryVin = "GALLERY0000000001";

// A plain car side view with clear margins, written as the picture cache of
// a made-up car, so the photo shows without a server.
void seedPicture() {
    static bool seeded = false;
    if (seeded) return;
    seeded = true;
    QImage image(1400, 560, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath body;
        body.moveTo(110, 400);
        body.cubicTo(95, 350, 120, 310, 190, 295);
        body.cubicTo(300, 270, 420, 255, 500, 240);
        body.cubicTo(580, 175, 660, 135, 780, 128);
        body.cubicTo(930, 122, 1040, 140, 1150, 210);
        body.cubicTo(1230, 240, 1285, 262, 1300, 300);
        body.cubicTo(1315, 340, 1310, 385, 1290, 410);
        body.lineTo(150, 418);
        body.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#b3202a"));
        p.drawPath(body);
        p.setBrush(QColor("#2c3a4a"));
        QPainterPath glass;
        glass.moveTo(560, 238);
        glass.cubicTo(620, 190, 680, 160, 780, 154);
        glass.cubicTo(900, 150, 1000, 165, 1085, 222);
        glass.lineTo(1070, 238);
        glass.closeSubpath();
        p.drawPath(glass);
        for (double x : {330.0, 1080.0}) {
            p.setBrush(QColor(20, 20, 22));
            p.drawEllipse(QPointF(x, 420), 92, 92);
            p.setBrush(QColor(170, 174, 180));
            p.drawEllipse(QPointF(x, 420), 56, 56);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    for (int size : {640, 1400}) {
        qv::paths::writeFileAtomically(carimage::cacheFile(kGalleryVin, size), bytes.toStdString());
        qv::prefs::set(
            qv::prefs::member(qv::prefs::carImageStamp, carimage::stampMember(kGalleryVin, size).toStdString()),
            std::string());
    }
}

qv::app::AppModel& galleryModel() {
    static auto* model = new qv::app::AppModel;  // lives until exit, like the app's
    return *model;
}

QWidget* carPhotos() {
    seedPicture();
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* plain = new CarPhoto(galleryModel(), kGalleryVin, 640);
    plain->setBoxWidth(260);
    auto* glowing = new CarPhoto(galleryModel(), kGalleryVin, 640);
    glowing->setBoxWidth(260);
    glowing->setAskGlow(true);
    row->addWidget(plain);
    row->addWidget(glowing);
    return box;
}

qv::Vehicle car(const char* vin, const char* name, const char* model) {
    qv::Vehicle vehicle;
    vehicle.vin = vin;
    if (name) vehicle.name.wrappedValue = name;
    if (model) vehicle.model.wrappedValue = model;
    vehicle.can_control = true;
    return vehicle;
}

QWidget* sendPanel(bool withCars) {
    auto* view =
        new DestinationShareView(qv::SharedDestination{"gallery", "Alexanderplatz 1, 10178 Berlin"}, false, [] {});
    if (withCars) {
        // After its own (failing) load: no server answers in the gallery.
        QTimer::singleShot(150, view, [view] {
            view->showCarsForPreview(
                {car("5YJ3E7EB2NF000001", "Nova", "Model 3"), car("7SAYGDEE9PF000002", nullptr, nullptr)},
                std::string("5YJ3E7EB2NF000001"));
        });
    }
    return view;
}

QWidget* sidebar() {
    static auto* router = new Router;
    router->setDest(Dest::charges);
    auto& model = galleryModel();
    model.setAlertBadge(3);
    qv::User user;
    user.email = "driver@quorvel.test";
    model.setUser(user);
    return new Sidebar(model, *router);
}

}  // namespace

GALLERY_PAGE("shell-car-photo", carPhotos, QSize(600, 170));
GALLERY_PAGE(
    "shell-send-panel", [] { return sendPanel(true); }, QSize(440, 570));
GALLERY_PAGE(
    "shell-send-panel-signed-out", [] { return sendPanel(false); }, QSize(440, 570));
GALLERY_PAGE("shell-sidebar", sidebar, QSize(232, 720));
