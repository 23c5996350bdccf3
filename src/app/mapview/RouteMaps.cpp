#include "app/mapview/RouteMaps.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/design/MapColors.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"
#include "app/mapview/MapLinkButton.h"
#include "app/mapview/MapSlot.h"
#include "app/mapview/MapStyleToggle.h"
#include "app/mapview/MapView.h"
#include "core/geo/MapFraming.h"
#include "core/geo/MapLinks.h"

namespace qv::design {

namespace {
constexpr int kRowSpacing = 8;
constexpr qreal kPlaceMarkerSize = 22;
constexpr qreal kEndMarkerSize = 11;
constexpr qreal kRouteWidth = 4;
constexpr qreal kCasingWidth = 6.5;
constexpr int kLinkFontPixels = design::type::kMapLabelPixels;
const geo::EdgeInsets kRoutePadding{28, 28, 28, 28};
constexpr double kRouteMinimumMeters = 400;

bool looksDark(const QWidget*) { return MapColors::currentlyDark(); }

// A lightning bolt in the marker's circle: the place is a charging site.
void paintBolt(QPainter& p, const QRectF& r) {
    const qreal s = r.width() * 0.42;
    const QPointF c = r.center();
    QPainterPath bolt;
    bolt.moveTo(c + QPointF(0.15 * s, -0.55 * s));
    bolt.lineTo(c + QPointF(-0.35 * s, 0.1 * s));
    bolt.lineTo(c + QPointF(-0.02 * s, 0.1 * s));
    bolt.lineTo(c + QPointF(-0.15 * s, 0.55 * s));
    bolt.lineTo(c + QPointF(0.35 * s, -0.1 * s));
    bolt.lineTo(c + QPointF(0.02 * s, -0.1 * s));
    bolt.closeSubpath();
    p.fillPath(bolt, design::pureWhite());
}
}  // namespace

MapViewFactory defaultMapViewFactory() {
    return [] { return new MapView(); };
}

// ---- PlaceMap -------------------------------------------------------------

MapMarker PlaceMap::placeMarker(const geo::Coordinate& place, const QString& title, bool dark) {
    MapMarker marker;
    marker.id = QStringLiteral("place");
    marker.at = place;
    marker.size = {kPlaceMarkerSize, kPlaceMarkerSize};
    marker.fill = MapColors::forScheme(dark).accent;
    marker.title = title;
    marker.shadowRadius = 3;
    marker.paint = [](QPainter& p, const QRectF& r) {
        const QColor fill = MapColors::current().accent;  // resolved when drawn: follows the appearance
        const qreal radius = r.width() / 2;
        QRadialGradient shadow(r.center(), radius + 3);
        shadow.setColorAt(radius / (radius + 3), design::pureBlack(84));
        shadow.setColorAt(1, design::pureBlack(0));
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawEllipse(r.center(), radius + 3, radius + 3);
        p.setBrush(fill);
        p.drawEllipse(r.center(), radius, radius);
        p.setPen(QPen(design::pureWhite(), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(r.center(), radius - 1.25, radius - 1.25);
        paintBolt(p, r);
    };
    return marker;
}

PlaceMap::PlaceMap(const geo::Coordinate& place, const QString& title, int height, QWidget* parent,
                   MapViewFactory factory)
    : QWidget(parent), place_(place), title_(title) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kRowSpacing);
    const bool dark = looksDark(this);
    slot_ = new MapSlot(height, 0, [factory, place, title, dark] {
        MapView* view = factory();
        view->setMarkers({placeMarker(place, title, dark)});
        view->setRegion({place, {kSpan, kSpan}});
        return view;
    });
    layout->addWidget(slot_);

    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new MapStyleToggle(this));
    row->addStretch(1);
    if (const auto url = placeUrl()) {
        auto* link = new QLabel(this);
        link->setTextFormat(Qt::PlainText);
        link->setText(QStringLiteral("Open in Maps ↗"));
        link->setObjectName(QStringLiteral("openInMaps"));
        link->setCursor(Qt::PointingHandCursor);
        QFont font = link->font();
        font.setPixelSize(kLinkFontPixels);
        font.setWeight(QFont::DemiBold);
        link->setFont(font);
        QPalette pal = link->palette();
        pal.setColor(QPalette::WindowText, MapColors::forScheme(dark).accent);
        link->setPalette(pal);
        link->setToolTip(url->toString());
        // A plain label: the click is ours, so the title never reaches a markup parser.
        link->installEventFilter(this);
        link->setProperty("url", *url);
        row->addWidget(link);
    }
    layout->addLayout(row);
}

