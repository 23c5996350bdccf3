// Samples of the map kit: a route coloured by a metric over the fixture
// tiles and over the plain canvas, a place, a still picture, the style
// switch and the map links.
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "Gallery.h"
#include "app/mapview/MapLinkButton.h"
#include "app/mapview/MapPicture.h"
#include "app/mapview/MapStyleToggle.h"
#include "app/mapview/MapView.h"
#include "app/mapview/RouteMaps.h"
#include "app/mapview/TileStore.h"

namespace {
using namespace qv::design;
namespace geo = qv::geo;

// The made-up town the test tiles show; the gallery is run from the build
// tree, so the tiles are found next to this source.
QString fixtureTiles() {
    return QFileInfo(QStringLiteral(__FILE__)).dir().absoluteFilePath(QStringLiteral("../../tests/fixtures/tiles"));
}

std::shared_ptr<TileStore> fixtureStore() {
    return std::make_shared<TileStore>(new DirectoryTileSource(fixtureTiles()),
                                       QStringLiteral("Sample tiles · © OpenStreetMap contributors"));
}

// A drive across town, from the south-west to the north-east.
std::vector<geo::Coordinate> sampleRoute() {
    std::vector<geo::Coordinate> route;
    for (int i = 0; i <= 48; ++i) {
        const double t = i / 48.0;
        route.push_back({48.1295 + 0.019 * t + 0.0025 * std::sin(7 * t), 11.552 + 0.036 * t + 0.004 * std::sin(5 * t)});
    }
    return route;
}

// Consumption bands: regeneration, low, moderate, high, very high.
QColor bandColor(double whPerKm) {
    if (whPerKm < 0) return QColor("#2a78d6");
    if (whPerKm < 150) return QColor("#0ca30c");
    if (whPerKm < 220) return QColor("#fab219");
    if (whPerKm < 300) return QColor("#ec835a");
    return QColor("#d03b3b");
}

MapPolyline coloredRoute(const std::vector<geo::Coordinate>& route) {
    MapPolyline line;
    line.id = QStringLiteral("route");
    line.points = route;
    line.colors.clear();
    line.widths = {4.0};
    for (std::size_t i = 0; i + 1 < route.size(); ++i) {
        const double whPerKm = 160 + 170 * std::sin(i * 0.33) + 40 * std::cos(i * 1.1);
        line.colors.push_back(bandColor(whPerKm));
    }
    line.casing = Qt::white;
    return line;
}

MapView* routeView(std::shared_ptr<TileStore> tiles) {
    auto* view = new MapView();
    view->setTileStore(std::move(tiles));
    view->setCornerRadius(11);
    view->setShowsZoomButtons(true);
    const auto route = sampleRoute();
    MapOverlays overlays =
        RouteMap::overlaysFor(route, {coloredRoute(route)}, std::nullopt, std::nullopt, MapColors::currentlyDark());
    overlays.position = PositionDot{route[34], 45.0};
    view->setOverlays(overlays);
    view->setAutomaticCamera({24, 24, 24, 24}, 400);
    return view;
}

GALLERY_PAGE(
    "map-route-tiles", [] { return routeView(fixtureStore()); }, QSize(380, 240));
GALLERY_PAGE(
    "map-route-canvas", [] { return routeView(nullptr); }, QSize(380, 240));

GALLERY_PAGE(
    "map-place",
    [] {
        auto* box = new QWidget();
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        auto* view = new MapView();
        view->setTileStore(fixtureStore());
        view->setCornerRadius(11);
        view->setFixedHeight(170);
        const geo::Coordinate place{48.1405, 11.5745};
        view->setMarkers({PlaceMap::placeMarker(place, QStringLiteral("Supercharger"), MapColors::currentlyDark())});
        view->setRegion({place, {PlaceMap::kSpan, PlaceMap::kSpan}});
        layout->addWidget(view);
        MapSettings::shared().setTileTemplate(MapBase::Satellite,
                                              QStringLiteral("https://imagery.example/{z}/{x}/{y}.jpg"));
        auto* row = new QHBoxLayout();
        row->addWidget(new MapStyleToggle());
        row->addStretch(1);
        layout->addLayout(row);
        return box;
    },
    QSize(340, 210));

GALLERY_PAGE(
    "map-picture",
    [] {
        auto* picture = new MapPicture({48.1385, 11.5705}, {0.01, 0.01});
        picture->setTileStore(fixtureStore());
        return picture;
    },
    QSize(320, 170));

GALLERY_PAGE(
    "map-links",
    [] {
        const geo::Coordinate place{52.52, 13.405};
        return new MapLinksRow({new MapLinkButton(place, QStringLiteral("Navigate"), MapLinkButton::Kind::Nav),
                                new MapLinkButton(place, QStringLiteral("Show on map"), MapLinkButton::Kind::Pin)},
                               QStringLiteral("52.52000, 13.40500"));
    },
    QSize(420, 44));

}  // namespace
