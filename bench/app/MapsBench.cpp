// One pan frame of the maps' coloured routes, against the floor measured in
// the same run: the same routes simplified to the pixel grid (one point per
// pixel they cross), with the same casing and colours, painted once.
//
// A pan frame is what the map view does on a drag: the camera moved by 3
// points from the last frame, its kept paths and layer reused, the overlays
// painted over the kept tile layer (a white fill stands in for it). The drag
// runs back and forth over 1 200 points, so frames that pass the layer's
// margin and redraw it from the kept paths are part of the mean.
//
// - BM_PanFrame_Route20k: a drive of 20 000 points, coloured by consumption.
// - BM_PanFrame_Period200: a period of 200 routes of 1 000 points each.
// - BM_LayerRedraw_*: the worst pan frame, one that passes the margin.
// - BM_Reference_*: the floor for each.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "app/mapview/MapPainter.h"
#include "app/mapview/RouteColoring.h"
#include "app/mapview/RouteLayer.h"
#include "core/geo/Camera.h"

namespace {

using namespace qv;
using namespace qv::design;

constexpr int kWidth = 1200;
constexpr int kHeight = 800;
constexpr double kPanStep = 3;
constexpr int kDragFrames = 400;  // 1 200 points one way, then back

std::vector<TrailPoint> route(int count, double lat0, double lon0, int seed) {
    std::vector<TrailPoint> points;
    points.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / count;
        TrailPoint p;
        p.ts = i * 1000.0;
        p.latitude = lat0 + 0.09 * t + 0.01 * std::sin(t * 17 + seed);
        p.longitude = lon0 + 0.14 * t + 0.012 * std::sin(t * 11 + seed * 0.7);
        p.whPerKm = 150 + 160 * std::sin(i * 0.013 + seed) + 40 * std::sin(i * 0.31);
        points.push_back(p);
    }
    return points;
}

struct Scene {
    std::vector<MapPolyline> lines;
    geo::Camera camera;
};

Scene sceneOf(int routes, int points) {
    Scene scene;
    std::vector<geo::Coordinate> all;
    for (int r = 0; r < routes; ++r) {
        const auto trail = routes == 1 ? route(points, 48.10, 11.50, 1)
                                       : route(points, 48.10 + (r % 20) * 0.004, 11.50 + (r / 20) * 0.006, r);
        auto lines = consumptionPolylines(buildConsumptionRuns(trail, geo::RouteMetric::wh), geo::RouteMetric::wh, 1, 1,
                                          QString::number(r));
        for (auto& line : lines) {
            all.insert(all.end(), line.points.begin(), line.points.end());
            scene.lines.push_back(std::move(line));
        }
    }
    scene.camera = *geo::fitCoordinates(all, {kWidth, kHeight}, {20, 20, 20, 20}, 400);
    return scene;
}

const Scene& route20k() {
    static const Scene scene = sceneOf(1, 20000);
    return scene;
}

const Scene& period200() {
    static const Scene scene = sceneOf(200, 1000);
    return scene;
}

// Points dragged by frame `frame`: back and forth over kDragFrames steps.
double dragOffset(long frame) {
    const long phase = frame % (2 * kDragFrames);
    return kPanStep * double(phase < kDragFrames ? phase : 2 * kDragFrames - phase);
}

void frame(QImage& image, RouteLayer& layer, const Scene& scene, const geo::Camera& camera) {
    image.fill(Qt::white);  // the kept tile layer is a copy: a fill stands in for it
    QPainter painter(&image);
    MapPaintContext ctx{painter, geo::Viewport(camera, {kWidth, kHeight}), MapColors::forScheme(false)};
    layer.paint(ctx, scene.lines);
    painter.end();
    benchmark::DoNotOptimize(image.bits());
}

void panFrames(benchmark::State& state, const Scene& scene) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    RouteLayer layer;
    frame(image, layer, scene, scene.camera);  // the frame before the drag
    const int before = layer.layerRenders();
    long step = 0;
    for (auto _ : state) frame(image, layer, scene, geo::panned(scene.camera, dragOffset(++step), 0));
    state.counters["layer redraws"] = double(layer.layerRenders() - before);
    state.counters["path builds"] = double(layer.pathBuilds());
}

// Every frame moves past the margin: the layer is redrawn from the kept paths.
void redrawFrames(benchmark::State& state, const Scene& scene) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    RouteLayer layer;
    long step = 0;
    for (auto _ : state)
        frame(image, layer, scene, geo::panned(scene.camera, (++step % 2) * (RouteLayer::kMargin + kPanStep), 0));
}

// The floor: the same lines snapped to the pixel grid at the view (one point
// per pixel crossed), with the same casing and colours, built outside the
// loop and painted once a frame.
// Each line snapped to the pixel grid at the view, each kept point carrying
// the colour of the segment it ends.
std::vector<geo::ViewPoint> snapped(const MapPolyline& line, const geo::Viewport& viewport, MapPolyline& out) {
    const auto projected = geo::projectPath(viewport, line.points);
    out = line;
    out.colors.clear();
    std::vector<geo::ViewPoint> grid;
    for (std::size_t i = 0; i < projected.size(); ++i) {
        const geo::ViewPoint pixel{std::round(projected[i].x), std::round(projected[i].y)};
        const bool last = i + 1 == projected.size();
        if (!grid.empty() && pixel.x == grid.back().x && pixel.y == grid.back().y && !last) continue;
        if (!grid.empty()) out.colors.push_back(line.colors[std::min(i - 1, line.colors.size() - 1)]);
        grid.push_back(pixel);
    }
    return grid;
}

void reference(benchmark::State& state, const Scene& scene) {
    const geo::Viewport viewport(scene.camera, {kWidth, kHeight});
    std::vector<MapPolyline> lines(scene.lines.size());
    std::vector<std::vector<geo::ViewPoint>> grids;
    for (std::size_t k = 0; k < lines.size(); ++k) grids.push_back(snapped(scene.lines[k], viewport, lines[k]));
    // Drawn as the map draws (casings, then one path per colour), from every grid point.
    const auto pieces = routePieces(
        lines, [&](const MapPolyline& line) { return grids[std::size_t(&line - lines.data())]; }, 0);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintPieces(painter, pieces, QRectF(0, 0, kWidth, kHeight));
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_PanFrame_Route20k(benchmark::State& state) { panFrames(state, route20k()); }
void BM_LayerRedraw_Route20k(benchmark::State& state) { redrawFrames(state, route20k()); }
void BM_Reference_Route20k(benchmark::State& state) { reference(state, route20k()); }
void BM_PanFrame_Period200(benchmark::State& state) { panFrames(state, period200()); }
void BM_LayerRedraw_Period200(benchmark::State& state) { redrawFrames(state, period200()); }
void BM_Reference_Period200(benchmark::State& state) { reference(state, period200()); }

BENCHMARK(BM_PanFrame_Route20k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerRedraw_Route20k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_Route20k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanFrame_Period200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerRedraw_Period200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_Period200)->Unit(benchmark::kMillisecond);

}  // namespace
