#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>

#include "MapTestSupport.h"
#include "app/mapview/MapLinkButton.h"
#include "app/mapview/MapSettings.h"
#include "app/mapview/MapStyleToggle.h"
#include "app/mapview/MapView.h"
#include "app/mapview/RouteMaps.h"
#include "app/mapview/TileStore.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "support/TestHome.h"

using namespace qv::design;
namespace geo = qv::geo;

namespace {
struct Home {
    qv::test::TestHome home;
    // Tests never reach a real tile server.
    Home() { qv::prefs::set(qv::prefs::mapTileTemplate, std::string()); }
};
}  // namespace

TEST(MapSettings, TemplatesStyleAndSatellite) {
    qv::test::TestHome home;
    MapSettings& settings = MapSettings::shared();
    // Nothing stored: the standard OpenStreetMap tiles with their attribution, no imagery.
    ASSERT_TRUE(settings.tileTemplate(MapBase::Standard));
    EXPECT_EQ(settings.tileTemplate(MapBase::Standard)->text(), geo::kStandardTileTemplate);
    EXPECT_EQ(settings.attribution(MapBase::Standard), QStringLiteral("© OpenStreetMap contributors"));
    EXPECT_FALSE(settings.offersSatellite());

    // A stored "satellite" without imagery draws the standard map.
    settings.setStyle("satellite");
    EXPECT_EQ(settings.style(), "satellite");
    EXPECT_EQ(settings.base(), MapBase::Standard);
    EXPECT_EQ(settings.setTileTemplate(MapBase::Satellite, "https://img.example/{z}/{y}/{x}.jpg"), QString());
    EXPECT_TRUE(settings.offersSatellite());
    EXPECT_EQ(settings.base(), MapBase::Satellite);
    EXPECT_EQ(settings.attribution(MapBase::Satellite), QString());  // unknown server: only what is configured

    // Refused templates are not stored; an empty one turns tiles off.
    EXPECT_FALSE(settings.setTileTemplate(MapBase::Standard, "http://tiles.example/{z}/{x}/{y}.png").isEmpty());
    EXPECT_TRUE(settings.tileTemplate(MapBase::Standard));
    EXPECT_TRUE(settings.setTileTemplate(MapBase::Standard, "").isEmpty());
    EXPECT_FALSE(settings.tileTemplate(MapBase::Standard));
    EXPECT_EQ(TileStore::forBase(MapBase::Standard), nullptr);

    // A stored value the client does not know reads as the standard map; so does a broken template.
    qv::prefs::set(qv::prefs::mapStyle, "terrain");
    EXPECT_EQ(settings.style(), "map");
    qv::prefs::set(qv::prefs::mapImageryTemplate, "ftp://x/{z}/{x}/{y}");
    EXPECT_FALSE(settings.offersSatellite());
}

TEST(MapStyleToggle, ShownOnlyWithImageryAndWritesTheStyle) {
    Home home;
    QWidget page;
    auto* toggle = new MapStyleToggle(&page);
    page.show();
    EXPECT_FALSE(toggle->isVisible());
    MapSettings::shared().setTileTemplate(MapBase::Satellite, "https://img.example/{z}/{y}/{x}.jpg");
    EXPECT_TRUE(toggle->isVisible());
    toggle->resize(toggle->sizeHint());
    const QPointF satellite(toggle->width() - 10, toggle->height() / 2.0);
    QMouseEvent release(QEvent::MouseButtonRelease, satellite, toggle->mapToGlobal(satellite), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(toggle, &release);
    EXPECT_EQ(qv::prefs::get(qv::prefs::mapStyle), std::optional<std::string>("satellite"));
    MapSettings::shared().setStyle("map");
}

TEST(MapLinks, ButtonsOpenTheirAddressInTheBrowser) {
    QList<QUrl> opened;
    MapLinkButton::setOpenerForTesting([&](const QUrl& url) { opened << url; });
    MapLinkButton nav({52.52, 13.405}, "Navigate", MapLinkButton::Kind::Nav);
    MapLinkButton pin({52.52, 13.405}, "Show", MapLinkButton::Kind::Pin);
    MapLinkButton broken({std::nan(""), 13.4}, "Broken", MapLinkButton::Kind::Pin);
    nav.click();
    pin.click();
    broken.click();  // no address: nothing opens
    MapLinkButton::setOpenerForTesting([](const QUrl& url) { QDesktopServices::openUrl(url); });
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].host(), "www.openstreetmap.org");
    EXPECT_EQ(opened[0].path(), "/directions");
    EXPECT_EQ(opened[1].toString(QUrl::FullyEncoded),
              "https://www.openstreetmap.org/?mlat=52.52&mlon=13.405#map=17/52.52/13.405");

    QWidget* link = new MapLinkButton({1, 2}, "x", MapLinkButton::Kind::Pin);
    MapLinksRow row({link}, "<b>52.52000, 13.40500</b>");
    auto* coordinates = row.findChild<QLabel*>("coordinates");
    ASSERT_NE(coordinates, nullptr);
    EXPECT_EQ(coordinates->textFormat(), Qt::PlainText);
    EXPECT_EQ(MapLinksRow({}, QString()).findChild<QLabel*>("coordinates"), nullptr);
}

TEST(PlaceMap, MarkerAndLink) {
    Home home;
    PlaceMap place({48.14, 11.57}, "Supercharger & Café", 160);
    const auto url = place.placeUrl();
    ASSERT_TRUE(url);
    EXPECT_EQ(url->toString(QUrl::FullyEncoded),
              "https://www.openstreetmap.org/search?query=Supercharger%20%26%20Caf%C3%A9#map=17/48.14/11.57");
    EXPECT_NE(place.findChild<QLabel*>("openInMaps"), nullptr);
    PlaceMap nowhere({200, 0}, "x", 160);
    EXPECT_FALSE(nowhere.placeUrl());
    EXPECT_EQ(nowhere.findChild<QLabel*>("openInMaps"), nullptr);
}

TEST(RouteMap, OverlaysAndStartingCamera) {
    Home home;
    const std::vector<geo::Coordinate> route{{48.13, 11.56}, {48.14, 11.58}, {48.15, 11.57}};
    const MapOverlays overlays = RouteMap::overlaysFor(route, {}, std::nullopt, std::nullopt, false);
    ASSERT_EQ(overlays.polylines.size(), 1u);
    ASSERT_EQ(overlays.markers.size(), 2u);
    EXPECT_EQ(overlays.markers[0].id, "Start");
    EXPECT_EQ(overlays.markers[1].id, "End");
    EXPECT_EQ(RouteMap::overlaysFor({route[0]}, {}, std::nullopt, std::nullopt, false).markers.size(), 1u);

    QWidget page;
    page.resize(360, 300);
    auto* single = new RouteMap({route[0]}, {}, std::nullopt, std::nullopt, 180, true, &page);
    single->resize(360, 230);
    page.show();
    ASSERT_TRUE(qv::test::waitFor([&] { return single->mapView() != nullptr; }, 3000));
    MapView* view = single->mapView();
    view->resize(360, 180);
    const geo::CoordinateRegion shown = view->visibleRegion();
    EXPECT_NEAR(shown.center.latitude, route[0].latitude, 1e-9);
    EXPECT_NEAR(std::min(shown.span.latitudeDelta, shown.span.longitudeDelta), 0.02, 1e-5);
}
