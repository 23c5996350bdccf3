// Pan frames of the maps' coloured routes, on tracks shaped like a car's GPS
// log: a reading a second, turns at junctions, bends, stops at lights where
// the readings pile up, metres of noise on every reading and now and then
// one far off, and a consumption that changes colour every few readings.
//
// A pan frame is what the map view does on a drag: the camera moved by 3
// points from the last frame, its kept paths and layer reused, the overlays
// painted over the kept tile layer (a white fill stands in for it). The drag
// runs one way for 2 000 frames, so it passes the layer's margin again and
// again; each frame's time is kept, and the 99th percentile and the worst
// frame are reported beside the mean (wall and this thread's CPU).
//
// - BM_PanFrames_Drive20k/0: a drive of 20 000 readings, the whole drive in view.
// - BM_PanFrames_Drive20k/1: the same drive at street level (1.6 m a point).
// - BM_PanFrames_Period200: a period of 200 drives of 1 000 readings each.
// - BM_PanFrames_PeriodPages/N: the same period as the history map gets it,
//   page by page (each page a shared group appended to the drawn set, the
//   paths and layers made on workers), then dragged by N points a frame: 3
//   as above, 24 for a quick drag that reaches the margin before a layer
//   drawn ahead may be ready.
// - BM_Reference_*: the floor: the lines snapped to the pixel grid at the
//   view (one point per pixel crossed), casing and colours the same, built
//   outside the loop and painted once a frame.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <random>
#include <thread>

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

// Metres to degrees near the start.
constexpr double kMetresPerDegree = 111'320;

