#include "app/drives/DriveSheets.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/design/CardStyle.h"
#include "app/design/ChargeSpan.h"
#include "app/design/DetailPage.h"
#include "app/design/Figure.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/QuietScrollArea.h"
#include "app/design/RouteEnds.h"
#include "app/design/StatGrid.h"
#include "app/design/Temperatures.h"
#include "app/design/TypeRoles.h"
#include "app/drives/DriveRow.h"
#include "app/drives/DrivesLook.h"
#include "app/drives/TripDialogs.h"
#include "app/kit/CardTitle.h"
#include "app/kit/FailureNote.h"
#include "app/kit/PushButton.h"
#include "app/kit/StatRows.h"
#include "app/kit/SummaryRows.h"
#include "app/mapview/RouteDrawing.h"
#include "app/model/DriveFigures.h"
#include "app/model/DriveTexts.h"
#include "app/model/ErrorText.h"
#include "app/model/TripFigures.h"
#include "app/services/DrivesService.h"
#include "core/task/Cancellation.h"
#include "core/text/DetailFormat.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {

constexpr int kPadding = 16;
constexpr int kSpacing = 10;
constexpr QSize kSheetSize{460, 560};
constexpr QSize kDriveSheetSize{720, 600};
constexpr int kRouteHeight = 210;
constexpr int kSummarySpacing = 14;
constexpr int kRouteSpacing = 10;
constexpr qreal kCaptionSize = 10;
constexpr qreal kFigureSize = 22;
constexpr qreal kTripFigureSize = 25;
constexpr int kLegsHeadingBelow = 6;
constexpr int kStopPadding = 7;

