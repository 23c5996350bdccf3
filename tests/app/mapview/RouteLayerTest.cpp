#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QThreadPool>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "app/design/BackgroundPool.h"
#include "app/mapview/MapPainter.h"
#include "app/mapview/RouteLayer.h"
#include "support/ImageDifference.h"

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
            if (step.settle) qv::design::backgroundPool().waitForDone();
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
    qv::design::backgroundPool().waitForDone();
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
        qv::design::backgroundPool().waitForDone();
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

// A large set's layers are stroked on workers only: a pan past the margin
// goes on over the last layer however quickly that one was stroked (there,
// on another core, with only its last page new), and the layer for the view
// comes from a worker.
TEST(RouteLayer, APanPastTheMarginOfALargeSetNeverStrokesOnThePaintingThread) {
    RouteLayer layer(std::numeric_limits<double>::infinity(), 0);  // no layer counts as slow; every set as large
    int asked = 0;
    layer.setAheadReady([&asked] { ++asked; });
    const auto lines = sampleLines();
    const std::vector<MapLineGroup> groups{{std::make_shared<const std::vector<MapPolyline>>(lines)}};
    geo::Camera camera = startCamera();
    const auto layered = [&] {
        return paintFrame(camera, [&](MapPaintContext& ctx) { layer.paint(ctx, groups, {}); });
    };
    const auto direct = [&] { return paintFrame(camera, [&](MapPaintContext& ctx) { paintPolylines(ctx, lines); }); };
    const auto settle = [] {
        qv::design::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
    };
    layered();
    settle();
    ASSERT_EQ(layer.freshRenders(), 1);
    ASSERT_LE(differingPixels(direct(), layered()), 4);

    struct Case {
        const char* name;
        double dx, dy;
    };
    const Case cases[] = {
        {"past the right margin", RouteLayer::kMargin + 20, 0},
        {"past the top and left margins", -RouteLayer::kMargin - 30, -RouteLayer::kMargin - 30},
    };
    int ahead = layer.aheadRenders();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera = geo::panned(camera, c.dx, c.dy);
        layered();
        EXPECT_EQ(layer.layerRenders(), 0) << "the pan waited for a stroke on the painting thread";
        EXPECT_GT(layer.aheadRenders(), ahead);
        ahead = layer.aheadRenders();
        settle();
        EXPECT_LE(differingPixels(direct(), layered()), 4);
        EXPECT_EQ(layer.layerRenders(), 0);
    }
    EXPECT_GE(asked, 2);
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
        qv::design::backgroundPool().waitForDone();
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
        qv::design::backgroundPool().waitForDone();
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

