// One pan frame of the maps' coloured routes, against the floor measured in
// the same run: the same route simplified to the pixel grid (one point per
// pixel it crosses) and painted once as a single antialiased line of the same
// width.
//
// - BM_PanFrame_Route20k: a drive of 20 000 points, coloured by consumption
//   into runs and strokes, painted with its casing at a camera moved by 3
//   points, as a drag repaints the overlays over the kept tile layer.
// - BM_PanFrame_Period200: a period of 200 routes of 1 000 points each.
// - BM_Reference_Simplified20k: the floor for the first.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/mapview/MapPainter.h"
#include "app/mapview/RouteColoring.h"
#include "core/geo/Camera.h"

namespace {

using namespace qv;
using namespace qv::design;

constexpr int kWidth = 1200;
constexpr int kHeight = 800;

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

std::vector<geo::Coordinate> coordinatesOf(const std::vector<TrailPoint>& points) {
    std::vector<geo::Coordinate> out;
    for (const auto& p : points) out.push_back({*p.latitude, *p.longitude});
    return out;
}

geo::Camera cameraFor(const std::vector<geo::Coordinate>& all) {
    return *geo::fitCoordinates(all, {kWidth, kHeight}, {20, 20, 20, 20}, 400);
}

void panFrames(benchmark::State& state, const std::vector<MapPolyline>& lines, geo::Camera camera) {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        image.fill(Qt::white);  // the kept tile layer is a copy: a fill stands in for it
        QPainter painter(&image);
        MapPaintContext ctx{painter, geo::Viewport(geo::panned(camera, (step++ % 20) * 3, 0), {kWidth, kHeight}),
                            MapColors::forScheme(false)};
        paintPolylines(ctx, lines);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_PanFrame_Route20k(benchmark::State& state) {
    const auto points = route(20000, 48.10, 11.50, 1);
    const auto lines = consumptionPolylines(buildConsumptionRuns(points, geo::RouteMetric::wh), geo::RouteMetric::wh);
    panFrames(state, lines, cameraFor(coordinatesOf(points)));
}

void BM_PanFrame_Period200(benchmark::State& state) {
    std::vector<MapPolyline> lines;
    std::vector<geo::Coordinate> all;
    for (int r = 0; r < 200; ++r) {
        const auto points = route(1000, 48.10 + (r % 20) * 0.004, 11.50 + (r / 20) * 0.006, r);
        auto routeLines = consumptionPolylines(buildConsumptionRuns(points, geo::RouteMetric::wh), geo::RouteMetric::wh,
                                               1, 1, QString::number(r));
        for (auto& line : routeLines) lines.push_back(std::move(line));
        const auto c = coordinatesOf(points);
        all.insert(all.end(), c.begin(), c.end());
    }
    panFrames(state, lines, cameraFor(all));
}

void BM_Reference_Simplified20k(benchmark::State& state) {
    const auto points = route(20000, 48.10, 11.50, 1);
    const auto coordinates = coordinatesOf(points);
    const geo::Viewport viewport(cameraFor(coordinates), {kWidth, kHeight});
    // Simplified once, outside the frame: one point per pixel crossed.
    QPainterPath path;
    QPoint last(-1, -1);
    for (const auto& v : geo::projectPath(viewport, coordinates)) {
        const QPoint pixel(int(std::lround(v.x)), int(std::lround(v.y)));
        if (pixel == last) continue;
        if (path.isEmpty())
            path.moveTo(pixel);
        else
            path.lineTo(pixel);
        last = pixel;
    }
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x2a, 0x78, 0xd6), kRouteLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
        painter.end();
        benchmark::DoNotOptimize(image.bits());
    }
}

BENCHMARK(BM_PanFrame_Route20k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanFrame_Period200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_Simplified20k)->Unit(benchmark::kMillisecond);

}  // namespace
