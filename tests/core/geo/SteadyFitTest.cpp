#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geo/SteadyFit.h"

using namespace qv::geo;

namespace {

constexpr ViewSize kView{480, 330};
constexpr EdgeInsets kPadding{28, 28, 28, 28};
constexpr double kMinimumMeters = 800;

double zoomOf(double scale) { return std::log2(kWorldSize / (256.0 * scale)); }

// Positions around a point, `km` out on each side east and north.
std::vector<Coordinate> around(Coordinate middle, double kmEast, double kmNorth) {
    const double dLat = kmNorth / 111.2;
    const double dLon = kmEast / (111.2 * std::cos(middle.latitude * M_PI / 180));
    return {{middle.latitude - dLat, middle.longitude - dLon}, {middle.latitude + dLat, middle.longitude + dLon}};
}

std::vector<Coordinate> joined(std::vector<Coordinate> a, const std::vector<Coordinate>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Coordinate kHome{52.5163, 13.3777};

}  // namespace

TEST(SteadyFit, ScalesSnapOutToTheNextZoomStep) {
    const double onLevel = kWorldSize / (256.0 * std::exp2(12));  // zoom 12
    struct Case {
        const char* name;
        double scale;
        double step;
        double zoom;  // of the snapped scale
    };
    const Case cases[] = {
        {"on a whole level", onLevel, 0.5, 12},
        {"on a half level", onLevel / std::sqrt(2.0), 0.5, 12.5},
        {"just closer than a level", onLevel * 0.999, 0.5, 12},
        {"just wider than a level", onLevel * 1.001, 0.5, 11.5},
        {"between half levels", onLevel * 1.3, 0.5, 11.5},
        {"whole steps", onLevel * 1.3, 1.0, 11},
        // Rounding in the logarithm must not cost a step.
        {"a level off by rounding", onLevel * (1 + 1e-12), 0.5, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double snapped = scaleOnZoomStep(c.scale, c.step);
        EXPECT_NEAR(zoomOf(snapped), c.zoom, 1e-9);
        EXPECT_GE(snapped, c.scale * (1 - 1e-9)) << "snapped closer than the fit: the set would be cut off";
    }
}

// A set that grows page by page: pages inside the held view keep it; one
// that escapes it, or a set that has become small in it, is fitted again on
// a zoom step. Whatever the answer, it frames the whole set.
TEST(SteadyFit, HoldsTheCameraWhileTheSetFitsAndRefitsOnZoomSteps) {
    const auto first = around(kHome, 4, 3);
    const Camera start = *steadyFit(first, kView, kPadding, kMinimumMeters, std::nullopt);
    // Points of the held view, in view points.
    const auto at = [&](double x, double y) { return Viewport(start, kView).coordinateAt({x, y}); };
    struct Case {
        const char* name;
        std::optional<Camera> held;
        std::vector<Coordinate> set;
        bool keeps;
    };
    const Case cases[] = {
        {"no camera yet", std::nullopt, first, false},
        {"the same set", start, first, true},
        {"a page inside the view", start, joined(first, around({52.52, 13.39}, 1, 1)), true},
        // The snapped fit leaves room past the exact fit: a wider set lands in it.
        {"a page out to the padding", start,
         joined(first,
                {at(kPadding.left + 1, kPadding.top + 1), at(kView.width - kPadding.right - 1, kView.height / 2)}),
         true},
        {"a page into the east padding", start, joined(first, {at(kView.width - kPadding.right + 2, kView.height / 2)}),
         false},
        {"a page past the south edge", start, joined(first, {at(kView.width / 2, kView.height + 10)}), false},
        {"an outing far away", start, joined(first, {{52.399, 13.057}}), false},
        // Another period (or fewer drives): kept, it would show the set small.
        {"a set that shrank", start, around(kHome, 1, 1), false},
        {"a set that moved", start, around({53.55, 9.99}, 4, 3), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto camera = steadyFit(c.set, kView, kPadding, kMinimumMeters, c.held);
        ASSERT_TRUE(camera);
        EXPECT_EQ(c.held && *camera == *c.held, c.keeps);
        const MapRect rect = withMinimumSpan(*boundingRect(c.set), kMinimumMeters);
        EXPECT_TRUE(rectInView(rect, *camera, kView, kPadding)) << "a route is cut off";
        if (!c.keeps) {
            const double zoom = zoomOf(camera->scale);
            EXPECT_NEAR(zoom * 2, std::round(zoom * 2), 1e-9) << "not on a half level";
            // The closest step that holds the set: half a level closer would cut it.
            const double exact = cameraForRect(rect, kView, kPadding).scale;
            EXPECT_GE(camera->scale, exact * (1 - 1e-9));
            EXPECT_LT(camera->scale, exact * std::sqrt(2.0));
            // Centred on the set.
            const ViewPoint middle = Viewport(*camera, kView).toView(rect.center());
            EXPECT_NEAR(middle.x, kView.width / 2, 1e-6);
            EXPECT_NEAR(middle.y, kView.height / 2, 1e-6);
        }
    }
}

// A set that grows outward page by page, as a period's routes do, zooms
// out half a level at a time, never closer, and moves in between at most
// once per level (over to the side it grew to, at the same level).
TEST(SteadyFit, AGrowingSetZoomsOutAHalfLevelAtATime) {
    std::vector<Coordinate> set;
    std::optional<Camera> camera;
    int moves = 0;
    int steps = 0;
    for (int page = 0; page < 40; ++page) {
        const auto more = around(kHome, 2 + 0.5 * page, 1.5 + 0.375 * page);  // 2 → 21.5 km
        set.insert(set.end(), more.begin(), more.end());
        const auto next = steadyFit(set, kView, kPadding, kMinimumMeters, camera);
        ASSERT_TRUE(next);
        if (camera && !(*next == *camera)) {
            ++moves;
            const double out = zoomOf(camera->scale) - zoomOf(next->scale);
            EXPECT_TRUE(std::abs(out) < 1e-9 || std::abs(out - 0.5) < 1e-9) << "page " << page << ": " << out;
            steps += out > 0.25;
        }
        camera = next;
    }
    // The span grows about 10 times, a bit over 3 levels.
    EXPECT_GE(steps, 6);
    EXPECT_LE(steps, 7);
    EXPECT_LE(moves, 2 * steps);
}

// Across the antimeridian the set is measured the short way round: a page
// on the other side of 180° is still inside the held view.
TEST(SteadyFit, AHeldViewOverTheAntimeridianKeepsPagesOnEitherSide) {
    const std::vector<Coordinate> first{{-17.8, 179.6}, {-17.6, -179.7}};
    const Camera start = *steadyFit(first, kView, kPadding, kMinimumMeters, std::nullopt);
    const std::vector<Coordinate> grown = joined(first, {{-17.7, 179.9}, {-17.7, -179.9}});
    EXPECT_EQ(*steadyFit(grown, kView, kPadding, kMinimumMeters, start), start);
}
