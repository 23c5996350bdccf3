#pragma once
// The chart kit's floor, shared by the benchmarks that compare against it:
// large random walks, each already reduced to one vertical min/max line per
// pixel column of a plot, drawn with the charts' antialiased 2-pixel pen.
// Nothing that paints those series can do less.
//
// And the history the graphs page shows: a field read once a minute for 70
// days, its average with the minimum and maximum of each minute, shaped like
// a car's readings (a daily swing, drift, sudden steps, noise).

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <random>

#include "app/charts/ChartSpec.h"
#include "app/charts/SeriesReduction.h"
#include "app/design/SeriesColors.h"
#include "core/fields/ChartPoints.h"

namespace qv::bench {

inline constexpr int kFloorPlotWidth = 1200;
inline constexpr int kFloorPlotHeight = 300;
inline constexpr std::size_t kFloorPoints = 100'000;

// A walk of one point a minute.
inline design::charts::SharedSeries randomWalk(unsigned seed) {
    auto data = std::make_shared<design::charts::SeriesData>();
    std::mt19937 random(seed);
    std::normal_distribution<double> step(0, 1);
    double level = 0;
    for (std::size_t i = 0; i < kFloorPoints; ++i) {
        data->t.push_back(static_cast<double>(i) * 60);
        data->v.push_back(level += step(random));
    }
    return data;
}

inline design::charts::ChartSpec walksSpec(int seriesCount) {
    design::charts::ChartSpec spec;
    for (int i = 0; i < seriesCount; ++i) {
        design::charts::SeriesStyle style;
        style.color = design::seriesPalette()[static_cast<std::size_t>(i) % design::kSeriesColorCount];
        spec.series.push_back({QString::number(i), randomWalk(static_cast<unsigned>(i + 1)), style});
    }
    return spec;
}

// `count` readings of one field (a minute apart unless told) from `from` (seconds since 1970): a daily
// swing, a slow drift, a step now and then (a charge starts, the heater goes
// on) and noise on every reading; each minute's band spreads by its own
// noise around the average.
inline std::vector<fields::ChartPoint> fieldHistory(unsigned seed, double from, std::size_t count,
                                                    double stepSeconds = 60) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 1);
    std::uniform_real_distribution<double> chance(0, 1);
    std::vector<fields::ChartPoint> points;
    points.reserve(count);
    double drift = 0, step = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = from + static_cast<double>(i) * stepSeconds;
        drift += 0.05 * noise(random);
        if (chance(random) < 0.002) step = 8 * noise(random);
        const double avg = 50 + 15 * std::sin(t / 86400 * 6.283 + seed) + drift + step + 0.8 * noise(random);
        const double spread = 0.5 + std::abs(noise(random));
        points.push_back({t, avg, avg - spread, avg + spread * (0.5 + chance(random))});
    }
    return points;
}

// Draws `seriesCount` walks reduced to a plot of `plot` per iteration.
inline void runChartFloor(benchmark::State& state, int seriesCount,
                          QSize plot = QSize(kFloorPlotWidth, kFloorPlotHeight)) {
    using namespace design::charts;
    const ChartSpec spec = walksSpec(seriesCount);
    const auto width = static_cast<std::size_t>(plot.width());
    std::vector<std::vector<QLineF>> lines;
    for (const ChartSeries& series : spec.series) {
        const auto extent = finiteExtent(series.data->v).value();
        const LinearMap x({0, series.data->t.back()}, 0, plot.width()), y(extent, plot.height(), 0);
        std::vector<double> lo(width, INFINITY), hi(width, -INFINITY);
        for (std::size_t i = 0; i < series.data->size(); ++i) {
            const auto column =
                std::min<std::size_t>(width - 1, static_cast<std::size_t>(x.toPixel(series.data->t[i])));
            lo[column] = std::min(lo[column], series.data->v[i]);
            hi[column] = std::max(hi[column], series.data->v[i]);
        }
        std::vector<QLineF> columns;
        for (std::size_t c = 0; c < width; ++c)
            columns.emplace_back(double(c) + 0.5, y.toPixel(lo[c]), double(c) + 0.5, y.toPixel(hi[c]));
        lines.push_back(std::move(columns));
    }
    QImage image(plot, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (std::size_t s = 0; s < lines.size(); ++s) {
            painter.setPen(QPen(spec.series[s].style.color.resolved(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawLines(lines[s].data(), static_cast<int>(lines[s].size()));
        }
    }
    state.counters["plot width"] = plot.width();
}

}  // namespace qv::bench
