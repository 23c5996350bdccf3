#include "app/mapview/LiveDriveMap.h"

#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QStackedLayout>
#include <cmath>

#include "app/design/Environment.h"
#include "app/design/Fonts.h"
#include "app/design/Icons.h"
#include "app/design/MapColors.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/design/TextStyles.h"
#include "app/design/TypeRoles.h"
#include "app/mapview/ConsumptionColours.h"
#include "app/mapview/MapStyleToggle.h"
#include "app/mapview/MapView.h"
#include "app/mapview/RouteColoring.h"

namespace qv::design {

namespace {

constexpr int kInset = 8;

// The car's halo at one frame of its pulse, drawn once and then copied: an
// antialiased disc filled afresh on each frame cost most of the frame.
QPixmap haloPicture(const CarRing& frame, const QColor& colour, qreal ratio) {
    const QString key = QStringLiteral("qv.carHalo:%1:%2:%3:%4")
                            .arg(frame.scale)
                            .arg(frame.opacity)
                            .arg(colour.rgba(), 0, 16)
                            .arg(ratio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;
    const qreal radius = kCarRingSize / 2 * frame.scale;
    const int side = static_cast<int>(std::ceil((radius + 1) * 2 * ratio));
    picture = QPixmap(side, side);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = colour;
    fill.setAlphaF(frame.opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QPointF(side / 2.0 / ratio, side / 2.0 / ratio), radius, radius);
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}
constexpr int kFollowPaddingX = 10;
constexpr int kFollowPaddingY = 5;
constexpr int kLiveDriveMapFitAnimationMs = 900;
constexpr qreal kStartSize = 10;
constexpr qreal kDestinationSize = 12;
constexpr qreal kCarSize = 13;
// The symbol's square: a 9-point glyph stands about 7 high inside the dot's
// 8-point middle.
constexpr int kHeadingSize = 7;
const QString kHeadingSymbol = QStringLiteral("location.north.fill");
// The control over the map's top left corner: a white capsule with ink text.
class FollowButton : public QPushButton {
public:
    explicit FollowButton(QWidget* parent) : QPushButton(parent) {
        setCursor(Qt::PointingHandCursor);
        restyleOnAppearanceChange(this, [this] {
            setFont(themedFont(FontDesign::Default, type::kFootnote, QFont::DemiBold));
            updateGeometry();
        });
    }
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 2 * kFollowPaddingX, metrics.height() + 2 * kFollowPaddingY};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto colours = MapColors::current();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.chipFill);
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.setPen(colours.chipInk);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// The canvas with "Waiting for a position…" until the car reports where it
// is: painted in the map's colours of the moment, and never an opaque widget,
// so that what lies beneath is painted first.
class WaitingCanvas : public QWidget {
public:
    explicit WaitingCanvas(QWidget* parent) : QWidget(parent) {
        setAccessibleName(QStringLiteral("Waiting for a position"));
        repaintOnAppearanceChange(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const MapColors colours = MapColors::current();
        painter.fillRect(rect(), colours.canvas);
        painter.setFont(themedFont(FontDesign::Default, type::kCallout, QFont::Normal));
        painter.setPen(colours.faintText);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Waiting for a position\u2026"));
    }
};

}  // namespace

LiveDriveMap::LiveDriveMap(int height, bool offersFollow, QWidget* parent, MapViewFactory factory)
    : QWidget(parent), offersFollow_(offersFollow) {
    setFixedHeight(height);
    stack_ = new QStackedLayout(this);
    stack_->setStackingMode(QStackedLayout::StackOne);
    placeholder_ = new WaitingCanvas(this);
    placeholder_->setObjectName(QStringLiteral("qv.liveMap.waiting"));
    stack_->addWidget(placeholder_);

    map_ = factory ? factory() : new MapView;
    map_->setParent(this);
    // Its first layer is a large image: made on a worker, not while the
    // page around the map is first shown.
    map_->setLinesOnWorker(true);
    stack_->addWidget(map_);
    auto* toggle = new MapStyleToggle(map_);
    toggle->adjustSize();
    styleToggle_ = toggle;
    legend_ = new RouteLegend(geo::RouteMetric::wh, false, false, map_);
    legend_->setAttribute(Qt::WA_TransparentForMouseEvents);
    follow_ = new FollowButton(map_);
    connect(follow_, &QAbstractButton::clicked, this, &LiveDriveMap::pressFollow);
    connect(map_, &MapView::cameraSettled, this, [this](bool byMember) {
        latch_.cameraSettled(byMember);
        syncFollow();
    });
    follow_->move(kInset, kInset);
    syncFollow();
    stack_->setCurrentWidget(placeholder_);

    // One pulse over and over, as the "Driving now" badge breathes: the ring
    // runs while the map's motion gate allows, for a hold after the car last
    // moved or the map came on screen, and otherwise rests.
    pulse_.curve().setStartValue(0.0);
    pulse_.curve().setEndValue(1.0);
    pulse_.curve().setDuration(kCarPulseMs);
    pulse_.setVisibleStep(1.0 / kCarRingSteps);
    connect(&pulse_, &PulseLoop::valueChanged, this, [this](double value) {
        // On its steps, so that each frame's picture is one made before.
        *ring_ = carRingAt(std::round(value * kCarRingSteps) / kCarRingSteps);
        // The ring's marker animates: the map repaints an opaque patch over it alone.
        map_->repaintAnimatedAreas();
    });
    motion_ = new AmbientHold(map_, this);
    connect(motion_, &AmbientHold::runningChanged, this, &LiveDriveMap::setPulsing);
    setPulsing(motion_->running());
}

void LiveDriveMap::setPulsing(bool live) {
    if (live && data_.car) {
        if (!pulsing()) pulse_.start();
        return;
    }
    pulse_.stop();
    *ring_ = CarRing{};
    map_->update(carRingArea());
}

void LiveDriveMap::holdPulse(double progress) {
    pulse_.stop();
    *ring_ = carRingAt(progress);
    map_->update(carRingArea());
}

QRect LiveDriveMap::carRingArea() const {
    if (!data_.car) return {};
    const geo::ViewPoint at = map_->viewport().toView(*data_.car);
    return carRingRect({at.x, at.y});
}

LiveFrameInput LiveDriveMap::frameInput() const {
    return {trailCoordinates(data_.trail), data_.car, data_.destination, offersFollow_, following_};
}

MapOverlays LiveDriveMap::overlaysFor(const LiveDriveMapData& data, bool dark, std::shared_ptr<const CarRing> ring) {
    MapOverlays overlays;
    const auto colours = MapColors::forScheme(dark);
    // The consumption path: one segment per pair of usable points, coloured by
    // the later point's consumption; a break starts a new line.
    MapPolyline line;
    line.id = QStringLiteral("trail");
    line.colors.clear();
    line.casing = colours.ring;
    const auto flush = [&] {
        if (line.points.size() >= 2) overlays.polylines.push_back(line);
        line.points.clear();
        line.colors.clear();
    };
    for (const TrailPoint& point : data.trail) {
        const auto usable = trailCoordinates({point});
        if (usable.empty()) continue;
        if (point.breakBefore.value_or(false)) flush();
        if (!line.points.empty()) line.colors.push_back(consumptionColour(point.whPerKm));
        line.points.push_back(usable.front());
    }
    flush();
    const auto trail = trailCoordinates(data.trail);
    if (trail.size() >= 2) {
        MapMarker start;
        start.id = QStringLiteral("start");
        start.title = QStringLiteral("Drive start");
        start.at = trail.front();
        start.size = {kStartSize, kStartSize};
        start.fill = colours.start;
        start.ringWidth = 2;
        overlays.markers.push_back(start);
    }
    if (data.destination) {
        MapMarker destination;
        destination.id = QStringLiteral("destination");
        destination.title = QStringLiteral("Destination");
        destination.at = *data.destination;
        destination.size = {kDestinationSize, kDestinationSize};
        destination.fill = colours.end;
        overlays.markers.push_back(destination);
    }
    if (data.car) {
        // The ring under the dot, then the dot, then the heading over it.
        MapMarker halo;
        halo.id = QStringLiteral("carRing");
        halo.at = *data.car;
        halo.size = {kCarRingSize * kCarRingMaxScale, kCarRingSize * kCarRingMaxScale};
        halo.interactive = false;
        halo.animatedArea = QRectF(QPointF(0, 0), halo.size);
        const QColor blue = MapColors::liveCar();
        halo.paint = [ring, blue](QPainter& painter, const QRectF& box) {
            const CarRing frame = ring ? *ring : CarRing{};
            const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
            const QPixmap picture = haloPicture(frame, blue, ratio);
            const QSizeF side = QSizeF(picture.size()) / ratio;
            painter.drawPixmap(box.center() - QPointF(side.width() / 2, side.height() / 2), picture);
        };
        overlays.markers.push_back(halo);
        MapMarker car;
        car.id = QStringLiteral("car");
        car.title = QStringLiteral("Car");
        car.at = *data.car;
        car.size = {kCarSize, kCarSize};
        car.fill = MapColors::liveCar();
        overlays.markers.push_back(car);
        if (data.heading && std::isfinite(*data.heading)) {
            MapMarker heading;
            heading.id = QStringLiteral("heading");
            heading.at = *data.car;
            heading.size = {kHeadingSize, kHeadingSize};
            heading.interactive = false;
            heading.paint = [degrees = *data.heading](QPainter& painter, const QRectF& box) {
                painter.translate(box.center());
                painter.rotate(degrees);
                const QRectF glyph(-kHeadingSize / 2.0, -kHeadingSize / 2.0, kHeadingSize, kHeadingSize);
                painter.drawPixmap(glyph.topLeft(), Icons::pixmap(kHeadingSymbol, kHeadingSize, pureWhite(),
                                                                  painter.device()->devicePixelRatioF()));
            };
            overlays.markers.push_back(heading);
        }
    }
    return overlays;
}

void LiveDriveMap::setData(const LiveDriveMapData& data) {
    // Readings arrive far more often than the car moves: the same picture is not drawn again.
    if (shownOnce_ && data == data_ && shownDark_ == map_->darkScheme()) return;
    shownOnce_ = true;
    shownDark_ = map_->darkScheme();
    const bool framesChanged = framePoints(frameInput()) !=
                               framePoints({trailCoordinates(data.trail), data.car, data.destination, false, false});
    const bool wasEmpty = placeholderShown();
    if (data.km != data_.km) {
        legend_->setMetric(geo::RouteMetric::wh, data.km, false);
        placeLegend();
    }
    data_ = data;
    const bool empty = framePoints(frameInput()).empty();
    stack_->setCurrentWidget(empty ? static_cast<QWidget*>(placeholder_) : map_);
    map_->setOverlays(overlaysFor(data_, map_->darkScheme(), ring_));
    motion_->renew();  // something new to show
    setPulsing(motion_->running());
    if (!empty && (framesChanged || wasEmpty) && latch_.shouldFit()) fit();
}

void LiveDriveMap::fit() {
    const auto region = liveCameraRegion(frameInput());
    if (!region) return;
    map_->setRegion(*region, SystemPrefs::instance().reduceMotion() ? 0 : kLiveDriveMapFitAnimationMs);
}

void LiveDriveMap::pressFollow() {
    if (offersFollow_) following_ = !following_;
    latch_.release();
    fit();
    syncFollow();
}

void LiveDriveMap::syncFollow() {
    const bool shown = offersFollow_ || latch_.userFramed();
    follow_->setVisible(shown);
    follow_->setText(offersFollow_ && following_ ? QStringLiteral("Follow car") : QStringLiteral("Whole drive"));
    follow_->adjustSize();
}

void LiveDriveMap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The style switch keeps to the top right corner whatever the width.
    styleToggle_->move(width() - styleToggle_->width() - kInset, kInset);
    placeLegend();
}

void LiveDriveMap::placeLegend() { legend_->setGeometry(liveLegendRect(size(), legend_->sizeHint())); }

QString LiveDriveMap::followText() const { return follow_->isHidden() ? QString() : follow_->text(); }

bool LiveDriveMap::placeholderShown() const { return stack_->currentWidget() == placeholder_; }

}  // namespace qv::design
