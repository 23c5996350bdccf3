#include <gtest/gtest.h>

#include "core/geo/RouteFocus.h"

namespace qv::geo {
namespace {

TEST(RouteHits, WithinTheToleranceOfAPieceOrAPoint) {
    const std::vector<ViewRoute> routes{
        {1, {{{0, 0}, {100, 0}}}},        // a line along the top
        {2, {{}, {{50, 30}}}},            // an empty segment, then a single position
        {3, {{{200, 200}, {200, 200}}}},  // two positions on the same view point: a point
        {4, {{{0, 10}, {100, 10}}, {{500, 500}}}},
    };
    struct Case {
        ViewPoint click;
        std::vector<std::int64_t> hit;
    };
    const Case cases[] = {
        {{50, -22}, {1}},                      // 22 points above the middle of the line, both ends far away
        {{50, -23}, {}},                       // 23: nothing
        {{50, 5}, {1, 4}},                     // between two overlapping routes
        {{50, 52}, {2}},                       // the single position
        {{215, 215}, {3}}, {{500, 521}, {4}},  // the second segment of route 4 hits it once
    };
    for (const auto& c : cases) EXPECT_EQ(hitRoutes(routes, c.click), c.hit) << c.click.x << "," << c.click.y;
}

TEST(FocusCamera, CentresTheRouteBetweenTheOverlays) {
    EXPECT_FALSE(focusCamera({}, {400, 300}, 54, 150));

    // A single position: the shorter usable side spans 800 m.
    const Coordinate at{50, 8};
    const auto camera = focusCamera({at}, {}, 54, 150);  // not measured yet: 360 × 330
    ASSERT_TRUE(camera);
    const double usableHeight = 330 - 74 - 170;  // 86
    const double meters = 800 * mapPointsPerMeterAtLatitude(50);
    EXPECT_DOUBLE_EQ(camera->scale, std::max(meters / 280, meters / usableHeight));
    // The route's centre sits in the middle of the band, not of the view.
    const Viewport viewport(*camera, {360, 330});
    const ViewPoint p = viewport.toView(at);
    EXPECT_NEAR(p.x, 180, 1e-6);
    EXPECT_NEAR(p.y, 74 + usableHeight / 2, 1e-6);

    // A tall bottom overlay never leaves less than 60 points.
    const auto squeezed = focusCamera({at}, {360, 330}, 54, 400);
    EXPECT_DOUBLE_EQ(squeezed->scale, meters / 60);
}

}  // namespace
}  // namespace qv::geo
