#include "app/mapview/MapView.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QRegion>
#include <QToolTip>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/design/Appearance.h"
#include "app/design/SpaceBackdrop.h"
#include "app/design/SystemPrefs.h"
#include "app/mapview/MapAnimatedLayer.h"
#include "app/mapview/MapPainter.h"
#include "app/mapview/TileStore.h"
#include "app/mapview/WheelLatch.h"
#include "core/geo/HitTest.h"
#include "core/geo/SteadyFit.h"

namespace qv::design {

namespace {

constexpr qreal kDragThreshold = 4;
constexpr qreal kMarkerSlop = 4;
constexpr double kWheelNotchZoom = 0.5;  // zoom levels per wheel notch
constexpr int kWheelSettleMs = 250;
constexpr qreal kKeyPan = 80;
constexpr qreal kZoomButtonSize = 28;
constexpr qreal kZoomButtonMargin = 8;

geo::Camera interpolate(const geo::Camera& a, const geo::Camera& b, double t) {
    geo::Camera c;
    double dx = std::fmod(b.center.x - a.center.x, geo::kWorldSize);
    if (dx > geo::kWorldSize / 2) dx -= geo::kWorldSize;
    if (dx < -geo::kWorldSize / 2) dx += geo::kWorldSize;
    c.center = {a.center.x + dx * t, a.center.y + (b.center.y - a.center.y) * t};
    c.scale = std::exp(std::log(a.scale) + (std::log(b.scale) - std::log(a.scale)) * t);
    return c;
}

}  // namespace

MapView::MapView(QWidget* parent) : QWidget(parent) {
    WheelLatch::instance();     // watching from now, so a page's scroll is known when it reaches this map
    design::coverSky(this, 0);  // the canvas and the tiles are opaque
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    routes_.setAheadReady([this] { update(); });
    wheelSettle_.setSingleShot(true);
    wheelSettle_.setInterval(kWheelSettleMs);
    connect(&wheelSettle_, &QTimer::timeout, this, [this] { emit cameraSettled(true); });
    followSettings();
    connect(&MapSettings::shared(), &MapSettings::styleChanged, this, [this] {
        if (followsSettings_) followSettings();
    });
    connect(&MapSettings::shared(), &MapSettings::tilesChanged, this, [this] {
        if (followsSettings_) followSettings();
    });
    connect(&design::AppearancePreference::instance(), &design::AppearancePreference::changed, this,
            qOverload<>(&QWidget::update));
}

MapView::~MapView() = default;

void MapView::setTileStore(std::shared_ptr<TileStore> tiles) {
    followsSettings_ = false;
    disconnect(tilesConnection_);
    tiles_ = std::move(tiles);
    if (tiles_) tilesConnection_ = connect(tiles_.get(), &TileStore::tileArrived, this, &MapView::tilesArrived);
    baseKey_.reset();
    update();
}

void MapView::followSettings() {
    setTileStore(TileStore::forBase(MapSettings::shared().base()));
    followsSettings_ = true;
}

void MapView::setDarkScheme(std::optional<bool> dark) {
    darkOverride_ = dark;
    update();
}

bool MapView::darkScheme() const { return darkOverride_.value_or(MapColors::currentlyDark()); }

geo::ViewSize MapView::viewSize() const { return {double(width()), double(height())}; }

geo::Viewport MapView::viewport() const { return {camera_, viewSize()}; }

void MapView::applyCamera(const geo::Camera& camera, bool byMember, bool settle) {
    const geo::Camera next = geo::constrained(camera, viewSize());
    const bool changed = !(next == camera_);
    camera_ = next;
    userMoved_ = byMember;
    if (changed) {
        update();
        emit cameraChanged();
    }
    if (settle) emit cameraSettled(byMember);
}

void MapView::setCamera(const geo::Camera& camera, int animationMs) {
    framing_ = nullptr;
    held_.reset();
    automatic_ = false;
    if (animation_) animation_->stop();
    if (animationMs <= 0 || !isVisible() || viewSize().isEmpty() || SystemPrefs::instance().reduceMotion()) {
        applyCamera(camera, false, true);
        return;
    }
    if (!animation_) animation_ = new QVariantAnimation(this);
    animation_->disconnect(this);
    const geo::Camera from = camera_;
    const geo::Camera to = geo::constrained(camera, viewSize());
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(animationMs);
    animation_->setEasingCurve(QEasingCurve::InOutQuad);
    // A frame of the glide that would move nothing by a whole device pixel
    // is left out: each one draws the map's base again.
    connect(animation_, &QVariantAnimation::valueChanged, this, [this, from, to](const QVariant& t) {
        const geo::Camera next = interpolate(from, to, t.toDouble());
        if (geo::pixelsApart(camera_, next, viewSize(), devicePixelRatioF()) < 1) return;
        applyCamera(next, false, false);
    });
    connect(animation_, &QVariantAnimation::finished, this, [this, to] { applyCamera(to, false, true); });
    animation_->start();
}

void MapView::setRegion(const geo::CoordinateRegion& region, int animationMs) {
    setCamera(geo::cameraForRegion(region, viewSize()), animationMs);
    framing_ = [region](const geo::ViewSize& size) { return geo::cameraForRegion(region, size); };
}

void MapView::fitCoordinates(const std::vector<geo::Coordinate>& coordinates, const geo::EdgeInsets& padding,
                             double minimumMeters, int animationMs) {
    const auto camera = geo::fitCoordinates(coordinates, viewSize(), padding, minimumMeters);
    if (!camera) return;
    setCamera(*camera, animationMs);
    framing_ = [coordinates, padding, minimumMeters](const geo::ViewSize& size) {
        return geo::fitCoordinates(coordinates, size, padding, minimumMeters).value_or(geo::Camera{});
    };
}

std::optional<geo::Camera> MapView::heldCamera() const {
    if (!held_ || userMoved_ || !(*held_ == camera_)) return std::nullopt;
    return held_;
}

void MapView::holdCoordinates(const std::vector<geo::Coordinate>& coordinates, const geo::EdgeInsets& padding,
                              double minimumMeters, int animationMs, bool afresh) {
    const std::optional<geo::Camera> held = afresh ? std::nullopt : heldCamera();
    const auto camera = geo::steadyFit(coordinates, viewSize(), padding, minimumMeters, held);
    if (!camera) return;
    if (!held || !(*camera == *held)) setCamera(*camera, animationMs);
    automatic_ = false;
    held_ = geo::constrained(*camera, viewSize());
    framing_ = [this, coordinates, padding, minimumMeters](const geo::ViewSize& size) {
        return geo::steadyFit(coordinates, size, padding, minimumMeters, heldCamera()).value_or(camera_);
    };
}

void MapView::setAutomaticCamera(const geo::EdgeInsets& padding, double minimumMeters, int animationMs) {
    automaticPadding_ = padding;
    automaticMinimum_ = minimumMeters;
    fitCoordinates(overlays_.coordinates(), padding, minimumMeters, animationMs);
    automatic_ = true;
    userMoved_ = false;
}

void MapView::reframe() {
    if (userMoved_) return;
    if (automatic_) {
        const auto camera =
            geo::fitCoordinates(overlays_.coordinates(), viewSize(), automaticPadding_, automaticMinimum_);
        if (camera) applyCamera(*camera, false, false);
    } else if (framing_) {
        applyCamera(framing_(viewSize()), false, false);
        if (held_) held_ = camera_;
    }
}

void MapView::memberMove(const geo::Camera& camera) {
    if (animation_) animation_->stop();
    framing_ = nullptr;
    held_.reset();
    automatic_ = false;
    applyCamera(camera, true, false);
}

void MapView::setInteractive(bool interactive) {
    interactive_ = interactive;
    setAttribute(Qt::WA_TransparentForMouseEvents, !interactive);
    setFocusPolicy(interactive ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(interactive ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void MapView::setShowsZoomButtons(bool shows) {
    zoomButtons_ = shows;
    update();
}

void MapView::setCornerRadius(qreal radius) {
    cornerRadius_ = radius;
    design::coverSky(this, radius);
    update();
}

void MapView::keepLines(std::vector<MapPolyline> polylines) {
    // Owners rebuild their lines on every change; equal ones keep their paths.
    if (polylines == overlays_.polylines) return;
    overlays_.polylines = std::move(polylines);
    routes_.linesChanged();
}

void MapView::setOverlays(MapOverlays overlays) {
    // Shared groups compare by identity: the same ones cost nothing.
    if (overlays.lineGroups != overlays_.lineGroups) {
        overlays_.lineGroups = std::move(overlays.lineGroups);
        routes_.linesChanged();
    }
    keepLines(std::move(overlays.polylines));
    overlays_.markers = std::move(overlays.markers);
    overlays_.position = std::move(overlays.position);
    hideStillPatches();
    if (automatic_) reframe();
    update();
    prepareLines();
}

void MapView::setPolylines(std::vector<MapPolyline> polylines) {
    keepLines(std::move(polylines));
    if (automatic_) reframe();
    update();
    prepareLines();
}

void MapView::setLinesOnWorker(bool onWorker) {
    routes_.setWorkerPositions(onWorker ? 0 : RouteLayer::kWorkerPositions);
    prepareLines();
}

void MapView::prepareLines() {
    // Hidden, the size is not the one it will be painted at.
    if (!isVisible()) return;
    routes_.prepare(viewport(), devicePixelRatioF(), overlays_.lineGroups, overlays_.polylines);
}

void MapView::setMarkers(std::vector<MapMarker> markers) {
    overlays_.markers = std::move(markers);
    if (automatic_) reframe();
    hideStillPatches();
    update();
}

void MapView::hideStillPatches() {
    const bool animating = std::any_of(overlays_.markers.begin(), overlays_.markers.end(),
                                       [](const MapMarker& marker) { return marker.animatedArea.has_value(); });
    if (!animating)
        for (MapAnimatedLayer* layer : animatedLayers_) layer->hide();
}

void MapView::repaintAnimatedAreas() {
    QRegion changed;
    std::size_t used = 0;
    for (const MapMarker& marker : overlays_.markers) {
        const QRect area = animatedArea(marker);
        if (area.isEmpty()) continue;
        // Near a rounded corner the page shows through: that area repaints
        // with the map, as a whole paint does.
        if (!opaqueAt(area)) {
            changed += area;
            continue;
        }
        if (used == animatedLayers_.size()) {
            animatedLayers_.push_back(
                new MapAnimatedLayer(this, [this](QPainter& painter, const QRect& at) { paintPatch(painter, at); }));
            // A patch is the map itself: every control made on the map before
            // it (buttons, legends, callouts) stays above it.
            animatedLayers_.back()->lower();
        }
        MapAnimatedLayer* layer = animatedLayers_[used++];
        if (layer->geometry() != area) layer->setGeometry(area);
        if (layer->isHidden())
            layer->show();
        else
            layer->update();
    }
    for (std::size_t i = used; i < animatedLayers_.size(); ++i) animatedLayers_[i]->hide();
    if (!changed.isEmpty()) update(changed);
}

bool MapView::opaqueAt(const QRect& area) const {
    if (!rect().contains(area)) return false;
    const int corner = int(std::ceil(cornerRadius_));
    if (corner <= 0) return true;
    const QSize square(corner, corner);
    for (const QRect& cornerSquare :
         {QRect(rect().topLeft(), square), QRect(QPoint(width() - corner, 0), square),
          QRect(QPoint(0, height() - corner), square), QRect(QPoint(width() - corner, height() - corner), square)})
        if (area.intersects(cornerSquare)) return false;
    return true;
}

QRect MapView::animatedArea(const MapMarker& marker) const {
    if (!marker.animatedArea || !geo::isValid(marker.at)) return {};
    const QRectF box = markerRect(viewport(), marker);
    // A pixel more on every side for the edge's antialiasing.
    return marker.animatedArea->translated(box.topLeft()).toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
}

void MapView::setPosition(std::optional<PositionDot> position) {
    overlays_.position = std::move(position);
    if (automatic_) reframe();
    update();
}

std::optional<QString> MapView::markerAt(const QPointF& point) const {
    const geo::Viewport view = viewport();
    std::vector<geo::MarkerBox> boxes;
    boxes.reserve(overlays_.markers.size());
    for (std::size_t i = 0; i < overlays_.markers.size(); ++i) {
        const MapMarker& m = overlays_.markers[i];
        if (!geo::isValid(m.at)) continue;
        // Ids are the marker's index: a marker's own id may repeat.
        boxes.push_back({std::to_string(i),
                         view.toView(m.at),
                         m.size.width(),
                         m.size.height(),
                         {m.anchor.x(), m.anchor.y()},
                         m.interactive});
    }
    const auto hit = geo::hitMarker(boxes, {point.x(), point.y()}, kMarkerSlop);
    if (!hit) return std::nullopt;
    return overlays_.markers[std::stoul(*hit)].id;
}

int MapView::loadedCount() const {
    if (!tiles_) return 0;
    int count = 0;
    for (const geo::TileKey& key : needed_) count += tiles_->tile(key) != nullptr;
    return count + (tiles_->settled(needed_) ? 1 << 20 : 0);
}

void MapView::tilesArrived() {
    // Only a tile this view is waiting for invalidates its layer.
    if (baseKey_ && baseKey_->loadedTiles != loadedCount()) update();
}

QString MapView::attributionText() const { return tiles_ ? tiles_->attribution() : QString(); }

QRectF MapView::attributionRect() const { return attributionChip(viewport().size(), font(), attributionText()); }

void MapView::renderBase() {
    const qreal dpr = devicePixelRatioF();
    const bool dark = darkScheme();
    const BaseKey key{camera_, size(), dpr, tiles_.get(), -1, dark, int(design::currentAppearance())};
    if (baseKey_) {
        BaseKey current = *baseKey_;
        current.loadedTiles = -1;
        if (current == key && baseKey_->loadedTiles == loadedCount()) return;
    }
    ++baseRenders_;
    if (base_.size() != size() * dpr) base_ = QPixmap(size() * dpr);
    base_.setDevicePixelRatio(dpr);
    QPainter painter(&base_);
    MapPaintContext ctx{painter, viewport(), MapColors::forScheme(dark), dpr};
    paintCanvas(ctx);
    if (tiles_) {
        needed_ = paintTiles(ctx, *tiles_, dark && MapSettings::shared().base() == MapBase::Standard);
        tiles_->want(needed_);
    } else {
        needed_.clear();
    }
    baseKey_ = key;
    baseKey_->loadedTiles = loadedCount();
}

QRectF MapView::zoomButtonRect(int index) const {
    return {width() - kZoomButtonMargin - kZoomButtonSize, kZoomButtonMargin + index * kZoomButtonSize, kZoomButtonSize,
            kZoomButtonSize};
}

void MapView::paintEvent(QPaintEvent* event) {
    if (width() <= 0 || height() <= 0) return;
    renderBase();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    if (cornerRadius_ > 0) {
        shape.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
        // Drawn as a brush so that the rounded edge is smooth.
        QBrush brush(base_);
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        painter.drawPath(shape);
        painter.setClipPath(shape);
    } else {
        painter.drawPixmap(0, 0, base_);
    }
    paintContent(painter, QRectF(event->rect()));
}

// Inside the rounded box, where the base covers all.
void MapView::paintPatch(QPainter& painter, const QRect& area) {
    renderBase();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area);
    painter.drawPixmap(0, 0, base_);
    paintContent(painter, QRectF(area));
}

void MapView::paintContent(QPainter& painter, const QRectF& exposed) {
    const MapColors colors = MapColors::forScheme(darkScheme());
    MapPaintContext ctx{painter, viewport(), colors, devicePixelRatioF(), exposed};
    routes_.paint(ctx, overlays_.lineGroups, overlays_.polylines);
    paintMarkers(ctx, overlays_.markers);
    if (overlays_.position) paintPositionDot(ctx, *overlays_.position);
    paintAttribution(ctx, attributionText());
    const QRectF both = zoomButtonRect(0).united(zoomButtonRect(1));
    if (zoomButtons_ && interactive_ && both.adjusted(-1, -1, 1, 1).intersects(exposed)) {
        painter.setPen(QPen(colors.chipBorder, 1));
        painter.setBrush(colors.chipFill);
        painter.drawRoundedRect(both, 6, 6);
        painter.drawLine(QPointF(both.left() + 5, both.center().y()), QPointF(both.right() - 5, both.center().y()));
        painter.setPen(QPen(colors.chipInk, 1.6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 2; ++i) {
            const QPointF c = zoomButtonRect(i).center();
            painter.drawLine(c - QPointF(6, 0), c + QPointF(6, 0));
            if (i == 0) painter.drawLine(c - QPointF(0, 6), c + QPointF(0, 6));
        }
    }
}

void MapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (framing_ || automatic_)
        reframe();
    else
        camera_ = geo::constrained(camera_, viewSize());
    prepareLines();
}

void MapView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    prepareLines();
}

void MapView::zoomAbout(double factor, const QPointF& anchor) {
    memberMove(geo::zoomed(camera_, viewSize(), factor, {anchor.x(), anchor.y()}));
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    if (zoomButtons_) {
        for (int i = 0; i < 2; ++i) {
            if (zoomButtonRect(i).contains(event->position())) {
                zoomAbout(i == 0 ? 2.0 : 0.5, rect().center());
                emit cameraSettled(true);
                return;
            }
        }
    }
    pressAt_ = event->position();
    lastDrag_ = event->position();
    dragging_ = false;
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    if (!pressAt_) {
        setCursor(markerAt(event->position()) ? Qt::PointingHandCursor : Qt::OpenHandCursor);
        return;
    }
    if (!dragging_ && QLineF(*pressAt_, event->position()).length() < kDragThreshold) return;
    if (!dragging_) setCursor(Qt::ClosedHandCursor);
    dragging_ = true;
    const QPointF delta = event->position() - lastDrag_;
    lastDrag_ = event->position();
    memberMove(geo::panned(camera_, delta.x(), delta.y()));
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressAt_) return QWidget::mouseReleaseEvent(event);
    const bool dragged = dragging_;
    pressAt_.reset();
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
    if (dragged) {
        emit cameraSettled(true);
        return;
    }
    if (const auto id = markerAt(event->position())) {
        emit markerClicked(*id);
        return;
    }
    emit mapClicked(viewport().coordinateAt({event->position().x(), event->position().y()}), event->position());
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || markerAt(event->position())) return;
    zoomAbout(2.0, event->position());
    emit cameraSettled(true);
}