// The title row with its "Done" button; returns the column below it. A long
// trip name takes two lines at most and is cut there.
QVBoxLayout* sheetFrame(QWidget* sheet, const QString& title, std::function<void()> done) {
    sheet->setMinimumSize(kSheetSize);
    auto* outer = new QVBoxLayout(sheet);
    outer->setContentsMargins(0, kPadding, 0, 0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(kPadding, 0, kPadding, 0);
    auto* label = new design::ElidedLabel(
        title,
        [] {
            return design::TextStyle{
                design::themedFont(design::FontDesign::Default, design::type::kHeadline, QFont::DemiBold)};
        },
        [] { return design::titleInk(); }, 2, sheet);
    label->setObjectName(QStringLiteral("qv.drives.sheet.title"));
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

// As tall as the content, so that a tall window shows the whole drive or
// trip without scrolling; the layer caps it to the window.
int sheetHeightForWidth(const QWidget* sheet, int width) {
    const auto* scroll = sheet->findChild<design::QuietScrollArea*>();
    const QWidget* content = scroll ? scroll->widget() : nullptr;
    if (!content || !sheet->layout()) return kDriveSheetSize.height();
    const int body = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    const int chrome = sheet->layout()->sizeHint().height() - scroll->sizeHint().height();
    return std::max(kDriveSheetSize.height(), chrome + body);
}

design::StyledLabel* footnote(QWidget* parent) {
    auto* label = drivesLabel(
        {}, design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, parent);
    label->setWordWrap(true);
    label->hide();
    return label;
}

void showStatus(design::StyledLabel* label, const QString& status) {
    label->setSourceText(status);
    label->setVisible(!status.isEmpty());
}

std::vector<DrivePoint> pointsOf(const DriveDetail& detail) {
    return detail.points.value_or(std::vector<DrivePoint>{});
}

design::RouteDrawingView* routeView(const Drive& first, const Drive& last, const QString& emptyText, QWidget* parent) {
    return new design::RouteDrawingView(design::usablePosition(first.start_lat, first.start_lon),
                                        design::usablePosition(last.end_lat, last.end_lon), emptyText, kRouteHeight,
                                        parent);
}

design::Card* insetCard(QWidget* parent, QVBoxLayout*& column, int spacing) {
    auto* card = new design::Card(true, parent);
    column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return card;
}

// The grid of a sheet's figures; none when no figure applies.
design::QVStatGrid* statGrid(const std::vector<TripFigure>& figures, QWidget* parent) {
    std::vector<std::optional<design::QVDetailStat>> stats;
    for (const TripFigure& figure : figures)
        stats.push_back(design::detailStat(figure.label, figure.text, figure.note, figure.symbol));
    if (stats.empty()) return nullptr;
    return new design::QVStatGrid(stats, parent);
}

}  // namespace

DriveSheet::DriveSheet(const Drive& drive, std::optional<double> packKwh, const fields::UnitPreferences& units,
                       QWidget* parent)
    : design::SheetSurface(parent), drive_(drive) {
    setObjectName(QStringLiteral("qv.drives.driveSheet"));
    auto* column = sheetFrame(this, QStringLiteral("Drive"), [this] { emit doneRequested(); });
    column->setSpacing(design::QVDetailPage::kSectionSpacing);

    // Where and when, and the figures of the whole drive.
    QVBoxLayout* summary = nullptr;
    column->addWidget(insetCard(this, summary, kSummarySpacing));
    if (const auto day = formatDayHeading(drive.started_at))
        summary->addWidget(new design::QVCaps(QString::fromStdString(*day), kCaptionSize, this));
    const DriveEnds ends = driveRouteEnds(drive);
    summary->addWidget(new design::QVRouteEnds(ends.from, ends.to, this));
    summary->addWidget(new design::QVRule(this));
    std::vector<design::QVFigureStrip::Item> figures;
    for (const DriveSummaryFigure& figure : driveSummaryFigures(drive, packKwh, units))
        figures.push_back({QString::fromStdString(figure.label), QString::fromStdString(figure.value)});
    summary->addWidget(new design::QVFigureStrip(figures, kFigureSize, this));
    if (const auto span = driveSocSpan(drive))
        summary->addWidget(new design::QVSocSpan(span->from, span->to, std::nullopt, this));

    // The route, with the way into the replay and to the end.
    QVBoxLayout* routeColumn = nullptr;
    column->addWidget(insetCard(this, routeColumn, kRouteSpacing));
    routeColumn->addWidget(new design::QVCardTitle(QStringLiteral("Route")));
    failure_ = new design::FailureNote(
        QStringLiteral("Couldn\u2019t load the route"), [this] { loadRoute(); }, false, this);
    failure_->setObjectName(QStringLiteral("qv.drives.routeFailure"));
    failure_->hide();
    routeColumn->addWidget(failure_);
    route_ = routeView(drive, drive, QStringLiteral("No path recorded for this drive."), this);
    routeColumn->addWidget(route_);

    if (auto* grid = statGrid(driveFigures(drive, packKwh, units), this)) {
        grid->setObjectName(QStringLiteral("drive-figures"));
        column->addWidget(grid);
    }
    if (const auto trio = driveTemperatures(drive, units)) column->addWidget(new design::QVTempTrio(*trio, this));
    column->addStretch(1);
}

DriveSheet* DriveSheet::open(QWidget* page, const Drive& drive, std::optional<double> packKwh,
                             const fields::UnitPreferences& units) {
    auto* sheet = new DriveSheet(drive, packKwh, units);
    design::presentSheet(page, sheet, &DriveSheet::doneRequested);
    sheet->loadRoute();
    return sheet;
}

void DriveSheet::loadRoute() {
    const auto id = drive_.id;
    failure_->hide();
    route_->setLoading();
    // The runner belongs to the sheet: an answer after it closed is dropped.
    routeLoad_.start([id] { return design::makeRouteDrawing(pointsOf(DrivesService::detail(id))); },
                     [this](const design::RouteDrawing& drawing) { showRoute(drawing); },
                     [this](std::exception_ptr error) {
                         showFailure(QString::fromStdString(errorDescription(error, "The server did not answer.")));
                     });
}

void DriveSheet::showRoute(const design::RouteDrawing& drawing) {
    failure_->hide();
    route_->setDrawing(drawing);
}

void DriveSheet::showFailure(const QString& reason) {
    route_->setFailed();
    failure_->setReason(reason);
    failure_->show();
}

void DriveSheet::offerReplay(std::function<void()> replay) {
    auto* link = new ReplayLink(QStringLiteral("Replay this drive"), std::move(replay), this);
    link->setObjectName(QStringLiteral("qv.drives.replay"));
    route_->addAction(link);
}

QString DriveSheet::statusText() const {
    if (!failure_->isHidden()) return failure_->title();
    return route_->statusText();
}

QSize DriveSheet::sizeHint() const { return {kDriveSheetSize.width(), heightForWidth(kDriveSheetSize.width())}; }

int DriveSheet::heightForWidth(int width) const { return sheetHeightForWidth(this, width); }

TripSheet::TripSheet(const Trip& trip, std::optional<double> packKwh, const fields::UnitPreferences& units,
                     bool editable, Change change, QWidget* parent)
    : design::SheetSurface(parent), trip_(trip), change_(std::move(change)) {
    setObjectName(QStringLiteral("qv.drives.tripSheet"));
    const auto& legs = trip.legs;
    auto* column = sheetFrame(this, QStringLiteral("Trip"), [this] { emit doneRequested(); });
    column->setSpacing(design::QVDetailPage::kSectionSpacing);

    // The day with the way to name the trip, its name, where and when it
    // began and ended, and the figures of the whole trip.
    QVBoxLayout* summary = nullptr;
    column->addWidget(insetCard(this, summary, kSummarySpacing));
    auto* dayRow = new QHBoxLayout;
    dayRow->setSpacing(kSpacing);
    if (const auto day = formatDayHeading(legs.front().started_at))
        dayRow->addWidget(new design::QVCaps(QString::fromStdString(*day), kCaptionSize, this));
    dayRow->addStretch(1);
    if (editable) {
        auto* rename = new design::QVBtn(
            {}, design::QVBtnKind::plain, [this] { askName(); }, this);
        rename->setObjectName(QStringLiteral("trip-rename"));
        renameButton_ = rename;
        dayRow->addWidget(rename);
    }
    summary->addLayout(dayRow);
    name_ = drivesLabel(
        {}, design::type::kLargeTitle, QFont::DemiBold, [] { return design::titleInk(); }, this);
    name_->setObjectName(QStringLiteral("trip-name"));
    name_->setWordWrap(true);
    summary->addWidget(name_);
    const DriveEnds ends = tripRouteEnds(legs);
    summary->addWidget(new design::QVRouteEnds(ends.from, ends.to, this));
    summary->addWidget(new design::QVRule(this));
    std::vector<design::QVFigureStrip::Item> figures;
    for (const DriveSummaryFigure& figure : tripSummaryFigures(legs, packKwh, units)) {
        figures.push_back({QString::fromStdString(figure.label), QString::fromStdString(figure.value)});
        summary_.emplace_back(figures.back().label, figures.back().value);
    }
    auto* strip = new design::QVFigureStrip(figures, kTripFigureSize, this);
    strip->setObjectName(QStringLiteral("trip-summary"));
    summary->addWidget(strip);

    // One map of the whole way, with the way to its end.
    QVBoxLayout* routeColumn = nullptr;
    column->addWidget(insetCard(this, routeColumn, kRouteSpacing));
    routeColumn->addWidget(new design::QVCardTitle(QStringLiteral("Route")));
    route_ = routeView(legs.front(), legs.back(), QStringLiteral("No path recorded for this trip."), this);
    routeColumn->addWidget(route_);
    status_ = footnote(this);
    routeColumn->addWidget(status_);

    // The legs, each with the stop that followed it.
    QVBoxLayout* legsColumn = nullptr;
    column->addWidget(insetCard(this, legsColumn, 0));
    auto* legsHeading = new QHBoxLayout;
    legsHeading->setSpacing(kSpacing);
    legsHeading->setContentsMargins(0, 0, 0, kLegsHeadingBelow);
    legsHeading->addWidget(new design::QVCardTitle(QStringLiteral("Drives in this trip"), QString::number(legs.size())),
                           1);
    if (editable) {
        auto* split = new design::QVBtn(
            QStringLiteral("Split into %1 drives").arg(legs.size()), design::QVBtnKind::plain,
            [this] { this->split(); }, this);
        split->setObjectName(QStringLiteral("trip-split"));
        split->setToolTip(QStringLiteral("Show these as separate drives again. Nothing is deleted."));
        splitButton_ = split;
        legsHeading->addWidget(split);
    }
    legsColumn->addLayout(legsHeading);
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const Drive leg = legs[i];
        auto* row = new DriveRow(leg, this);
        row->setObjectName(QStringLiteral("trip-leg-%1").arg(i));
        row->setContent(driveRowTexts(leg, packKwh, units), {false, true, false, i == 0});
        connect(row, &DriveRow::clicked, this, [this, leg] { emit legOpened(leg); });
        legsColumn->addWidget(row);
        if (i + 1 == legs.size()) break;
        auto* stop = drivesLabel(
            QString::fromStdString(tripStopLine(leg, legs[i + 1])), design::type::kFootnote, QFont::Normal,
            [] { return design::idleGrey(); }, this);
        stop->setObjectName(QStringLiteral("trip-stop-%1").arg(i));
        stop->setWordWrap(true);
        stop->setContentsMargins(0, kStopPadding, 0, kStopPadding);
        legsColumn->addWidget(stop);
    }

    if (auto* grid = statGrid(tripFigures(legs, packKwh, units), this)) {
        grid->setObjectName(QStringLiteral("trip-figures"));
        column->addWidget(grid);
    }
    if (const auto trio = tripTemperatures(legs, units)) {
        auto* temperatures = new design::QVTempTrio(*trio, this);
        temperatures->setObjectName(QStringLiteral("trip-temperatures"));
        column->addWidget(temperatures);
    }
    column->addStretch(1);
    showName();
}