std::vector<TrailPoint> route(int count, double lat0, double lon0, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 1);
    std::uniform_real_distribution<double> chance(0, 1);
    std::vector<TrailPoint> points;
    points.reserve(std::size_t(count));
    double east = 0, north = 0, heading = chance(random) * 6.283, speed = 12, consumption = 160;
    int stopped = 0;
    const double lonScale = kMetresPerDegree * std::cos(lat0 * 3.14159265 / 180);
    for (int i = 0; i < count; ++i) {
        if (chance(random) < 0.004) heading += (chance(random) < 0.5 ? 1 : -1) * 1.5708;      // a junction
        heading += 0.03 * noise(random);                                                      // bends
        if (stopped == 0 && chance(random) < 0.003) stopped = 15 + int(45 * chance(random));  // lights
        if (stopped > 0) {
            --stopped;
            speed = 0;
        } else {
            speed = std::clamp(speed + 0.8 * noise(random) + 0.05 * (14 - speed), 2.0, 33.0);
        }
        east += speed * std::cos(heading);
        north += speed * std::sin(heading);
        const double error = chance(random) < 0.01 ? 20 : 4;  // metres; one reading in a hundred far off
        consumption = std::clamp(consumption + 25 * noise(random) + 0.1 * (160 - consumption), -80.0, 420.0);
        TrailPoint p;
        p.ts = i * 1000.0;
        p.latitude = lat0 + (north + error * noise(random)) / kMetresPerDegree;
        p.longitude = lon0 + (east + error * noise(random)) / lonScale;
        p.whPerKm = consumption;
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
        const auto trail = routes == 1
                               ? route(points, 48.10, 11.50, 1)
                               : route(points, 48.10 + (r % 20) * 0.004, 11.50 + (r / 20) * 0.006, unsigned(r + 2));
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

// The same drive at street level, centred on its middle reading.
const Scene& route20kStreet() {
    static const Scene scene = [] {
        Scene street = route20k();
        const MapPolyline& line = street.lines[street.lines.size() / 2];
        street.camera = geo::Camera{geo::mapPointFor(line.points[line.points.size() / 2]), 16};
        return street;
    }();
    return scene;
}

const Scene& period200() {
    static const Scene scene = sceneOf(200, 1000);
    return scene;
}

void frame(QImage& image, RouteLayer& layer, const Scene& scene, const geo::Camera& camera) {
    image.fill(Qt::white);  // the kept tile layer is a copy: a fill stands in for it
    QPainter painter(&image);
    MapPaintContext ctx{painter, geo::Viewport(camera, {kWidth, kHeight}), MapColors::forScheme(false)};
    layer.paint(ctx, scene.lines);
    painter.end();
    benchmark::DoNotOptimize(image.bits());
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

// The drag: one frame per iteration, `step` pan steps from the start, at the
// display's pace (a frame every 1/60 s, as a member's drag delivers them; the
// wait is not timed), with the layer's redraws and the frame times.
void timeDrag(benchmark::State& state, const RouteLayer& layer, const std::function<void(long step)>& drawStep) {
    const int before = layer.layerRenders();
    std::vector<double> wall, cpu;
    long step = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = threadSeconds();
        drawStep(++step);
        cpu.push_back((threadSeconds() - startCpu) * 1e3);
        wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        std::this_thread::sleep_until(start + std::chrono::microseconds(16'667));
        state.ResumeTiming();
    }
    state.counters["layer redraws"] = double(layer.layerRenders() - before);
    state.counters["drawn ahead"] = double(layer.aheadRenders());
    state.counters["p99 wall ms"] = percentile(wall, 0.99);
    state.counters["p99 cpu ms"] = percentile(cpu, 0.99);
    state.counters["worst wall ms"] = percentile(wall, 1);
}

// The drag going one way; the first frame (the paths built for the scale) is
// drawn before.
void panFrames(benchmark::State& state, const Scene& scene) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    RouteLayer layer;
    frame(image, layer, scene, scene.camera);
    timeDrag(state, layer, [&](long step) {
        frame(image, layer, scene, geo::panned(scene.camera, kPanStep * double(step), kPanStep * double(step) / 3));
    });
}

void groupFrame(QImage& image, RouteLayer& layer, const std::vector<MapLineGroup>& groups, const geo::Camera& camera) {
    image.fill(Qt::white);
    QPainter painter(&image);
    MapPaintContext ctx{painter, geo::Viewport(camera, {kWidth, kHeight}), MapColors::forScheme(false)};
    layer.paint(ctx, groups, {});
    painter.end();
    benchmark::DoNotOptimize(image.bits());
}

// The period's routes in 8 pages, the drawn set growing by doubling as the
// history map's does (1, 2, 4, 8 pages), each set drawn on a worker before
// the next is handed over; then the drag, timed as in `panFrames`.
void BM_PanFrames_PeriodPages(benchmark::State& state) {
    const Scene& scene = period200();
    const double panStep = double(state.range(0));
    constexpr std::size_t kPages = 8;
    const std::size_t perPage = (scene.lines.size() + kPages - 1) / kPages;
    std::vector<MapLineGroup> pages;
    for (std::size_t first = 0; first < scene.lines.size(); first += perPage) {
        const auto begin = scene.lines.begin() + std::ptrdiff_t(first);
        const auto end = scene.lines.begin() + std::ptrdiff_t(std::min(scene.lines.size(), first + perPage));
        pages.push_back({std::make_shared<const std::vector<MapPolyline>>(begin, end)});
    }
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    RouteLayer layer;
    layer.setWorkerPositions(0);  // as the history map: its routes are drawn on workers
    for (std::size_t shown = 1; shown <= pages.size(); shown *= 2) {
        const std::vector<MapLineGroup> set(pages.begin(), pages.begin() + std::ptrdiff_t(shown));
        layer.linesChanged();
        do {
            groupFrame(image, layer, set, scene.camera);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (layer.drawingOnWorker());
        groupFrame(image, layer, set, scene.camera);
    }
    timeDrag(state, layer, [&](long step) {
        groupFrame(image, layer, pages, geo::panned(scene.camera, panStep * double(step), panStep * double(step) / 3));
    });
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

const Scene& drive(benchmark::State& state) { return state.range(0) == 0 ? route20k() : route20kStreet(); }
void BM_PanFrames_Drive20k(benchmark::State& state) { panFrames(state, drive(state)); }
void BM_LayerRedraw_Drive20k(benchmark::State& state) { redrawFrames(state, drive(state)); }
void BM_Reference_Drive20k(benchmark::State& state) { reference(state, drive(state)); }
void BM_PanFrames_Period200(benchmark::State& state) { panFrames(state, period200()); }
void BM_LayerRedraw_Period200(benchmark::State& state) { redrawFrames(state, period200()); }
void BM_Reference_Period200(benchmark::State& state) { reference(state, period200()); }

constexpr int kDragFrames = 2000;
BENCHMARK(BM_PanFrames_Drive20k)->Arg(0)->Arg(1)->Iterations(kDragFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerRedraw_Drive20k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_Drive20k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanFrames_Period200)->Iterations(kDragFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanFrames_PeriodPages)->Arg(3)->Arg(24)->Iterations(kDragFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerRedraw_Period200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_Period200)->Unit(benchmark::kMillisecond);

}  // namespace
