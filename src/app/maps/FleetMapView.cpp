#include "app/maps/FleetMapView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "app/design/Appearance.h"
#include "app/design/Environment.h"
#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"
#include "app/maps/FleetCallout.h"
#include "app/maps/FleetCarMenu.h"
#include "app/maps/FleetMarkers.h"
#include "app/maps/Locator.h"
#include "app/mapview/MapSettings.h"
#include "app/mapview/MapStyleToggle.h"
#include "app/mapview/MapView.h"
#include "app/mapview/RouteColoring.h"
#include "app/model/AppModel.h"
#include "app/model/FleetModel.h"
#include "app/model/KeepAliveTimer.h"
#include "app/model/ViewPreferences.h"
#include "app/page/RebuildWhenShown.h"
#include "core/model/Account.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app::pages {

namespace {
constexpr int kFleetMapViewMargin = 14;
constexpr int kTop = 12;
constexpr int kFleetMapViewSpacing = 10;
constexpr int kFleetMapMinimumHeight = 240;
constexpr int kCameraMs = 450;
constexpr int kFollowMs = 350;
constexpr qint64 kMapTapAfterMarkerMs = 400;
constexpr qreal kFleetMapRadius = 15;

design::StyledLabel* statusLabel(std::function<design::Color()> color, QWidget* parent) {
    auto* label = new design::StyledLabel(
        {},
        [] {
            return design::TextStyle{
                design::themedFont(design::FontDesign::Default, design::type::kCallout, QFont::Normal)};
        },
        std::move(color), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

// Sets a label's text only when it changed: setting it again lays out and
// repaints the label all the same.
void showText(design::StyledLabel* label, const QString& text) {
    if (label->sourceText() != text) label->setSourceText(text);
}

bool kmUnits(const AppModel& model) {
    const auto& summary = model.summary();
    return summary && summary->settings && summary->settings->units_distance == std::optional<std::string>("km");
}
}  // namespace

FleetMapView::FleetMapView(AppModel& model, std::unique_ptr<LocatorSource> source, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("qv.map.fleet"));
    locator_ = new Locator(std::move(source), this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kFleetMapViewMargin, kTop, kFleetMapViewMargin, kFleetMapViewMargin);
    column->setSpacing(kFleetMapViewSpacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(kFleetMapViewSpacing);
    header->addWidget(new design::MapStyleToggle(this));
    carsButton_ = new design::QVBtn(
        {}, design::QVBtnKind::plain, [this] { openCarsMenu(); }, this);
    carsButton_->setSmall(true);
    carsButton_->setObjectName(QStringLiteral("qv.map.carsButton"));
    header->addWidget(carsButton_);
    auto* fit = new design::QVBtn(
        QStringLiteral("Fit all"), design::QVBtnKind::plain, [this] { fitAll(); }, this);
    fit->setSmall(true);
    fit->setObjectName(QStringLiteral("qv.map.fitAll"));
    header->addWidget(fit);
    auto* locate = new design::QVBtn(
        QStringLiteral("Locate me"), design::QVBtnKind::plain, [this] { locateMe(); }, this);
    locate->setSmall(true);
    locate->setObjectName(QStringLiteral("qv.map.locate"));
    header->addWidget(locate);
    hideButton_ = new design::QVBtn(
        {}, design::QVBtnKind::plain,
        [this] {
            ViewPreferences::toggleMapHidesMe();
            redraw();
        },
        this);
    hideButton_->setSmall(true);
    hideButton_->setToolTip(QStringLiteral("Hide your own position from the map"));
    hideButton_->setObjectName(QStringLiteral("qv.map.hideMe"));
    header->addWidget(hideButton_);
    header->addSpacing(8);
    auto* statusColumn = new QVBoxLayout;
    statusColumn->setSpacing(2);
    status_ = statusLabel([] { return design::idleGrey(); }, this);
    status_->setObjectName(QStringLiteral("qv.map.status"));
    absence_ = statusLabel([] { return design::mutedInk(); }, this);
    absence_->setObjectName(QStringLiteral("qv.map.absence"));
    statusColumn->addWidget(status_);
    statusColumn->addWidget(absence_);
    header->addLayout(statusColumn, 1);
    column->addLayout(header);

    map_ = new design::MapView(this);
    map_->setObjectName(QStringLiteral("qv.map.view"));
    map_->setMinimumHeight(kFleetMapMinimumHeight);
    map_->setShowsZoomButtons(true);
    map_->setCornerRadius(kFleetMapRadius);
    column->addWidget(map_, 1);
    km_ = kmUnits(model_);
    legend_ = new design::RouteLegend(geo::RouteMetric::wh, km_, false, this);
    column->addWidget(legend_, 0, Qt::AlignHCenter);

    connect(map_, &design::MapView::markerClicked, this, [this](const QString& id) {
        if (id.startsWith(QLatin1String("car:"))) tapCar(id.mid(4).toStdString());
    });
    connect(map_, &design::MapView::mapClicked, this, [this] {
        if (sinceMarkerTap_.isValid() && sinceMarkerTap_.elapsed() <= kMapTapAfterMarkerMs) return;
        calloutVin_.reset();
        redraw();
    });
    connect(map_, &design::MapView::cameraSettled, this, [this] { seenRegion_ = map_->visibleRegion(); });
    connect(map_, &design::MapView::cameraChanged, this, [this] { placeCallout(); });
    connect(locator_, &Locator::changed, this, [this] {
        if (locator_->coordinate() && !fitted_) fitCamera();  // without cars the camera follows the member
        redraw();
    });
    readings_ = RebuildWhenShown::refreshing(this, [this] {
        if (const bool km = kmUnits(model_); km != km_) {
            km_ = km;
            legend_->setMetric(geo::RouteMetric::wh, km_, false);
        }
        positionsChanged();
    });
    connect(&model_, &AppModel::summaryChanged, readings_, &RebuildWhenShown::request);
    connect(&model_.fleet(), &FleetModel::liveChanged, readings_, &RebuildWhenShown::request);
    connect(&model_, &AppModel::selectedCarChanged, this, [this] { redraw(); });
    // The labels are laid out in the look's own type: the markers are made again in the new one.
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this, [this] {
        drawn_.reset();
        redraw();
    });
    connect(&design::MapSettings::shared(), &design::MapSettings::styleChanged, this, [this] {
        fitted_ = false;
        fitCamera();
    });
    motion_ = new design::MotionGate(this, this);
    connect(motion_, &design::MotionGate::liveChanged, this, [this] { updatePulse(); });
    speedsGoStale_ =
        new KeepAliveTimer([model = QPointer<AppModel>(&model_)] { return model ? model->now() * 1000 : 0.0; }, this);
    connect(speedsGoStale_, &KeepAliveTimer::outlived, this, [this] { redraw(); });
    pulseFrames_.setSingleShot(true);
    pulseFrames_.setTimerType(Qt::PreciseTimer);  // on the ring's next step, not just before it
    connect(&pulseFrames_, &QTimer::timeout, this, &FleetMapView::pulseStep);
    positionsChanged();
}

FleetMapView::~FleetMapView() = default;

std::vector<FleetMapCar> FleetMapView::fleet() const {
    const auto vehicles = model_.vehicles();
    std::vector<FleetFix> fixes;
    fixes.reserve(vehicles.size());
    for (const auto& vehicle : vehicles) fixes.push_back(model_.fleet().freshestFix(vehicle));
    return liveFleetCars(vehicles, std::move(fixes), model_.now() * 1000);
}

std::vector<FleetMapCar> FleetMapView::shown() const {
    return shownCars(fleet(), parseFleetCarFilter(prefs::get(prefs::mapCars)));
}

FleetCallout* FleetMapView::callout() const { return callout_; }

QString FleetMapView::statusText() const { return status_->sourceText(); }
QString FleetMapView::absenceText() const { return absence_->sourceText(); }
QString FleetMapView::filterTitle() const {
    return QString::fromStdString(fleetFilterTitle(prefs::get(prefs::mapCars), model_.vehicles()));
}

void FleetMapView::activate() {
    // A new visit starts every trail at where the cars are now.
    trails_.clear();
    positions_.clear();
    fitted_ = false;
    calloutVin_.reset();
    locator_->start();
    positionsChanged();
    if (!shown().empty()) fitCamera();
}

void FleetMapView::deactivate() { locator_->stop(); }

double FleetMapView::PulseBeat::phase() const {
    if (held) return *held;
    return clock.isValid() ? double(clock.elapsed() % kPulseBeatMs) / kPulseBeatMs : 0;
}

std::optional<double> FleetMapView::pulsePhase() const {
    if (pulse_->held || pulseFrames_.isActive()) return pulse_->phase();
    return std::nullopt;
}

void FleetMapView::holdPulse(double phase) {
    pulse_->held = phase;
    updatePulse();
    drawn_.reset();  // the rings read the phase as they are painted: the same markers, a new picture
    redraw();
}

void FleetMapView::updatePulse() {
    const auto cars = shown();
    const bool moving =
        std::any_of(cars.begin(), cars.end(), [](const FleetMapCar& car) { return fleetCarMoving(car.fix); });
    // Tests never animate, whoever runs them.
    const bool run = moving && !pulse_->held && motion_->live() && !qEnvironmentVariableIsSet("QUORVEL_TEST");
    if (run == pulseFrames_.isActive()) return;
    if (run) {
        pulse_->clock.start();
        pulseStep();
    } else {
        pulseFrames_.stop();
    }
    map_->setMarkers(carMarkers());
}

void FleetMapView::pulseStep() {
    // A step changes only the rings, which read the beat as they are
    // painted: the map repaints their boxes alone.
    map_->repaintAnimatedAreas();
    pulseFrames_.start(design::PulseSteps(fleetRingLook()).msToNextStep(pulse_->phase(), kPulseBeatMs));
}

std::vector<design::MapMarker> FleetMapView::carMarkers() const {
    const auto selected = model_.selectedVIN();
    const auto& settings = model_.summary() ? model_.summary()->settings : std::optional<ServerSettings>{};
    PulsePhase pulse;
    if (pulsePhase()) pulse = [beat = pulse_] { return beat->phase(); };
    std::vector<design::MapMarker> markers;
    for (const auto& car : shown()) {
        const bool moving = fleetCarMoving(car.fix);
        auto marker =
            carMarker({car, selected == car.vin, markerSpeedText(car.fix, settings), moving ? pulse : PulsePhase{}});
        marker.id = QStringLiteral("car:") + marker.id;
        markers.push_back(std::move(marker));
    }
    return markers;
}

void FleetMapView::positionsChanged() {
    std::map<std::string, geo::Coordinate> positions;
    const auto cars = fleet();
    for (const auto& car : cars) positions[car.vin] = car.coordinate();
    if (positions != positions_) {
        positions_ = positions;
        recordTrails(trails_, positions_, cars);
        if (!fitted_ && !shown().empty()) fitCamera();
    }
    redraw();
}

void FleetMapView::fitCamera() {
    std::vector<geo::Coordinate> coordinates;
    const auto cars = shown();
    for (const auto& car : cars) coordinates.push_back(car.coordinate());
    if (locator_->coordinate()) coordinates.push_back(*locator_->coordinate());
    map_->setRegion(fleetFitRegion(coordinates), isVisible() ? kCameraMs : 0);
    if (!cars.empty()) fitted_ = true;
}

void FleetMapView::fitAll() {
    fitted_ = false;
    fitCamera();
}

void FleetMapView::locateMe() {
    if (const auto& me = locator_->coordinate()) {
        map_->setRegion(locateRegion(*me, seenRegion_), kCameraMs);
        return;
    }
    locator_->start();
    // No position to go to: say why, rather than a button that does nothing.
    if (const QString why = locator_->absenceText(); !why.isEmpty())
        model_.postNotice(
            {.kind = Notice::Kind::failure, .text = "Your position isn't available.", .detail = why.toStdString()});
}

void FleetMapView::tapCar(const std::string& vin) {
    sinceMarkerTap_.start();
    if (calloutVin_ == vin) {
        calloutVin_.reset();
        redraw();
        return;
    }
    calloutVin_ = vin;
    for (const auto& car : shown())
        if (car.vin == vin)
            if (const auto region = followRegion(car.coordinate(), seenRegion_)) map_->setRegion(*region, kFollowMs);
    redraw();
}

void FleetMapView::openCarsMenu() {
    auto* menu = new FleetCarMenu(
        model_.vehicles(), prefs::get(prefs::mapCars),
        [this](const std::string& text) {
            ViewPreferences::setMapCars(text);
            redraw();
        },
        this);
    menu->setWindowFlags(Qt::Popup);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->move(carsButton_->mapToGlobal(QPoint(0, carsButton_->height() + 4)));
    menu->show();
}

void FleetMapView::redraw() {
    const auto filter = parseFleetCarFilter(prefs::get(prefs::mapCars));
    const auto cars = shown();
    const auto& settings = model_.summary() ? model_.summary()->settings : std::optional<ServerSettings>{};

    Drawn drawn;
    for (const auto& [vin, trail] : trails_) {  // std::map: ascending VINs
        if ((filter && !filter->count(vin)) || trail.size() < 2) continue;
        auto lines = design::consumptionPolylines(design::buildConsumptionRuns(trail, geo::RouteMetric::wh),
                                                  geo::RouteMetric::wh, 1, 1,
                                                  QStringLiteral("trail:%1:").arg(QString::fromStdString(vin)));
        for (auto& line : lines) drawn.polylines.push_back(std::move(line));
    }
    updatePulse();
    speedsGoStale_->watch(speedGoesStaleWith(cars));
    const bool pulsing = pulsePhase().has_value();
    const auto selected = model_.selectedVIN();
    for (const auto& car : cars) {
        Drawn::Car shownCar{car, selected == car.vin, markerSpeedText(car.fix, settings),
                            pulsing && fleetCarMoving(car.fix)};
        shownCar.car.fix.ts.reset();
        shownCar.car.fix.locationTs.reset();
        shownCar.car.fix.whPerKm.reset();
        drawn.cars.push_back(std::move(shownCar));
    }
    const bool hideMe = prefs::get(prefs::mapHideMe);
    if (locator_->coordinate() && !hideMe) {
        drawn.position = *locator_->coordinate();
        drawn.heading = locator_->heading();
    }
    if (drawn != drawn_) {
        design::MapOverlays overlays;
        overlays.polylines = drawn.polylines;
        overlays.markers = carMarkers();
        if (drawn.position) overlays.position = design::PositionDot{*drawn.position, drawn.heading};
        map_->setOverlays(std::move(overlays));
        drawn_ = std::move(drawn);
    }

    const QString title = filterTitle() + QStringLiteral(" \u2304");
    if (carsButton_->text() != title) {
        carsButton_->setText(title);
        carsButton_->setAccessibleName(filterTitle() + QStringLiteral(". Choose which cars to show"));
    }
    hideButton_->setVisible(locator_->coordinate().has_value());
    const QString hideTitle = hideMe ? QStringLiteral("Show me") : QStringLiteral("Hide me");
    if (hideButton_->text() != hideTitle) hideButton_->setText(hideTitle);
    showText(status_, QString::fromStdString(fleetStatusLine(cars.size())));
    showText(absence_, locator_->absenceText());
    absence_->setVisible(!locator_->absenceText().isEmpty());
    showCallout(cars);
}

void FleetMapView::showCallout(const std::vector<FleetMapCar>& cars) {
    const FleetMapCar* calloutCar = nullptr;
    for (const auto& car : cars)
        if (calloutVin_ == car.vin) calloutCar = &car;
    if (!calloutCar) {
        if (callout_) callout_->deleteLater();
        callout_ = nullptr;
        return;
    }
    const auto& settings = model_.summary() ? model_.summary()->settings : std::optional<ServerSettings>{};
    const QString line = QString::fromStdString(calloutLine(*calloutCar, settings));
    // The same car read again keeps its card: only what it says changes.
    if (callout_ && callout_->vin() == calloutCar->vin) {
        callout_->setCar(*calloutCar, line);
        placeCallout();
        return;
    }
    if (callout_) callout_->deleteLater();
    const std::string vin = calloutCar->vin;
    callout_ = new FleetCallout(
        *calloutCar, line, [model = QPointer<AppModel>(&model_)] { return model ? model->now() * 1000 : 0.0; },
        [this] {
            calloutVin_.reset();
            redraw();
        },
        [this, vin] {
            model_.selectCar(vin);
            calloutVin_.reset();
            redraw();
        },
        map_);
    callout_->show();
    placeCallout();
}

void FleetMapView::placeCallout() {
    if (!callout_) return;
    for (const auto& [vin, at] : positions_) {
        if (vin != callout_->vin()) continue;
        const geo::ViewPoint p = map_->viewport().toView(at);
        callout_->move(int(p.x - callout_->width() / 2.0), int(p.y - callout_->height()));
        // Raised again only when something came over it: a raise repaints it.
        if (map_->children().last() != callout_) callout_->raise();
    }
}

}  // namespace qv::app::pages
