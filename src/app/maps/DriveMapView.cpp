#include "app/maps/DriveMapView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/MapColors.h"
#include "app/design/Palette.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/kit/PushButton.h"
#include "app/maps/ReplayPanel.h"
#include "app/mapview/MapStyleToggle.h"
#include "app/mapview/MapView.h"
#include "app/mapview/RouteColoring.h"
#include "app/model/AppModel.h"
#include "core/fields/FieldUnits.h"
#include "core/model/Account.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {
constexpr int kMargin = 14;
constexpr int kSpacing = 10;
constexpr int kMapMinimumHeight = 220;
constexpr qreal kMapRadius = 15;
constexpr qreal kEndDot = 12;
constexpr qreal kCarDot = 18;
constexpr qreal kCarRing = 2.5;
constexpr qreal kCarGlyph = 10;
constexpr qreal kCarShadow = 3;
constexpr qreal kCarShadowOpacity = 0.33;
const geo::EdgeInsets kRoutePadding{40, 28, 28, 28};

fields::UnitPreferences unitsOf(const AppModel& model) {
    return fields::unitPreferences(model.summary() ? model.summary()->settings : std::nullopt);
}

design::MapMarker endDot(const QString& id, const geo::Coordinate& at, QColor fill, const QString& title) {
    design::MapMarker marker;
    marker.id = id;
    marker.at = at;
    marker.size = {kEndDot, kEndDot};
    marker.fill = fill;
    marker.ringWidth = 2;
    marker.title = title;
    marker.interactive = false;
    return marker;
}
}  // namespace

