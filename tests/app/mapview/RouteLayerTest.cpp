#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "app/mapview/MapPainter.h"
#include "app/mapview/RouteLayer.h"

using namespace qv::design;
namespace geo = qv::geo;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A winding line with a casing in two colours, and a line of one position.
std::vector<MapPolyline> sampleLines() {
    MapPolyline route;
    route.id = "route";
    for (int i = 0; i <= 400; ++i)
        route.points.push_back({48.130 + 0.00004 * i, 11.560 + 0.00006 * i + 0.0004 * std::sin(i * 0.05)});
    route.colors.clear();
    for (int i = 0; i < 400; ++i) route.colors.push_back((i / 50) % 2 ? Qt::red : Qt::green);
    route.casing = Qt::white;
    MapPolyline spot;
    spot.id = "spot";
    spot.points = {{48.136, 11.575}};
    spot.casing = Qt::white;
    return {route, spot};
}

geo::Camera startCamera() { return {geo::mapPointFor({48.138, 11.572}), 8}; }

QImage paintFrame(const geo::Camera& camera, const std::function<void(MapPaintContext&)>& paint) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::darkGray);
    QPainter painter(&image);
    MapPaintContext ctx{painter, geo::Viewport(camera, {kWidth, kHeight}), MapColors::forScheme(false)};
    paint(ctx);
    return image;
}

// Pixels whose colour differs by more than antialiasing noise.
int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > 24 || std::abs(p.green() - q.green()) > 24 ||
                std::abs(p.blue() - q.blue()) > 24)
                ++count;
        }
    return count;
}

struct Step {
    double dx = 0, dy = 0;  // a pan by view points
    double zoom = 1;        // above 1 zooms in about the centre
    bool newLines = false;  // the owner hands other lines
    bool settle = false;    // the workers finish before the next step
};

}  // namespace

TEST(RouteLayer, EveryFrameMatchesTheLinesPaintedDirectlyAndRedrawsOnlyWhatChanged) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int pathBuilds;
        int layerRenders;
    };
    const Case cases[] = {
        {"pans inside the margin copy the layer", {{3, 0}, {-40, 25}, {200, -230}}, 1, 1},
        // Pans along the route's diagonal keep it in view.
        {"a pan past the margin redraws the layer from the kept paths",
         {{3, 0}, {RouteLayer::kMargin + 20, -RouteLayer::kMargin - 20}},
         1,
         2},
        {"a pan back within the new margin copies again",
         {{RouteLayer::kMargin + 20, -RouteLayer::kMargin - 20}, {-100, 100}},
         1,
         2},
        {"a steady pan takes the layer drawn ahead on a worker", {{200, -200, 1, false, true}, {100, -100}}, 1, 1},
        {"other lines while a layer is drawn ahead are drawn afresh",
         {{200, -200, 1, false, true}, {0, 0, 1, true, true}, {100, -100}},
         2,
         2},
        {"a zoom projects the paths again", {{5, 5}, {0, 0, 2}}, 2, 2},
        {"other lines are projected again", {{5, 5}, {0, 0, 1, true}}, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto lines = sampleLines();
        // However slow the machine, these layers count as quick to stroke.
        RouteLayer layer(std::numeric_limits<double>::infinity());
        geo::Camera camera = startCamera();
        const auto draw = [&] {
            const QImage direct = paintFrame(camera, [&](MapPaintContext& ctx) { paintPolylines(ctx, lines); });
            const QImage layered = paintFrame(camera, [&](MapPaintContext& ctx) { layer.paint(ctx, lines); });
            EXPECT_LE(differingPixels(direct, layered), 4);
            EXPECT_NE(direct, paintFrame(camera, [](MapPaintContext&) {}));  // the lines are in view
        };
        draw();
        for (const Step& step : c.steps) {
            camera = geo::panned(camera, step.dx, step.dy);
            if (step.zoom != 1)
                camera = geo::zoomed(camera, {kWidth, kHeight}, step.zoom, {kWidth / 2.0, kHeight / 2.0});
            if (step.newLines) {
                lines.front().colors = {Qt::blue};
                layer.linesChanged();
            }
            draw();
            if (step.settle) QThreadPool::globalInstance()->waitForDone();
        }
        EXPECT_EQ(layer.pathBuilds(), c.pathBuilds);
        EXPECT_EQ(layer.layerRenders(), c.layerRenders);
    }
}

