#include <gtest/gtest.h>

#include <vector>

#include "core/geo/Camera.h"

using namespace qv::geo;

TEST(Mercator, KnownPointsAndRoundTrip) {
    const MapPoint origin = mapPointFor({0, 0});
    EXPECT_DOUBLE_EQ(origin.x, kWorldSize / 2);
    EXPECT_NEAR(origin.y, kWorldSize / 2, 1e-6);
    // The square world ends at ±85.0511°; beyond it latitudes clamp.
    EXPECT_NEAR(mapPointFor({kMaxLatitude, 0}).y, 0, 1e-3);
    EXPECT_NEAR(mapPointFor({89.9, 0}).y, 0, 1e-3);
    EXPECT_NEAR(mapPointFor({-kMaxLatitude, -180}).y, kWorldSize, 1e-3);
    EXPECT_DOUBLE_EQ(mapPointFor({0, 180}).x, 0);  // 180° and −180° are one meridian
    for (const Coordinate c : {Coordinate{52.52, 13.405}, Coordinate{-33.86, 151.21}, Coordinate{64.1, -21.9}}) {
        const Coordinate back = coordinateFor(mapPointFor(c));
        EXPECT_NEAR(back.latitude, c.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, c.longitude, 1e-9);
    }
    EXPECT_NEAR(coordinateFor({kWorldSize * 1.25, kWorldSize / 2}).longitude, -90, 1e-9);
}

TEST(Mercator, ScaleAndDistance) {
    // At the equator the world's width is the earth's circumference.
    EXPECT_NEAR(mapPointsPerMeterAtLatitude(0) * 40075016.686, kWorldSize, 1);
    EXPECT_NEAR(mapPointsPerMeterAtLatitude(60), 2 * mapPointsPerMeterAtLatitude(0), 1e-9);
    EXPECT_NEAR(metersBetween({0, 0}, {0, 1}), 111319.5, 1);
    EXPECT_NEAR(metersBetween({0, 179.5}, {0, -179.5}), 111319.5, 1);
    EXPECT_FALSE(isValid({std::nan(""), 0}));
    EXPECT_FALSE(isValid({91, 0}));
    EXPECT_FALSE(isValid({0, 180.5}));
}

TEST(Viewport, ProjectsAroundTheCentreAndBack) {
    const Camera camera{mapPointFor({52.52, 13.405}), 10};
    const Viewport viewport(camera, {400, 300});
    const ViewPoint middle = viewport.toView(Coordinate{52.52, 13.405});
    EXPECT_NEAR(middle.x, 200, 1e-9);
    EXPECT_NEAR(middle.y, 150, 1e-9);
    const Coordinate corner = viewport.coordinateAt({0, 0});
    const ViewPoint again = viewport.toView(corner);
    EXPECT_NEAR(again.x, 0, 1e-6);
    EXPECT_NEAR(again.y, 0, 1e-6);
    const CoordinateRegion region = viewport.region();
    EXPECT_NEAR(region.center.latitude, 52.52, 1e-9);
    EXPECT_NEAR(region.span.longitudeDelta, 400 * 10 / kWorldSize * 360, 1e-12);
    EXPECT_GT(region.span.latitudeDelta, 0);
}

TEST(Viewport, NearestCopyAcrossTheAntimeridian) {
    const Viewport viewport({mapPointFor({0, 179.9}), 100}, {400, 300});
    // 179.9° E and 179.9° W are 0.2° apart, not 359.8°.
    const ViewPoint west = viewport.toView(Coordinate{0, -179.9});
    const double expected = 200 + 0.2 / 360 * kWorldSize / 100;
    EXPECT_NEAR(west.x, expected, 1e-6);
}

TEST(Fit, RegionShowsItsSpans) {
    const ViewSize size{320, 170};
    const CoordinateRegion region{{52.52, 13.405}, {0.01, 0.01}};
    const Viewport viewport(cameraForRegion(region, size), size);
    const CoordinateRegion shown = viewport.region();
    EXPECT_NEAR(shown.center.latitude, 52.52, 1e-9);
    EXPECT_NEAR(shown.center.longitude, 13.405, 1e-9);
    EXPECT_GE(shown.span.latitudeDelta, 0.01 - 1e-9);
    EXPECT_GE(shown.span.longitudeDelta, 0.01 - 1e-9);
    // …and one of them exactly: the region is fitted, not merely covered.
    const bool tight =
        std::abs(shown.span.latitudeDelta - 0.01) < 1e-6 || std::abs(shown.span.longitudeDelta - 0.01) < 1e-6;
    EXPECT_TRUE(tight);
}

TEST(Fit, CoordinatesWithPaddingStayInsideTheUsableArea) {
    const ViewSize size{400, 300};
    const EdgeInsets padding{54, 20, 150, 20};
    const std::vector<Coordinate> route{{48.1, 11.5}, {48.2, 11.7}, {48.15, 11.9}, {48.05, 11.6}};
    const auto camera = fitCoordinates(route, size, padding, 800);
    ASSERT_TRUE(camera);
    const Viewport viewport(*camera, size);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const Coordinate& c : route) {
        const ViewPoint p = viewport.toView(c);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_GE(minX, padding.left - 1e-6);
    EXPECT_LE(maxX, size.width - padding.right + 1e-6);
    EXPECT_GE(minY, padding.top - 1e-6);
    EXPECT_LE(maxY, size.height - padding.bottom + 1e-6);
    // Centred in the usable band: equal room on opposite sides.
    EXPECT_NEAR(minY - padding.top, size.height - padding.bottom - maxY, 1e-6);
    EXPECT_NEAR(minX - padding.left, size.width - padding.right - maxX, 1e-6);
}

