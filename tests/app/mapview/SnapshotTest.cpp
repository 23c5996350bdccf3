#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "MapTestSupport.h"
#include "app/design/MapColors.h"
#include "app/mapview/MapSnapshotter.h"
#include "app/mapview/TileStore.h"
#include "core/geo/Camera.h"

using namespace qv::design;
namespace geo = qv::geo;

namespace {

// A region inside the fixture tiles at about zoom 13.
SnapshotOptions fixtureRegion() {
    SnapshotOptions options;
    options.region = {{48.14, 11.57}, {0.02, 0.03}};
    options.size = {200, 150};
    return options;
}

std::shared_ptr<TileStore> fixtureStore() {
    return std::make_shared<TileStore>(new DirectoryTileSource(qv::test::fixtureTiles()), QStringLiteral("Fixture"));
}

// A source that never answers: a server that hangs.
class SilentSource : public TileSource {
public:
    void request(const geo::TileKey&) override {}
};

int pixelsOfColour(const QImage& image, const QColor& colour) {
    int count = 0;
    const QImage plain = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) count += QColor(plain.pixel(x, y)) == colour;
    return count;
}

}  // namespace

TEST(Snapshot, DrawsTheRegionsTilesAndOverlays) {
    SnapshotOptions options = fixtureRegion();
    MapPolyline line;
    line.points = {{48.135, 11.56}, {48.145, 11.58}};
    line.colors = {QColor(255, 0, 255)};
    line.widths = {6};
    options.overlays.polylines.push_back(line);
    const QImage image = MapSnapshotter::renderAndWait(options, fixtureStore());
    ASSERT_EQ(image.size(), QSize(200, 150));
    // The fixtures' land colour fills most of the picture; the canvas colour none of it.
    const int land = pixelsOfColour(image, QColor(0xe6, 0xe1, 0xd8));
    EXPECT_GT(land, 200 * 150 / 4);
    EXPECT_EQ(pixelsOfColour(image, MapColors::forScheme(false).canvas), 0);
    EXPECT_GT(pixelsOfColour(image, QColor(255, 0, 255)), 50);
}

TEST(Snapshot, WithoutTilesIsThePlainCanvasAtOnce) {
    SnapshotOptions options = fixtureRegion();
    options.dark = true;
    options.scale = 2;
    const QImage image = MapSnapshotter::renderAndWait(options, nullptr);
    ASSERT_EQ(image.size(), QSize(400, 300));
    EXPECT_GT(pixelsOfColour(image, MapColors::forScheme(true).canvas), 400 * 300 / 2);
}

TEST(Snapshot, GivesUpWaitingAfterItsTimeout) {
    SnapshotOptions options = fixtureRegion();
    options.timeoutMs = 100;
    QElapsedTimer timer;
    timer.start();
    const QImage image =
        MapSnapshotter::renderAndWait(options, std::make_shared<TileStore>(new SilentSource, QString()));
    EXPECT_GE(timer.elapsed(), 90);
    EXPECT_LT(timer.elapsed(), 1500);
    EXPECT_GT(pixelsOfColour(image, MapColors::forScheme(false).canvas), 200 * 150 / 2);
}

TEST(Snapshot, MissingTilesBorrowFromTheParent) {
    // Zoom 14 has no fixtures: the zoom 13 tiles stand in, scaled up.
    SnapshotOptions options = fixtureRegion();
    options.region.span = {0.004, 0.006};
    const QImage image = MapSnapshotter::renderAndWait(options, fixtureStore());
    EXPECT_EQ(pixelsOfColour(image, MapColors::forScheme(false).canvas), 0);
}

TEST(MapPictureCache, KeepsSixAndEvictsTheFirstStored) {
    MapPictureCache cache;
    QImage image(1, 1, QImage::Format_RGB32);
    for (int i = 0; i < 6; ++i) cache.store(QString::number(i), image);
    ASSERT_NE(cache.find("0"), nullptr);  // reading does not protect it
    cache.store("3", image);              // replacing evicts nothing
    EXPECT_EQ(cache.size(), 6u);
    cache.store("6", image);
    EXPECT_EQ(cache.find("0"), nullptr);
    EXPECT_NE(cache.find("1"), nullptr);
    EXPECT_NE(cache.find("6"), nullptr);
    EXPECT_EQ(cache.size(), 6u);
}

TEST(SnapshotOptions, KeysFollowRegionSizeScaleSchemeAndStyle) {
    SnapshotOptions a = fixtureRegion();
    SnapshotOptions b = a;
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
    b.base = MapBase::Satellite;
    EXPECT_NE(a.cacheKey(), b.cacheKey());
    b = a;
    b.scale = 2;
    EXPECT_NE(a.cacheKey(), b.cacheKey());
}