namespace {

// A page of routes: the sample lines moved north by `shift` degrees.
std::shared_ptr<const std::vector<MapPolyline>> routePage(double shift) {
    auto lines = sampleLines();
    for (auto& line : lines)
        for (auto& point : line.points) point.latitude += shift;
    return std::make_shared<const std::vector<MapPolyline>>(lines);
}

// What a map shows: the camera, the view's size and its pixel ratio.
struct Shot {
    geo::Camera camera = startCamera();
    QSize size{kWidth, kHeight};
    qreal dpr = 1;
};

QImage paintShot(const Shot& shot, const std::function<void(MapPaintContext&)>& paint) {
    QImage image(shot.size * shot.dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(shot.dpr);
    image.fill(Qt::darkGray);
    QPainter painter(&image);
    MapPaintContext ctx{painter, geo::Viewport(shot.camera, {double(shot.size.width()), double(shot.size.height())}),
                        MapColors::forScheme(false), shot.dpr};
    paint(ctx);
    return image;
}

// The layer's picture once its worker is done, as the repaint it asks for shows it.
QImage settledShot(RouteLayer& layer, const Shot& shot, const std::vector<MapLineGroup>& groups,
                   const std::vector<MapPolyline>& loose) {
    paintShot(shot, [&](MapPaintContext& ctx) { layer.paint(ctx, groups, loose); });
    qv::design::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
    return paintShot(shot, [&](MapPaintContext& ctx) { layer.paint(ctx, groups, loose); });
}

// Pieces stroked by a layer that draws these lines once, whole.
long wholeStrokes(const Shot& shot, const std::vector<MapLineGroup>& groups, const std::vector<MapPolyline>& loose) {
    RouteLayer layer(std::numeric_limits<double>::infinity(), 0);
    settledShot(layer, shot, groups, loose);
    return layer.piecesStroked();
}

}  // namespace

// Pages arriving while the camera stays are stroked over the last layer, and
// nothing else is: a set that is not the last one with groups appended, or
// another camera, size or pixel ratio, strokes every piece again.
TEST(RouteLayer, OnlyPagesAppendedInTheSameCameraAreStrokedOverTheLastLayer) {
    const auto p0 = routePage(0), p1 = routePage(0.001), p2 = routePage(0.002), p3 = routePage(0.003);
    std::vector<MapPolyline> focused = sampleLines();
    focused.resize(1);
    for (auto& point : focused.front().points) point.longitude += 0.001;
    struct Case {
        const char* name;
        std::vector<MapLineGroup> before;
        std::vector<MapPolyline> looseBefore;
        std::vector<MapLineGroup> after;
        std::vector<MapPolyline> looseAfter;
        std::function<void(Shot&)> move;  // the view between the two sets
        bool over;                        // stroked over the last layer
    };
    const auto stays = [](Shot&) {};
    const Case cases[] = {
        {"a page appended", {{p0}, {p1}}, {}, {{p0}, {p1}, {p2}}, {}, stays, true},
        // The worker was busy while two pages arrived.
        {"two pages appended", {{p0}}, {}, {{p0}, {p1}, {p2}}, {}, stays, true},
        {"a page gone from the front", {{p0}, {p1}}, {}, {{p1}, {p2}}, {}, stays, false},
        {"the pages reordered", {{p0}, {p1}}, {}, {{p1}, {p0}, {p2}}, {}, stays, false},
        // Another metric or appearance makes every route's lines again.
        {"an old page made anew", {{p0}, {p1}}, {}, {{routePage(0)}, {p1}, {p2}}, {}, stays, false},
        {"the old pages faded", {{p0}, {p1}}, {}, {{p0, 0.3}, {p1, 0.3}, {p2, 0.3}}, {}, stays, false},
        // Loose lines lie over every group: a page drawn over them would cover them.
        {"a page and a loose line", {{p0}, {p1}}, {}, {{p0}, {p1}, {p2}}, focused, stays, false},
        {"a page over loose lines", {{p0}, {p1}}, focused, {{p0}, {p1}, {p2}}, focused, stays, false},
        {"a page after a pan",
         {{p0}, {p1}},
         {},
         {{p0}, {p1}, {p2}},
         {},
         [](Shot& shot) { shot.camera = geo::panned(shot.camera, 30, -20); },
         false},
        {"a page at another scale",
         {{p0}, {p1}},
         {},
         {{p0}, {p1}, {p2}},
         {},
         [](Shot& shot) { shot.camera.scale *= 1.5; },
         false},
        {"a page at another size",
         {{p0}, {p1}},
         {},
         {{p0}, {p1}, {p2}},
         {},
         [](Shot& shot) {
             shot.size = {kWidth + 40, kHeight};
         },
         false},
        {"a page at another pixel ratio",
         {{p0}, {p1}},
         {},
         {{p0}, {p1}, {p2}},
         {},
         [](Shot& shot) { shot.dpr = 2; },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RouteLayer layer(std::numeric_limits<double>::infinity(), 0);
        Shot shot;
        settledShot(layer, shot, c.before, c.looseBefore);
        const long strokedBefore = layer.piecesStroked();
        ASSERT_EQ(strokedBefore, wholeStrokes(shot, c.before, c.looseBefore));
        const Shot first = shot;
        c.move(shot);
        layer.linesChanged();
        const QImage shown = settledShot(layer, shot, c.after, c.looseAfter);

        const long stroked = layer.piecesStroked() - strokedBefore;
        const long whole = wholeStrokes(shot, c.after, c.looseAfter);
        EXPECT_EQ(layer.freshAdded(), c.over ? 1 : 0);
        if (c.over)
            EXPECT_EQ(stroked, whole - wholeStrokes(first, c.before, c.looseBefore)) << "only the new pages";
        else
            EXPECT_EQ(stroked, whole);
        EXPECT_LE(differingPixels(shown, paintShot(shot,
                                                   [&](MapPaintContext& ctx) {
                                                       std::vector<MapPolyline> all;
                                                       for (const auto& group : c.after)
                                                           for (auto line : *group.lines) {
                                                               line.opacity *= group.opacity;
                                                               all.push_back(line);
                                                           }
                                                       all.insert(all.end(), c.looseAfter.begin(), c.looseAfter.end());
                                                       paintPolylines(ctx, all);
                                                   })),
                  4 * shot.dpr * shot.dpr);
    }
}

// A layer that took its pages one by one is the layer drawn whole from the
// same set, to a level of a channel, at either pixel ratio.
TEST(RouteLayer, PagesStrokedOverTheLastLayerPaintLikeTheWholeSet) {
    for (const qreal dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        Shot shot;
        shot.dpr = dpr;
        std::vector<MapLineGroup> groups;
        RouteLayer growing(std::numeric_limits<double>::infinity(), 0);
        for (const double shift : {0.0, 0.0015, 0.003}) {
            groups.push_back({routePage(shift)});
            growing.linesChanged();
            settledShot(growing, shot, groups, {});
        }
        ASSERT_EQ(growing.freshAdded(), 2);
        RouteLayer whole(std::numeric_limits<double>::infinity(), 0);
        const QImage expected = settledShot(whole, shot, groups, {});
        EXPECT_NE(expected, paintShot(shot, [](MapPaintContext&) {})) << "the lines are in view";
        EXPECT_LE(qv::test::largestChannelDifference(settledShot(growing, shot, groups, {}), expected), 1);
    }
}