TEST(Fit, SinglePointShowsTheMinimumSpan) {
    const ViewSize size{300, 300};
    const std::vector<Coordinate> one{{45, 7}};
    const auto camera = fitCoordinates(one, size, {}, 800);
    ASSERT_TRUE(camera);
    const Viewport viewport(*camera, size);
    const ViewPoint p = viewport.toView(one[0]);
    EXPECT_NEAR(p.x, 150, 1e-6);
    EXPECT_NEAR(p.y, 150, 1e-6);
    // 800 m across the view (the square view makes both axes tight).
    const double meters = metersBetween(viewport.coordinateAt({0, 150}), viewport.coordinateAt({300, 150}));
    EXPECT_NEAR(meters, 800, 5);
    EXPECT_FALSE(fitCoordinates(std::vector<Coordinate>{{std::nan(""), 0}}, size, {}, 800));
    EXPECT_FALSE(fitCoordinates(std::vector<Coordinate>{}, size, {}, 800));
}

TEST(Fit, SetsAcrossTheAntimeridianTakeTheShortWay) {
    struct Case {
        const char* name;
        std::vector<Coordinate> points;
        double expectedDegrees;
    };
    const std::vector<Case> cases{
        {"Fiji both sides", {{-17, 178}, {-18, -179}, {-16, 179.5}}, 3},
        {"plain set", {{10, 20}, {11, 25}}, 5},
        // Spread over most of the globe: the widest gap (here the Pacific) is left out.
        {"around the world", {{0, -120}, {0, 0}, {0, 120}}, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rect = boundingRect(c.points);
        ASSERT_TRUE(rect);
        EXPECT_NEAR(rect->width / kWorldSize * 360, c.expectedDegrees, 1e-9);
    }
    // The fitted view keeps every Fiji point in view, on both sides of the centre.
    const ViewSize size{400, 400};
    const auto camera = fitCoordinates(cases[0].points, size, {20, 20, 20, 20}, 800);
    ASSERT_TRUE(camera);
    const Viewport viewport(*camera, size);
    EXPECT_NEAR(std::abs(viewport.region().center.longitude), 179.5, 1e-6);
    for (const Coordinate& c : cases[0].points) {
        const ViewPoint p = viewport.toView(c);
        EXPECT_GE(p.x, 20 - 1e-6);
        EXPECT_LE(p.x, 380 + 1e-6);
    }
    // A path across it is drawn the short way.
    const auto path = projectPath(viewport, cases[0].points);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_LT(std::abs(path[1].x - path[0].x), 400);
}

TEST(Gestures, PanAndZoomKeepWhatTheyShould) {
    const ViewSize size{400, 300};
    const Camera start{mapPointFor({52.52, 13.405}), 10};
    const Viewport before(start, size);
    const ViewPoint anchor{100, 50};
    const Coordinate under = before.coordinateAt(anchor);

    const Camera closer = zoomed(start, size, 2, anchor);
    EXPECT_DOUBLE_EQ(closer.scale, 5);
    const ViewPoint still = Viewport(closer, size).toView(under);
    EXPECT_NEAR(still.x, anchor.x, 1e-6);
    EXPECT_NEAR(still.y, anchor.y, 1e-6);

    // Dragging the content right by 30 points moves what was at x to x + 30.
    const Camera moved = panned(start, 30, -10);
    const ViewPoint shifted = Viewport(moved, size).toView(under);
    EXPECT_NEAR(shifted.x, anchor.x + 30, 1e-6);
    EXPECT_NEAR(shifted.y, anchor.y - 10, 1e-6);

    // Zoom is bounded both ways; the view never leaves the world vertically.
    EXPECT_DOUBLE_EQ(zoomed(start, size, 1e9, anchor).scale, kMinScale);
    EXPECT_DOUBLE_EQ(zoomed(start, size, 1e-9, anchor).scale, maximumScale(size));
    const Camera north = constrained(panned(start, 0, 1e9), size);
    EXPECT_NEAR(Viewport(north, size).visibleRect().y, 0, 1e-6);
    const Camera wrapped = constrained(panned(start, 1e7, 0), size);
    EXPECT_GE(wrapped.center.x, 0);
    EXPECT_LT(wrapped.center.x, kWorldSize);
}

// A camera's glide draws a frame only for a move a pixel could show.
TEST(PixelsApart, MeasuresTheFarthestMoveOfTheViewInDevicePixels) {
    const ViewSize size{400, 300};
    const Camera start{mapPointFor({52.52, 13.405}), 10};
    EXPECT_DOUBLE_EQ(pixelsApart(start, start, size, 2), 0);
    // A pan moves every point alike, by its distance in view points.
    EXPECT_NEAR(pixelsApart(start, panned(start, 3, 4), size, 1), 5, 1e-6);
    EXPECT_NEAR(pixelsApart(start, panned(start, 3, 4), size, 2), 10, 1e-6);
    EXPECT_LT(pixelsApart(start, panned(start, 0.3, 0), size, 2), 1);
    // A zoom about the centre moves the corners most: half the diagonal (250) times the change.
    Camera closer = start;
    closer.scale = start.scale / 1.01;
    EXPECT_NEAR(pixelsApart(start, closer, size, 1), 250 * 0.01, 1e-3);
}