QSize TripSheet::sizeHint() const { return {kDriveSheetSize.width(), heightForWidth(kDriveSheetSize.width())}; }

int TripSheet::heightForWidth(int width) const { return sheetHeightForWidth(this, width); }

std::optional<std::string> TripSheet::currentName() const {
    if (renamedTo_) return renamedTo_->empty() ? std::nullopt : renamedTo_;
    return firstTripName(trip_.legs);
}

QString TripSheet::titleText() const { return QString::fromStdString(currentName().value_or("")); }

void TripSheet::showName() {
    name_->setSourceText(titleText());
    name_->setVisible(currentName().has_value());
    if (renameButton_)
        renameButton_->setText(currentName() ? QStringLiteral("Rename\u2026") : QStringLiteral("Name this trip\u2026"));
}

void TripSheet::setWorking(bool working) {
    working_ = working;
    // Both changes wait for the answer to the one asked.
    for (QAbstractButton* button : {renameButton_, splitButton_})
        if (button) button->setEnabled(!working);
}

void TripSheet::askName() {
    if (working_) return;
    QPointer<TripSheet> self(this);
    TripQuestion::ask(this, TripQuestion::naming(currentName()), [self](const QString& typed) {
        if (self) self->rename(typed.toStdString());
    });
}

void TripSheet::rename(const std::string& typed) {
    if (working_ || !change_) return;
    setWorking(true);
    QPointer<TripSheet> self(this);
    // The request is the opener's: it finishes even when the sheet closes meanwhile.
    change_(trip_, typed, [self](const TripChangeAnswer& answer) {
        if (!self) return;
        if (answer.ok) {
            self->renamedTo_ = answer.name;
            self->showName();
        }
        self->setWorking(false);
    });
}