bool PlaceMap::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("openInMaps")) {
        MapLinkButton::open(watched->property("url").toUrl());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

MapView* PlaceMap::mapView() const { return qobject_cast<MapView*>(slot_->map()); }

std::optional<QUrl> PlaceMap::placeUrl() const {
    const auto text = geo::placeLink(place_, title_.toStdString());
    if (!text) return std::nullopt;
    QUrl url(QString::fromStdString(*text), QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    return url;
}

// ---- RouteMap -------------------------------------------------------------

MapOverlays RouteMap::overlaysFor(const std::vector<geo::Coordinate>& route, const std::vector<MapPolyline>& runs,
                                  std::optional<geo::Coordinate> start, std::optional<geo::Coordinate> end, bool dark) {
    const MapColors colors = MapColors::forScheme(dark);
    MapOverlays overlays;
    if (!runs.empty()) {
        overlays.polylines = runs;
    } else if (route.size() >= 2) {
        MapPolyline line;
        line.id = QStringLiteral("route");
        line.points = route;
        line.colors = {colors.accent};
        line.widths = {kRouteWidth};
        line.casing = colors.ring;
        line.casingWidth = kCasingWidth;
        overlays.polylines.push_back(std::move(line));
    }
    const geo::RouteEnds ends = geo::routeEnds(route, start, end);
    auto dot = [](const QString& id, const geo::Coordinate& at, const QColor& fill) {
        MapMarker marker;
        marker.id = id;
        marker.title = id;
        marker.at = at;
        marker.size = {kEndMarkerSize, kEndMarkerSize};
        marker.fill = fill;
        return marker;
    };
    if (ends.start) overlays.markers.push_back(dot(QStringLiteral("Start"), *ends.start, colors.start));
    if (ends.end) overlays.markers.push_back(dot(QStringLiteral("End"), *ends.end, colors.end));
    return overlays;
}

RouteMap::RouteMap(std::vector<geo::Coordinate> route, std::vector<MapPolyline> runs,
                   std::optional<geo::Coordinate> start, std::optional<geo::Coordinate> end, int height, bool ready,
                   QWidget* parent, MapViewFactory factory)
    : QWidget(parent) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(kRowSpacing);
    const bool dark = looksDark(this);
    slot_ = new MapSlot(height, 0, [=] {
        MapView* view = factory();
        view->setShowsZoomButtons(true);
        view->setOverlays(overlaysFor(route, runs, start, end, dark));
        const geo::RouteCameraStart camera = geo::routeCameraStart(route, start);
        if (camera.region)
            view->setRegion(*camera.region);
        else
            view->setAutomaticCamera(kRoutePadding, kRouteMinimumMeters);
        return view;
    });
    slot_->setReady(ready);
    layout_->addWidget(slot_);
    layout_->addWidget(new MapStyleToggle(this), 0, Qt::AlignLeft);
}

void RouteMap::setReady(bool ready) { slot_->setReady(ready); }

void RouteMap::setLegend(QWidget* legend) {
    if (legend_) legend_->deleteLater();
    legend_ = legend;
    if (legend_) layout_->insertWidget(1, legend_);
}

MapView* RouteMap::mapView() const { return qobject_cast<MapView*>(slot_->map()); }

}  // namespace qv::design