// A layer slower to stroke than a frame is never redrawn during a pan: past
// the margin the old layer stays until the one for the view comes from a
// worker, which asks for a repaint; that repaint shows the lines in full.
TEST(RouteLayer, ASlowLayerIsDrawnOnAWorkerWhileThePanGoesOn) {
    const auto lines = sampleLines();
    RouteLayer layer(0);  // every layer counts as slow
    int asked = 0;
    layer.setAheadReady([&asked] { ++asked; });
    geo::Camera camera = startCamera();
    const auto layered = [&] { return paintFrame(camera, [&](MapPaintContext& ctx) { layer.paint(ctx, lines); }); };
    const auto direct = [&] { return paintFrame(camera, [&](MapPaintContext& ctx) { paintPolylines(ctx, lines); }); };
    layered();
    ASSERT_EQ(layer.layerRenders(), 1);

    camera = geo::panned(camera, RouteLayer::kMargin + 20, -RouteLayer::kMargin - 20);
    layered();
    EXPECT_EQ(layer.layerRenders(), 1) << "the pan waited for a redraw";
    EXPECT_EQ(layer.aheadRenders(), 1);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_LE(differingPixels(direct(), layered()), 4);
    EXPECT_EQ(layer.layerRenders(), 1);
}

// A long line is stroked in parts with bounds of their own (so a redraw
// strokes only the parts near the layer); the parts follow each other, each
// starting where the one before ended, and keep every point.
TEST(RouteLayer, LongLinesAreCutIntoPartsThatJoin) {
    MapPolyline line;
    line.colors = {Qt::red};
    line.casing = Qt::white;
    std::vector<geo::ViewPoint> points;
    for (int i = 0; i < 2000; ++i) points.push_back({double(i), 40 * std::sin(i * 0.3)});
    const auto pieces = routePieces(
        {line}, [&](const MapPolyline&) { return points; }, 0);
    for (const QColor colour : {QColor(Qt::white), QColor(Qt::red)}) {
        std::vector<QPointF> kept;
        for (const LinePiece& piece : pieces) {
            if (piece.pen.color().rgb() != colour.rgb()) continue;
            ASSERT_LE(piece.path.elementCount(), 256);
            EXPECT_EQ(piece.bounds, piece.path.controlPointRect());
            if (!kept.empty()) {
                EXPECT_EQ(QPointF(piece.path.elementAt(0)), kept.back()) << "a gap between parts";
            }
            for (int e = kept.empty() ? 0 : 1; e < piece.path.elementCount(); ++e)
                kept.push_back(piece.path.elementAt(e));
        }
        ASSERT_EQ(kept.size(), points.size()) << colour.name().toStdString();
        for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(kept[i], QPointF(points[i].x, points[i].y));
    }
}

// Shared groups are drawn as their lines would be with the group's opacity
// on their own, under the loose lines.
TEST(RouteLayer, SharedGroupsPaintLikeTheirLinesWithTheGroupsOpacity) {
    for (const qreal opacity : {1.0, 0.2}) {
        SCOPED_TRACE(opacity);
        auto loose = sampleLines();
        for (auto& line : loose) line.opacity = opacity;
        const std::vector<MapLineGroup> groups{
            {std::make_shared<const std::vector<MapPolyline>>(sampleLines()), opacity}};
        RouteLayer layer;
        const QImage direct = paintFrame(startCamera(), [&](MapPaintContext& ctx) { paintPolylines(ctx, loose); });
        const QImage shared =
            paintFrame(startCamera(), [&](MapPaintContext& ctx) { layer.paint(ctx, drawnLines(groups, {})); });
        EXPECT_LE(differingPixels(direct, shared), 4);
        MapOverlays overlays;
        overlays.lineGroups = groups;
        const QImage painted = paintFrame(startCamera(), [&](MapPaintContext& ctx) { paintOverlays(ctx, overlays); });
        EXPECT_LE(differingPixels(direct, painted), 4);
    }
}

// A large set is neither projected nor stroked on the painting thread: a
// worker makes its paths and first layer, asks for a repaint, and that paint
// shows the lines in full. Lines handed meanwhile leave the last layer shown
// until their own is ready.
TEST(RouteLayer, ALargeSetIsDrawnFirstOnAWorker) {
    RouteLayer layer(std::numeric_limits<double>::infinity(), 0);  // every set counts as large
    int asked = 0;
    layer.setAheadReady([&asked] { ++asked; });
    auto lines = sampleLines();
    std::vector<MapLineGroup> groups{{std::make_shared<const std::vector<MapPolyline>>(lines)}};
    geo::Camera camera = startCamera();
    const auto layered = [&] {
        return paintFrame(camera, [&](MapPaintContext& ctx) { layer.paint(ctx, groups, {}); });
    };
    const auto direct = [&] { return paintFrame(camera, [&](MapPaintContext& ctx) { paintPolylines(ctx, lines); }); };
    const auto settle = [] {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    };
    const QImage bare = paintFrame(camera, [](MapPaintContext&) {});

    EXPECT_EQ(layered(), bare) << "nothing is drawn before the worker's layer";
    EXPECT_TRUE(layer.drawingOnWorker());
    settle();
    EXPECT_EQ(asked, 1);
    EXPECT_LE(differingPixels(direct(), layered()), 4);
    EXPECT_FALSE(layer.drawingOnWorker());
    camera = geo::panned(camera, 30, -20);  // within the margin: a copy
    EXPECT_LE(differingPixels(direct(), layered()), 4);
    EXPECT_EQ(layer.freshRenders(), 1);
    EXPECT_EQ(layer.pathBuilds(), 0);
    EXPECT_EQ(layer.layerRenders(), 0);

    const QImage before = direct();
    lines.front().colors = {Qt::blue};
    groups = {{std::make_shared<const std::vector<MapPolyline>>(lines)}};
    layer.linesChanged();
    EXPECT_LE(differingPixels(layered(), before), 4) << "the last layer stands until the new one is ready";
    settle();
    EXPECT_LE(differingPixels(direct(), layered()), 4);
    EXPECT_EQ(layer.freshRenders(), 2);
    EXPECT_EQ(layer.pathBuilds(), 0);
    EXPECT_EQ(layer.layerRenders(), 0);
}