void TripSheet::follow(const Trip& trip) {
    // A change on its way tells the sheet its own answer.
    if (working_ || trip.legs.empty() || trip_.legs.empty() || trip.legs.front().id != trip_.legs.front().id) return;
    trip_ = trip;
    renamedTo_.reset();
    showName();
}

void TripSheet::split() {
    if (working_ || !change_) return;
    setWorking(true);
    QPointer<TripSheet> self(this);
    change_(trip_, std::nullopt, [self](const TripChangeAnswer& answer) {
        if (!self) return;
        // Split, the trip is gone: the sheet closes. A failure keeps it as it was.
        if (answer.ok) emit self->doneRequested();
        self->setWorking(false);
    });
}

TripSheet* TripSheet::open(QWidget* page, const Trip& trip, std::optional<double> packKwh,
                           const fields::UnitPreferences& units, bool editable, Change change) {
    auto* sheet = new TripSheet(trip, packKwh, units, editable, std::move(change));
    design::presentSheet(page, sheet, &TripSheet::doneRequested);
    QPointer<QWidget> opener(page);
    QObject::connect(sheet, &TripSheet::legOpened, sheet, [opener, packKwh, units](const Drive& leg) {
        if (opener) DriveSheet::open(opener, leg, packKwh, units);
    });
    sheet->loadRoute();
    return sheet;
}

void TripSheet::loadRoute() {
    struct Loaded {
        design::RouteDrawing drawing;
        std::size_t missing = 0;
    };
    const std::vector<Drive> legs = trip_.legs;
    // One leg after the other; closing the sheet stops between legs.
    routeLoad_.start(
        [legs] {
            const int budget = design::tripPointBudget(legs.size());
            std::vector<DrivePoint> points;
            Loaded loaded;
            for (const Drive& leg : legs) {
                throwIfCancelled();
                try {
                    const auto thinned = design::thinRoutePoints(pointsOf(DrivesService::detail(leg.id)), budget);
                    points.insert(points.end(), thinned.begin(), thinned.end());
                } catch (const Cancelled&) {
                    throw;
                } catch (...) {
                    ++loaded.missing;
                }
            }
            loaded.drawing = design::makeRouteDrawing(points);
            return loaded;
        },
        [this](const Loaded& loaded) {
            route_->setDrawing(loaded.drawing);
            if (loaded.missing > 0)
                showStatus(status_, loaded.missing == trip_.legs.size()
                                        ? QStringLiteral("The route could not be loaded.")
                                        : QStringLiteral("The route of %1 of the %2 drives could not be loaded.")
                                              .arg(loaded.missing)
                                              .arg(trip_.legs.size()));
        });
}

void TripSheet::showRoute(const design::RouteDrawing& drawing) { route_->setDrawing(drawing); }

QString TripSheet::statusText() const {
    if (!status_->isHidden()) return status_->sourceText();
    return route_->statusText();
}

}  // namespace qv::app::pages
