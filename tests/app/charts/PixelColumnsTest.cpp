// Crowded series drawn per pixel column: every extreme of a column stays
// inside what is drawn there, the drawn pieces join across columns, and the
// band's own rasterisation covers exactly the pixels between its edges.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "app/charts/PixelColumns.h"

namespace qv::design::charts {
namespace {

std::vector<QPointF> noisyPoints(std::size_t count, double perPixel, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 3);
    std::vector<QPointF> points;
    double y = 100;
    for (std::size_t i = 0; i < count; ++i) points.emplace_back(3 + double(i) / perPixel, y += noise(random));
    return points;
}

TEST(PixelColumns, CrowdedWhenPointsLieCloserThanTwoPixels) {
    struct Case {
        std::vector<QPointF> points;
        bool crowded;
    };
    const Case cases[] = {
        {{{0, 0}, {0.1, 1}}, false},       // two points always join directly
        {noisyPoints(10, 0.4, 1), false},  // two and a half pixels apart
        {noisyPoints(10, 0.6, 1), true},   // under two pixels apart
        {noisyPoints(1000, 80, 1), true},
    };
    for (const Case& c : cases) EXPECT_EQ(crowded(c.points), c.crowded) << c.points.size();
}

TEST(PixelColumns, ColumnSpansHoldEveryPointAndJoinTheirNeighbours) {
    const auto points = noisyPoints(20'000, 40, 7);
    const auto spans = columnSpans(points);
    ASSERT_EQ(spans.size(), 500u);
    for (const QPointF& point : points) {
        const QLineF& span = spans[std::size_t(std::floor(point.x()) - 3)];
        EXPECT_EQ(span.x1(), std::floor(point.x()) + 0.5);
        EXPECT_LE(std::min(span.y1(), span.y2()), point.y());
        EXPECT_GE(std::max(span.y1(), span.y2()), point.y());
    }
    for (std::size_t c = 1; c < spans.size(); ++c) {
        const double low = std::min(spans[c].y1(), spans[c].y2()), high = std::max(spans[c].y1(), spans[c].y2());
        const double beforeLow = std::min(spans[c - 1].y1(), spans[c - 1].y2());
        const double beforeHigh = std::max(spans[c - 1].y1(), spans[c - 1].y2());
        EXPECT_TRUE(low <= beforeHigh && high >= beforeLow) << "column " << c << " is cut off from the one before";
    }
}

TEST(PixelColumns, BandColumnsKeepEachColumnsOuterEdgesAndTheBandsSpan) {
    const BandEdges edges{{{0.2, 10}, {0.7, 8}, {1.1, 12}, {1.9, 11}, {2.4, 9}},
                          {{0.2, 20}, {0.7, 22}, {1.1, 19}, {1.9, 25}, {2.4, 21}}};
    const BandEdges columns = bandColumns(edges);
    EXPECT_EQ(columns.upper, (std::vector<QPointF>{{0.2, 8}, {1.5, 11}, {2.4, 9}}));
    EXPECT_EQ(columns.lower, (std::vector<QPointF>{{0.2, 22}, {1.5, 25}, {2.4, 21}}));

    // A band inside one column keeps both its ends: still an area, not a point.
    const BandEdges narrow = bandColumns({{{4.1, 3}, {4.5, 2}, {4.8, 4}}, {{4.1, 6}, {4.5, 7}, {4.8, 5}}});
    EXPECT_EQ(narrow.upper, (std::vector<QPointF>{{4.1, 2}, {4.8, 2}}));
    EXPECT_EQ(narrow.lower, (std::vector<QPointF>{{4.1, 7}, {4.8, 7}}));
}

TEST(PixelColumns, BandImageCoversThePixelsBetweenTheEdges) {
    // A flat band from y 10.5 to 20.25 and x 0.5 to 4, in pixels and at twice the pixel ratio.
    const BandEdges band{{{0.5, 10.5}, {1.5, 10.5}, {2.5, 10.5}, {4, 10.5}},
                         {{0.5, 20.25}, {1.5, 20.25}, {2.5, 20.25}, {4, 20.25}}};
    const QColor fill(0, 0, 255, 200);
    struct Case {
        double scale;
        QPoint origin;
        std::vector<std::pair<QPoint, double>> coverage;  // device pixel, share of the fill
    };
    const Case cases[] = {
        {1, {0, 10}, {{{0, 0}, 0.25}, {{1, 0}, 0.5}, {{1, 1}, 1}, {{3, 9}, 1}, {{3, 10}, 0.25}, {{0, 5}, 0.5}}},
        {2, {1, 21}, {{{0, 0}, 1}, {{0, 18}, 1}, {{0, 19}, 0.5}, {{6, 10}, 1}}},
    };
    for (const Case& c : cases) {
        QPoint origin;
        const QImage image = bandImage(band, QTransform::fromScale(c.scale, c.scale), fill, origin);
        EXPECT_EQ(origin, c.origin) << c.scale;
        EXPECT_EQ(image.size(),
                  QSize(int(std::ceil(4 * c.scale)) - c.origin.x(), int(std::ceil(20.25 * c.scale)) - c.origin.y()));
        for (const auto& [pixel, share] : c.coverage) {
            const QColor colour = image.pixelColor(pixel);
            EXPECT_NEAR(colour.alpha(), 200 * share, 1) << c.scale << " at " << pixel.x() << "," << pixel.y();
            EXPECT_NEAR(colour.blue(), 255, 2);  // unpremultiplied: the fill's own colour
        }
    }
}

}  // namespace
}  // namespace qv::design::charts