DriveMapView::DriveMapView(AppModel& model, std::function<void()> back, Fetch fetch, QWidget* parent)
    : QWidget(parent), model_(model), fetch_(std::move(fetch)) {
    setObjectName(QStringLiteral("qv.map.drive"));
    clock_.setInterval(design::kReplayTickMs);
    connect(&clock_, &QTimer::timeout, this, [this] { tick(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, 12, kMargin, kMargin);
    column->setSpacing(kSpacing);
    auto* header = new QHBoxLayout;
    auto* backButton =
        new design::QVBtn(QStringLiteral("\u2039 Drives"), design::QVBtnKind::ghost, std::move(back), this);
    backButton->setSmall(true);
    backButton->setObjectName(QStringLiteral("qv.map.drive.back"));
    header->addWidget(backButton);
    title_ = design::plainTextLabel(
        QStringLiteral("Drive"), design::type::kHeadline, QFont::DemiBold, [] { return design::titleInk(); }, this);
    title_->setObjectName(QStringLiteral("qv.map.drive.title"));
    header->addWidget(title_, 1);
    column->addLayout(header);

    status_ = design::plainTextLabel(
        {}, design::type::kFootnote, QFont::Normal, [] { return design::idleGrey(); }, this);
    status_->setObjectName(QStringLiteral("qv.map.drive.status"));
    status_->setAlignment(Qt::AlignCenter);
    status_->setWordWrap(true);
    retry_ = new design::QVBtn(
        QStringLiteral("Retry"), design::QVBtnKind::plain, [this] { load(); }, this);
    retry_->setSmall(true);
    retry_->setObjectName(QStringLiteral("qv.map.drive.retry"));
    column->addStretch(1);
    column->addWidget(status_);
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    column->addStretch(1);

    content_ = new QWidget(this);
    auto* body = new QVBoxLayout(content_);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(kSpacing);
    map_ = new design::MapView(content_);
    map_->setObjectName(QStringLiteral("qv.map.drive.map"));
    map_->setMinimumHeight(kMapMinimumHeight);
    map_->setShowsZoomButtons(true);
    map_->setCornerRadius(kMapRadius);
    auto* toggle = new design::MapStyleToggle(map_);
    toggle->move(10, 10);
    body->addWidget(map_, 1);
    legend_ = new design::RouteLegend(geo::RouteMetric::wh, unitsOf(model_).distance == "km", false, content_);
    body->addWidget(legend_, 0, Qt::AlignHCenter);
    panel_ = new ReplayPanel(content_);
    connect(panel_, &ReplayPanel::playPressed, this, [this] { pressPlay(); });
    connect(panel_, &ReplayPanel::scrubbed, this, [this](double index) {
        cursor_.setIndex(index);
        refresh();
    });
    body->addWidget(panel_);
    column->addWidget(content_, 100);
    setState(State::loading);
}

QString DriveMapView::titleText() const { return title_->sourceText(); }
QString DriveMapView::statusText() const { return status_->isHidden() ? QString() : status_->sourceText(); }

void DriveMapView::open(std::int64_t driveId) {
    if (driveId != driveId_) {
        driveId_ = driveId;
        detail_.reset();
        route_ = {};
        cursor_ = {};
    }
    load();
}

void DriveMapView::load() {
    clock_.stop();
    cursor_.pause();
    setState(State::loading);
    const auto id = driveId_;
    // A newer load replaces this one; leaving the page cancels it without a word.
    load_.start([fetch = fetch_, id] { return fetch(id); }, [this](const DriveDetail& detail) { present(detail); },
                [this](std::exception_ptr) { setState(State::failed); });
}

void DriveMapView::leave() {
    load_.cancel();
    clock_.stop();
    // Only a playing replay shows anything new once paused. A hide may come
    // from the window's own destruction, when no widget may be made.
    if (!cursor_.playing()) return;
    cursor_.pause();
    refresh();
}

void DriveMapView::present(const DriveDetail& detail) {
    detail_ = detail;
    route_ = design::replayRoute(detail_);
    panel_->resetColumns();
    cursor_.setCount(route_.points.size());
    const auto units = unitsOf(model_);
    const auto& drive = detail.drive;
    if (drive && drive->distance) {
        const auto value = fields::serverUnitToUserUnits("mi", units, *drive->distance);
        title_->setSourceText(QString::fromStdString(formatNumber(value.value) + " " + value.unit + " drive"));
    } else {
        title_->setSourceText(QStringLiteral("Drive"));
    }
    legend_->setMetric(geo::RouteMetric::wh, units.distance == "km", false);
    setState(route_.points.empty() ? State::noPath : State::ready);
    map_->setAutomaticCamera(kRoutePadding, 400);
    refresh();
}

void DriveMapView::setState(State state) {
    state_ = state;
    content_->setVisible(state == State::ready);
    status_->setVisible(state != State::ready);
    retry_->setVisible(state == State::failed);
    switch (state) {
        case State::loading:
            status_->setSourceText(QStringLiteral("Loading the drive\u2026"));
            break;
        case State::failed:
            status_->setSourceText(QStringLiteral("Could not load this drive."));
            break;
        case State::noPath:
            status_->setSourceText(QStringLiteral("No path was recorded for this drive."));
            break;
        case State::ready:
            break;
    }
}

void DriveMapView::pressPlay() {
    if (cursor_.playing()) {
        cursor_.pause();
        clock_.stop();
    } else {
        cursor_.play();
        clock_.start();
    }
    refresh();
}

void DriveMapView::tick() {
    if (!cursor_.tick()) clock_.stop();
    refresh();
}

design::MapMarker DriveMapView::carMarker() const {
    design::MapMarker marker;
    marker.id = QStringLiteral("replay-car");
    // Room for the shadow around the disc.
    marker.size = {kCarDot + 2 * kCarShadow, kCarDot + 2 * kCarShadow};
    marker.title = QStringLiteral("Car");
    marker.interactive = false;
    const QColor accent = design::MapColors::current().accent;
    marker.paint = [accent](QPainter& p, const QRectF& r) {
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = r.center();
        const qreal radius = kCarDot / 2;
        QRadialGradient shadow(c, radius + kCarShadow);
        shadow.setColorAt(radius / (radius + kCarShadow), design::pureBlack(int(255 * kCarShadowOpacity)));
        shadow.setColorAt(1, design::pureBlack(0));
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawEllipse(c, radius + kCarShadow, radius + kCarShadow);
        p.setBrush(accent);
        p.setPen(QPen(design::pureWhite(), kCarRing));
        p.drawEllipse(c, radius - kCarRing / 2, radius - kCarRing / 2);
        const QRectF glyph(c.x() - kCarGlyph / 2, c.y() - kCarGlyph / 2, kCarGlyph, kCarGlyph);
        design::Icons::paint(p, glyph, QStringLiteral("car.fill"), design::pureWhite());
    };
    return marker;
}

void DriveMapView::refresh() {
    const auto index = cursor_.current();
    const DrivePoint* point = index ? &route_.points[*index] : nullptr;
    design::MapOverlays overlays;
    overlays.polylines = design::consumptionPolylines(route_.runs, geo::RouteMetric::wh);
    const auto colors = design::MapColors::current();
    if (route_.start)
        overlays.markers.push_back(
            endDot(QStringLiteral("start"), *route_.start, colors.start, QStringLiteral("Start")));
    if (route_.end)
        overlays.markers.push_back(endDot(QStringLiteral("end"), *route_.end, colors.end, QStringLiteral("End")));
    if (point && point->Location && point->Location->latitude && point->Location->longitude) {
        auto car = carMarker();
        car.at = {*point->Location->latitude, *point->Location->longitude};
        overlays.markers.push_back(std::move(car));
    }
    map_->setOverlays(std::move(overlays));
    panel_->display(
        design::replayReadout(point, design::replayUnits(model_.summary() ? model_.summary()->settings : std::nullopt)),
        design::replayTimeText(point), cursor_.playing(), cursor_.index(), cursor_.scrubEnd());
}

}  // namespace qv::app::pages
