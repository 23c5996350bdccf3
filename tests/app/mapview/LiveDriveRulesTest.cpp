// The live driving map's rules: usable trail points, the frame, its minimum
// spans, follow mode and the latch that keeps a hand-framed camera still.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/mapview/LiveDriveRules.h"

namespace qv::design {
namespace {

TrailPoint point(std::optional<double> lat, std::optional<double> lon) { return {0.0, lat, lon, {}, {}, {}}; }

TEST(LiveDriveRules, OnlyUsablePointsCount) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto kept = trailCoordinates({point(86, 13), point(52.5, std::nullopt), point(nan, 13), point(52.5, 181),
                                        point(52.5, 13.4), point(-85, -180)});
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], (geo::Coordinate{52.5, 13.4}));
    EXPECT_EQ(kept[1], (geo::Coordinate{-85, -180}));
}

TEST(LiveDriveRules, CameraRegions) {
    const geo::Coordinate a{52.50, 13.30}, b{52.60, 13.50}, car{52.55, 13.45};
    struct Case {
        const char* name;
        LiveFrameInput input;
        double centreLat, latSpan, lonSpan;
    };
    const Case cases[] = {
        {"trail and car, 1.4 times", {{a, b}, car, std::nullopt, false, false}, 52.55, 0.14, 0.28},
        // One point: the minimum spans around it, widened by the cosine of 52.55°.
        {"a car alone", {{}, car, std::nullopt, false, false}, 52.55, 0.006, 0.006 / std::cos(52.55 * M_PI / 180)},
        {"following frames only the car",
         {{a, b}, car, std::nullopt, true, true},
         52.55,
         0.006,
         0.006 / std::cos(52.55 * M_PI / 180)},
        // The driving view's whole drive: 2.8 times, centred lower by a fifth of the extent.
        {"whole drive on the driving view", {{a, b}, std::nullopt, std::nullopt, true, false}, 52.53, 0.28, 0.56},
        {"near the pole the longitude minimum is fixed",
         {{{80, 10}}, std::nullopt, std::nullopt, false, false},
         80,
         0.006,
         0.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto region = liveCameraRegion(c.input);
        ASSERT_TRUE(region);
        EXPECT_NEAR(region->center.latitude, c.centreLat, 1e-9);
        EXPECT_NEAR(region->span.latitudeDelta, c.latSpan, 1e-9);
        EXPECT_NEAR(region->span.longitudeDelta, c.lonSpan, 1e-9);
    }
    EXPECT_EQ(liveCameraRegion({}), std::nullopt);
}

TEST(LiveDriveRules, FramingOrder) {
    const geo::Coordinate a{1, 1}, car{2, 2}, destination{3, 3};
    EXPECT_EQ(framePoints({{a}, car, destination, false, false}), (std::vector<geo::Coordinate>{a, car, destination}));
}

TEST(LiveDriveRules, LatchHoldsAHandFramedCamera) {
    FramingLatch latch;
    EXPECT_TRUE(latch.shouldFit());
    latch.cameraSettled(false);  // our own fit
    EXPECT_TRUE(latch.shouldFit());
    latch.cameraSettled(true);  // the member panned
    EXPECT_FALSE(latch.shouldFit());
    EXPECT_TRUE(latch.userFramed());
    latch.release();  // "Whole drive"
    EXPECT_TRUE(latch.shouldFit());
}

TEST(LiveDriveRules, LegendSitsAboveTheBottomEdge) {
    struct Case {
        const char* name;
        QSize map, legend;
        QRect expected;
    };
    const Case cases[] = {
        {"its own size on a wide map", {600, 260}, {330, 40}, {8, 196, 330, 40}},
        {"narrowed to keep 8 on the right", {300, 260}, {330, 40}, {8, 196, 284, 40}},
        {"never above the top of a low map", {600, 50}, {330, 40}, {8, 0, 330, 40}},
        {"no width left on a sliver", {10, 260}, {330, 40}, {8, 196, 0, 40}},
    };
    for (const auto& c : cases) EXPECT_EQ(liveLegendRect(c.map, c.legend), c.expected) << c.name;
}

TEST(LiveDriveRules, ReadoutArrangementIsTheFirstThatFits) {
    // A readout 150 wide and four tiles; a grid of n wide tiles is 231n + 1.
    struct Case {
        int available;
        int button;
        int order;
        int columns;
        bool beside;
    };
    const Case cases[] = {
        {2000, 120, 1, 4, true},  // readout, four wide tiles and the button in a row
        {1010, 120, 2, 3, true},  // 150 + 22 + 694 + 22 + 120 = 1008: three wide tiles
        {1000, 0, 2, 3, true},    // four wide tiles need 1097 even without a button
        {700, 120, 6, 2, true},   // the button goes below, two wide tiles beside the readout
        {600, 0, 7, 4, false},    // the readout above four plain tiles (4 × 88 + 5)
        {300, 0, 8, 3, false},   {200, 0, 9, 2, false}, {100, 0, 10, 1, false},  // nothing fits: the narrowest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.available);
        const auto arrangement = liveReadoutArrangement({c.available, 150, 4, 88, c.button});
        EXPECT_EQ(arrangement.order, c.order);
        EXPECT_EQ(arrangement.columns, c.columns);
        EXPECT_EQ(arrangement.beside, c.beside);
        EXPECT_EQ(arrangement.wideTiles, c.beside);
    }
    EXPECT_EQ(liveTileColumns(4, 1), 1);
    EXPECT_EQ(liveTileColumns(1, 3), 1);
    EXPECT_EQ(liveTileColumns(5, 3), 3);
}

// The car's ring grows and fades along an ease-out; its start is the rest
// halo, so a pulse that stops or starts never jumps.
TEST(LiveDriveRules, CarRingPulse) {
    struct Case {
        double progress;
        double scale, opacity;
    };
    const Case cases[] = {
        {0, 1, 0.3},  {0.5, 1 + 1.85 * 0.875, 0.3 * 0.125},  // eased out: seven eighths of the way at half time
        {1, 2.85, 0}, {-1, 1, 0.3},                          // out of range stays within the pulse
        {2, 2.85, 0},
    };
    for (const Case& c : cases) {
        const CarRing ring = carRingAt(c.progress);
        EXPECT_NEAR(ring.scale, c.scale, 1e-9) << c.progress;
        EXPECT_NEAR(ring.opacity, c.opacity, 1e-9) << c.progress;
    }
    EXPECT_EQ(carRingAt(0), CarRing{}) << "the rest frame";

    // A frame repaints a small square that holds the largest ring.
    const QRect area = carRingRect({100.4, 50.6});
    EXPECT_TRUE(area.contains(QRectF(100.4 - 17.1, 50.6 - 17.1, 34.2, 34.2).toAlignedRect()));
    EXPECT_LE(area.width(), 44);
    EXPECT_EQ(area.width(), area.height());
}

}  // namespace
}  // namespace qv::design
