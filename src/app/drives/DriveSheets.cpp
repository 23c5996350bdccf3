#include "app/drives/DriveSheets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "app/design/CardStyle.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/TypeRoles.h"
#include "app/drives/DrivesLook.h"
#include "app/drives/TripDialogs.h"
#include "app/kit/PushButton.h"
#include "app/kit/SheetLayer.h"
#include "app/kit/StatRows.h"
#include "app/mapview/RouteMaps.h"
#include "app/model/DriveTexts.h"
#include "app/model/ErrorText.h"
#include "app/services/DrivesService.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {

constexpr int kPadding = 16;
constexpr int kSpacing = 10;
constexpr QSize kSheetSize{460, 560};
constexpr int kRouteHeight = 220;

QString text(const std::string& value) { return QString::fromStdString(value); }

void paintSheet(QWidget* sheet) {
    QPainter painter(sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(design::pageSurface().resolved());
    const qreal radius = design::CardStyle::radius(design::currentAppearance());
    painter.drawRoundedRect(QRectF(sheet->rect()), radius, radius);
}

// The title row with its "Done" button; returns the column below it.
QVBoxLayout* sheetFrame(QWidget* sheet, const QString& title, std::function<void()> done) {
    sheet->setMinimumSize(kSheetSize);
    auto* outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(0, kPadding, 0, 0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(kPadding, 0, kPadding, 0);
    auto* label = drivesLabel(
        title, design::type::kHeadline, QFont::DemiBold, [] { return design::titleInk(); }, sheet);
    label->setObjectName(QStringLiteral("qv.drives.sheet.title"));
    label->setWordWrap(true);
    header->addWidget(label, 1);
    auto* button = new design::QVBtn(QStringLiteral("Done"), design::QVBtnKind::primary, std::move(done), sheet);
    button->setSmall(true);
    header->addWidget(button, 0, Qt::AlignTop);
    outer->addLayout(header);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(kSpacing);
    outer->addWidget(new design::QuietScrollArea(content, sheet), 1);
    return column;
}

void addRow(QVBoxLayout* column, const QString& label, const std::string& value, bool first = false) {
    column->addWidget(new design::KVRow(label, text(value), std::nullopt, first));
}

template <class Sheet>
void present(QWidget* page, Sheet* sheet) {
    auto* layer = new design::SheetLayer(page, sheet);
    QObject::connect(sheet, &Sheet::doneRequested, layer, &design::SheetLayer::close);
    QObject::connect(layer, &design::SheetLayer::dismissRequested, layer, &design::SheetLayer::close);
    layer->present();
}

}  // namespace

DriveSheet::DriveSheet(const Drive& drive, std::optional<double> packKwh, const fields::UnitPreferences& units,
                       QWidget* parent)
    : QWidget(parent), drive_(drive) {
    setObjectName(QStringLiteral("qv.drives.driveSheet"));
    auto* column =
        sheetFrame(this, text(driveRowTitle(drive, packKwh, units).plain()), [this] { emit doneRequested(); });
    routeSlot_ = new QVBoxLayout;
    column->addLayout(routeSlot_);
    actions_ = new QVBoxLayout;
    column->addLayout(actions_);
    status_ = drivesLabel(
        QStringLiteral("Loading the route\u2026"), design::type::kFootnote, QFont::Normal,
        [] { return design::idleGrey(); }, this);
    column->addWidget(status_);
    addRow(column, QStringLiteral("Started"), formatDateTime(drive.started_at), true);
    addRow(column, QStringLiteral("Ended"), formatDateTime(drive.ended_at));
    addRow(column, QStringLiteral("Distance"), formatDriveDistance(drive.distance, units));
    if (drive.started_at && drive.ended_at)
        addRow(column, QStringLiteral("Driving time"), formatDriveDuration(*drive.ended_at - *drive.started_at));
    addRow(column, QStringLiteral("Energy"), driveEnergyText(drive, packKwh));
    if (const auto consumption = driveConsumption(drive, packKwh, units))
        addRow(column, QStringLiteral("Consumption"), formatNumber(*consumption, 0) + " Wh/" + units.distance);
    if (drive.max_speed) addRow(column, QStringLiteral("Top speed"), formatDriveSpeed(drive.max_speed, units));
    if (drive.soc_start && drive.soc_end)
        addRow(column, QStringLiteral("Battery"),
               formatNumber(*drive.soc_start) + "% \u2192 " + formatNumber(*drive.soc_end) + "%");
    if (drive.start_addr) addRow(column, QStringLiteral("From"), *drive.start_addr);
    if (drive.end_addr) addRow(column, QStringLiteral("To"), *drive.end_addr);
    column->addStretch(1);
}

DriveSheet* DriveSheet::open(QWidget* page, const Drive& drive, std::optional<double> packKwh,
                             const fields::UnitPreferences& units) {
    auto* sheet = new DriveSheet(drive, packKwh, units);
    present(page, sheet);
    sheet->loadRoute();
    return sheet;
}

void DriveSheet::loadRoute() {
    const auto id = drive_.id;
    // The runner belongs to the sheet: an answer after it closed is dropped.
    route_.start([id] { return DrivesService::detail(id); },
                 [this](const DriveDetail& detail) {
                     std::vector<geo::Coordinate> route;
                     for (const auto& point : detail.points.value_or(std::vector<DrivePoint>{}))
                         if (point.Location && point.Location->latitude && point.Location->longitude)
                             route.push_back({*point.Location->latitude, *point.Location->longitude});
                     status_->setVisible(route.empty());
                     static_cast<design::StyledLabel*>(status_)->setSourceText(
                         QStringLiteral("This drive has no recorded route."));
                     if (route.empty()) return;
                     routeSlot_->addWidget(
                         new design::RouteMap(route, {}, route.front(), route.back(), kRouteHeight, true, this));
                     routeShown_ = true;
                 },
                 [this](std::exception_ptr error) {
                     static_cast<design::StyledLabel*>(status_)->setSourceText(
                         text(errorDescription(error, "The route could not be loaded.")));
                 });
}

void DriveSheet::offerReplay(std::function<void()> replay) {
    auto* button =
        new design::QVBtn(QStringLiteral("Replay this drive"), design::QVBtnKind::plain, std::move(replay), this);
    button->setSmall(true);
    button->setObjectName(QStringLiteral("qv.drives.replay"));
    actions_->addWidget(button, 0, Qt::AlignLeft);
}

QString DriveSheet::statusText() const {
    return status_->isHidden() ? QString() : static_cast<design::StyledLabel*>(status_)->sourceText();
}

void DriveSheet::paintEvent(QPaintEvent*) { paintSheet(this); }

TripSheet::TripSheet(const Trip& trip, std::optional<double> packKwh, const fields::UnitPreferences& units,
                     bool editable, Change change, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("qv.drives.tripSheet"));
    const auto& legs = trip.legs;
    const auto name = firstTripName(legs);
    const QString title = name ? text(*name) : text(tripRouteText(legs).value_or("Trip"));
    auto* column = sheetFrame(this, title, [this] { emit doneRequested(); });
    addRow(column, QStringLiteral("Drives"), std::to_string(legs.size()), true);
    addRow(column, QStringLiteral("Distance"), formatDriveDistance(totalDriveDistance(legs), units));
    addRow(column, QStringLiteral("Driving time"), formatDriveDuration(totalDriveDuration(legs)));
    if (const auto d2d = tripDoorToDoor(legs))
        addRow(column, QStringLiteral("Door to door"), formatDriveDuration(*d2d));
    addRow(column, QStringLiteral("Energy"), tripEnergyText(legs, packKwh));
    if (const double added = tripChargeAdded(legs); added > 0)
        addRow(column, QStringLiteral("Charged on the way"), formatNumber(added) + "%");
    if (const auto peak = tripPeakSpeed(legs))
        addRow(column, QStringLiteral("Top speed"), formatDriveSpeed(peak, units));
    for (const Drive& leg : legs)
        addRow(column, text(driveRowTitle(leg, packKwh, units).plain()), driveRowSub(leg, units));
    if (editable) {
        auto* actions = new QHBoxLayout;
        const Trip copy = trip;
        QPointer<TripSheet> self(this);
        actions->addWidget(new design::QVBtn(
            name ? QStringLiteral("Rename\u2026") : QStringLiteral("Name this trip\u2026"), design::QVBtnKind::plain,
            [self, copy, name, change] {
                if (!self) return;
                TripQuestion::Spec spec;
                spec.title = name ? QStringLiteral("Rename this trip") : QStringLiteral("Name this trip");
                spec.message = QStringLiteral("Leave it empty and the trip goes by where it went.");
                spec.field = QStringLiteral("Name");
                spec.fieldText = text(name.value_or(""));
                spec.confirm = QStringLiteral("Save");
                TripQuestion::ask(self, spec, [self, copy, change](const QString& typed) {
                    if (change) change(copy, typed.toStdString());
                    if (self) emit self->doneRequested();
                });
            },
            this));
        actions->addWidget(new design::QVBtn(
            QStringLiteral("Split into %1 drives").arg(legs.size()), design::QVBtnKind::plain,
            [self, copy, change] {
                if (change) change(copy, std::nullopt);
                if (self) emit self->doneRequested();
            },
            this));
        actions->addStretch(1);
        column->addLayout(actions);
    }
    column->addStretch(1);
}

TripSheet* TripSheet::open(QWidget* page, const Trip& trip, std::optional<double> packKwh,
                           const fields::UnitPreferences& units, bool editable, Change change) {
    auto* sheet = new TripSheet(trip, packKwh, units, editable, std::move(change));
    present(page, sheet);
    return sheet;
}

void TripSheet::paintEvent(QPaintEvent*) { paintSheet(this); }

}  // namespace qv::app::pages