void MapView::wheelEvent(QWheelEvent* event) {
    if (WheelLatch::instance().scrollingElsewhere(this)) {
        WheelLatch::instance().passOn(parentWidget());
        event->ignore();
        return;
    }
    const QPoint pixels = event->pixelDelta();
    const double notches = pixels.isNull() ? event->angleDelta().y() / 120.0 : pixels.y() / 50.0;
    if (notches == 0) return;
    zoomAbout(std::pow(2.0, notches * kWheelNotchZoom), event->position());
    wheelSettle_.start();
    event->accept();
}

void MapView::keyPressEvent(QKeyEvent* event) {
    geo::Camera next = camera_;
    switch (event->key()) {
        case Qt::Key_Left:
            next = geo::panned(camera_, kKeyPan, 0);
            break;
        case Qt::Key_Right:
            next = geo::panned(camera_, -kKeyPan, 0);
            break;
        case Qt::Key_Up:
            next = geo::panned(camera_, 0, kKeyPan);
            break;
        case Qt::Key_Down:
            next = geo::panned(camera_, 0, -kKeyPan);
            break;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            next = geo::zoomed(camera_, viewSize(), 2.0, {width() / 2.0, height() / 2.0});
            break;
        case Qt::Key_Minus:
            next = geo::zoomed(camera_, viewSize(), 0.5, {width() / 2.0, height() / 2.0});
            break;
        default:
            return QWidget::keyPressEvent(event);
    }
    memberMove(next);
    emit cameraSettled(true);
}

bool MapView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        QString title;
        if (const auto id = markerAt(help->pos())) {
            for (const MapMarker& m : overlays_.markers)
                if (m.id == *id) title = m.title;
        }
        if (title.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), title, this);
        return true;
    }
    return QWidget::event(event);
}

}  // namespace qv::design