// Lines that change while a worker draws are taken up when it is done,
// whichever comes first; a set below the limit is drawn in place.
TEST(RouteLayer, LinesChangedDuringTheWorkerEndShownAndSmallSetsStayInPlace) {
    auto lines = sampleLines();
    std::vector<MapLineGroup> groups{{std::make_shared<const std::vector<MapPolyline>>(lines)}};
    const geo::Camera camera = startCamera();
    RouteLayer large(std::numeric_limits<double>::infinity(), 0);
    const auto layered = [&](RouteLayer& layer) {
        return paintFrame(camera, [&](MapPaintContext& ctx) { layer.paint(ctx, groups, {}); });
    };
    layered(large);
    lines.front().colors = {Qt::blue};
    groups = {{std::make_shared<const std::vector<MapPolyline>>(lines)}};
    large.linesChanged();
    layered(large);
    for (int i = 0; i < 3 && large.drawingOnWorker(); ++i) {
        QThreadPool::globalInstance()->waitForDone();
        layered(large);
    }
    const QImage direct = paintFrame(camera, [&](MapPaintContext& ctx) { paintPolylines(ctx, lines); });
    EXPECT_LE(differingPixels(direct, layered(large)), 4);
    EXPECT_LE(large.freshRenders(), 2) << "one worker at a time";

    RouteLayer small(std::numeric_limits<double>::infinity(), 100000);
    EXPECT_LE(differingPixels(direct, layered(small)), 4);
    EXPECT_EQ(small.freshRenders(), 0);
    EXPECT_EQ(small.layerRenders(), 1);
}

// A set that grows by a page of routes projects only the new routes on the
// worker, and still paints like every line drawn directly; a new scale
// projects every group again.
TEST(RouteLayer, AGrowingSetProjectsOnlyItsNewGroups) {
    RouteLayer layer(std::numeric_limits<double>::infinity(), 0);
    const auto page = [](double shift) {
        auto lines = sampleLines();
        for (auto& line : lines)
            for (auto& point : line.points) point.latitude += shift;
        return std::make_shared<const std::vector<MapPolyline>>(lines);
    };
    std::vector<MapLineGroup> groups{{page(0)}, {page(0.001)}};
    geo::Camera camera = startCamera();
    const auto shown = [&] {
        paintFrame(camera, [&](MapPaintContext& ctx) { layer.paint(ctx, groups, {}); });
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        return paintFrame(camera, [&](MapPaintContext& ctx) { layer.paint(ctx, groups, {}); });
    };
    const auto direct = [&] {
        std::vector<MapPolyline> all;
        for (const auto& group : groups) all.insert(all.end(), group.lines->begin(), group.lines->end());
        return paintFrame(camera, [&](MapPaintContext& ctx) { paintPolylines(ctx, all); });
    };
    shown();
    EXPECT_EQ(layer.groupsProjected(), 2);

    groups.push_back({page(0.002)});
    layer.linesChanged();
    EXPECT_LE(differingPixels(direct(), shown()), 4);
    EXPECT_EQ(layer.groupsProjected(), 3) << "only the new page";

    groups.erase(groups.begin());
    layer.linesChanged();
    EXPECT_LE(differingPixels(direct(), shown()), 4);
    EXPECT_EQ(layer.groupsProjected(), 3) << "a page gone projects nothing";

    camera.scale *= 2;
    EXPECT_LE(differingPixels(direct(), shown()), 4);
    EXPECT_EQ(layer.groupsProjected(), 5) << "a new scale projects every page again";

    groups = {{page(0.003)}};
    layer.linesChanged();
    EXPECT_LE(differingPixels(direct(), shown()), 4) << "far from where the kept pieces were";
    EXPECT_EQ(layer.groupsProjected(), 6);
}
