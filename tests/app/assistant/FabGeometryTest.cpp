// Where the assistant's floating button stands: its resting place, a saved
// place, and the clamp that keeps it inside the page and clear of the bars.

#include <gtest/gtest.h>

#include "app/assistant/FabGeometry.h"

namespace fab_geometry_test {
using namespace qv::app::pages::assistant;

FabLayer layerOf(double w, double h, double bottomBar = 0) {
    FabLayer layer;
    layer.size = {w, h};
    layer.button = {104, 44};
    layer.bottomBarInset = bottomBar;
    return layer;
}

TEST(FabGeometry, RestsAtTheBottomTrailingCorner) {
    EXPECT_EQ(fabDefaultCentre(layerOf(800, 600)), QPointF(800 - 22 - 52, 600 - 28 - 22));
    EXPECT_EQ(fabDefaultCentre(layerOf(800, 600, 50)), QPointF(800 - 22 - 52, 600 - 62 - 22));
}

TEST(FabGeometry, ReadsASavedPlaceOnlyWithBothHalves) {
    const FabLayer layer = layerOf(800, 600);
    EXPECT_EQ(fabSavedCentre(layer, {0.5, 0.5}), QPointF(400, 300));
    EXPECT_FALSE(fabSavedCentre(layer, {0.5, std::nullopt}));
    EXPECT_FALSE(fabSavedCentre(layer, {}));
}

TEST(FabGeometry, ClampsIntoTheLayerWithItsMargins) {
    struct Case {
        const char* what;
        FabLayer layer;
        QPointF wanted;
        QPointF expected;
    };
    const Case cases[] = {
        {"inside stays", layerOf(800, 600), {400, 300}, {400, 300}},
        {"top left corner", layerOf(800, 600), {-50, -50}, {58, 4 + 28}},
        {"bottom right corner", layerOf(800, 600), {2000, 2000}, {800 - 58, 600 - 8 - 28}},
        {"above a bottom bar", layerOf(800, 600, 50), {400, 2000}, {400, 600 - 56 - 28}},
        {"a saved place beyond the layer", layerOf(800, 600), {1.4 * 800, -0.2 * 600}, {742, 32}},
        // A layer too small for the button: the bottom limit wins over the top.
        {"tiny layer", layerOf(100, 40), {50, 20}, {58, 28}},
    };
    for (const auto& c : cases) EXPECT_EQ(fabClamp(c.layer, c.wanted), c.expected) << c.what;
}

TEST(FabGeometry, KeepsClearOfTheVerticalBarStrip) {
    FabLayer layer = layerOf(800, 600);
    layer.barZone = fabBarZone(layer.size, 60, true, 40);  // zone 740…800, down to 130
    ASSERT_TRUE(layer.barZone);
    EXPECT_EQ(*layer.barZone, QRectF(740, 0, 60, 130));
    // Under the strip: stops 6 points below its lower edge.
    EXPECT_EQ(fabClamp(layer, {790, 0}), QPointF(742, 130 + 28));
    // Left of the strip: up to the layer's top margin.
    EXPECT_EQ(fabClamp(layer, {600, 0}), QPointF(600, 32));
    EXPECT_FALSE(fabBarZone(layer.size, 0, true, 40));
}

TEST(FabGeometry, ReportsTheCentreAsFractions) {
    EXPECT_EQ(fabFractionOf(layerOf(800, 600), {400, 150}), QPointF(0.5, 0.25));
    EXPECT_FALSE(fabFractionOf(layerOf(0, 600), {1, 1}));
}

}  // namespace fab_geometry_test
