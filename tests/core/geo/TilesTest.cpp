#include "core/geo/HitTest.h"
#include "core/geo/Tiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace qv::geo;

TEST(TileTemplate, ValidatesAddresses) {
    struct Case {
        std::string text;
        bool accepted;
        std::string errorPart;  // a piece of the refusal
    };
    const std::vector<Case> cases{
        {std::string(kStandardTileTemplate), true, ""},
        {"https://tiles.example.com:8443/v1/{z}/{x}/{y}@2x.png?key=abc", true, ""},
        {"http://localhost:8080/{z}/{x}/{y}.png", true, ""},
        {"http://127.0.0.1/{z}/{x}/{y}.png", true, ""},
        {"http://[::1]:9000/{z}/{x}/{y}", true, ""},
        {"HTTPS://Tile.Example.com/{z}/{x}/{y}.png", true, ""},
        {"http://tile.openstreetmap.org/{z}/{x}/{y}.png", false, "https"},
        // A host that merely starts like the loopback name is still remote.
        {"http://localhost.evil.example/{z}/{x}/{y}.png", false, "https"},
        {"file:///tmp/{z}/{x}/{y}.png", false, "https"},
        {"ftp://example.com/{z}/{x}/{y}.png", false, "https"},
        {"tile.openstreetmap.org/{z}/{x}/{y}.png", false, "https://"},
        {"https://tile.openstreetmap.org/{z}/{x}.png", false, "{z}, {x} and {y}"},
        {"https://example.com/{z}/{x}/{y}/{s}.png", false, "{s}"},
        {"https://{s}.tile.example.com/{z}/{x}/{y}.png", false, "host"},
        {"https://user:secret@example.com/{z}/{x}/{y}.png", false, "password"},
        {"https://example.com/{z}/{x}/{y}.png#frag", false, "fragment"},
        {"https://example.com/{z}/{x}/{y}.png }", false, "spaces"},
        {"https://example.com:99999x/{z}/{x}/{y}.png", false, "port"},
        {"https://example.com/{z/{x}/{y}.png", false, "placeholder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto parsed = TileTemplate::parse(c.text, &error);
        EXPECT_EQ(parsed.has_value(), c.accepted);
        if (!c.accepted) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        }
    }
    // Empty means "no tiles": nothing, and no error to show.
    std::string error = "stale";
    EXPECT_FALSE(TileTemplate::parse("", &error));
    EXPECT_TRUE(error.empty());
}

TEST(TileTemplate, BuildsUrls) {
    const auto standard = TileTemplate::parse(kStandardTileTemplate);
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->urlFor({5, 17, 10}), "https://tile.openstreetmap.org/5/17/10.png");
    EXPECT_EQ(standard->host(), "tile.openstreetmap.org");
    const auto repeated = TileTemplate::parse("https://t.example/{y}/{x}/{z}?z={z}");
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->urlFor({19, 280000, 171000}), "https://t.example/171000/280000/19?z=19");
}

TEST(Tiles, ZoomAndCoverage) {
    // One 256-point tile for the whole world at zoom 0.
    EXPECT_EQ(tileZoomFor(kWorldSize / 256), 0);
    EXPECT_EQ(tileZoomFor(kWorldSize / 256 / 1024), 10);
    EXPECT_EQ(tileZoomFor(kWorldSize / 256 / 1024, 2.0), 11);  // sharper on a dense screen
    EXPECT_EQ(tileZoomFor(0.001), kMaxTileZoom);

    // A 512 × 512 view at zoom 10 exactly, centred on a tile corner: 2 × 2 tiles plus nothing partial.
    const double scale = kWorldSize / (256.0 * 1024);
    const double tile = kWorldSize / 1024;
    const Viewport viewport({{100 * tile, 200 * tile}, scale}, {512, 512});
    const auto tiles = visibleTiles(viewport, 10);
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles[0].key, (TileKey{10, 99, 199}));
    EXPECT_DOUBLE_EQ(tiles[0].x, 0);
    EXPECT_DOUBLE_EQ(tiles[0].y, 0);
    EXPECT_DOUBLE_EQ(tiles[0].size, 256);
    EXPECT_EQ(tiles[3].key, (TileKey{10, 100, 200}));

    // Across the antimeridian the keys wrap and the squares continue eastwards.
    const Viewport edge({{0, kWorldSize / 2}, scale}, {512, 256});
    std::set<int> xs;
    for (const auto& t : visibleTiles(edge, 10)) xs.insert(t.key.x);
    EXPECT_EQ(xs, (std::set<int>{1023, 0}));
    // Nothing north of the world.
    const Viewport top({{tile, 0}, scale}, {256, 512});
    for (const auto& t : visibleTiles(top, 10)) EXPECT_GE(t.key.y, 0);

    const auto parent = ancestorOf({10, 101, 203}, 2);
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->key, (TileKey{8, 25, 50}));
    EXPECT_DOUBLE_EQ(parent->u, 0.25);
    EXPECT_DOUBLE_EQ(parent->v, 0.75);
    EXPECT_DOUBLE_EQ(parent->extent, 0.25);
    EXPECT_FALSE(ancestorOf({1, 0, 0}, 2));
}

TEST(HitTest, PathsAndMarkers) {
    const std::vector<ViewPoint> path{{0, 0}, {100, 0}, {100, 100}};
    EXPECT_TRUE(pathHit(path, {50, 21}, 22));
    EXPECT_FALSE(pathHit(path, {50, 23}, 22));
    EXPECT_TRUE(pathHit(path, {122, 50}, 22));
    // Beyond the end the distance is to the end point, not to the line's extension.
    EXPECT_FALSE(pathHit(path, {100, 125}, 22));
    EXPECT_TRUE(pathHit(std::vector<ViewPoint>{{10, 10}}, {20, 20}, 22));
    EXPECT_FALSE(pathHit(std::vector<ViewPoint>{}, {0, 0}, 22));
    EXPECT_NEAR(distanceToSegment({5, 5}, {0, 0}, {0, 0}), std::hypot(5, 5), 1e-12);

    // A car marker anchored near its top: the coordinate sits on the disc, the label hangs below.
    const std::vector<MarkerBox> markers{
        {"car-a", {100, 100}, 60, 52, {0.5, 15.0 / 52}, true},
        {"start", {110, 100}, 11, 11, {0.5, 0.5}, true},
        {"label", {300, 300}, 40, 20, {0.5, 0.5}, false},
    };
    EXPECT_EQ(hitMarker(markers, {110, 100}), std::optional<std::string>("start"));  // drawn last, on top
    EXPECT_EQ(hitMarker(markers, {100, 130}), std::optional<std::string>("car-a"));
    EXPECT_EQ(hitMarker(markers, {100, 84}), std::nullopt);  // above the box's top edge
    EXPECT_EQ(hitMarker(markers, {300, 300}), std::nullopt);  // not interactive
    EXPECT_EQ(hitMarker(markers, {118, 100}, 4), std::optional<std::string>("start"));
}
