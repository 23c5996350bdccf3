#pragma once
// The chart kit's floor, shared by the benchmarks that compare against it:
// large random walks, each already reduced to one vertical min/max line per
// pixel column of a 1200 × 300 plot, drawn with the charts' antialiased
// 2-pixel pen. Nothing that paints those series can do less.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <random>

#include "app/charts/ChartSpec.h"
#include "app/charts/SeriesReduction.h"
#include "app/design/SeriesColors.h"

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

// Draws `seriesCount` reduced walks per iteration.
inline void runChartFloor(benchmark::State& state, int seriesCount) {
    using namespace design::charts;
    const ChartSpec spec = walksSpec(seriesCount);
    std::vector<std::vector<QLineF>> lines;
    for (const ChartSeries& series : spec.series) {
        const auto extent = finiteExtent(series.data->v).value();
        const LinearMap x({0, series.data->t.back()}, 0, kFloorPlotWidth), y(extent, kFloorPlotHeight, 0);
        std::vector<double> lo(kFloorPlotWidth, INFINITY), hi(kFloorPlotWidth, -INFINITY);
        for (std::size_t i = 0; i < series.data->size(); ++i) {
            const auto column =
                std::min<std::size_t>(kFloorPlotWidth - 1, static_cast<std::size_t>(x.toPixel(series.data->t[i])));
            lo[column] = std::min(lo[column], series.data->v[i]);
            hi[column] = std::max(hi[column], series.data->v[i]);
        }
        std::vector<QLineF> columns;
        for (int c = 0; c < kFloorPlotWidth; ++c)
            columns.emplace_back(c + 0.5, y.toPixel(lo[static_cast<std::size_t>(c)]), c + 0.5,
                                 y.toPixel(hi[static_cast<std::size_t>(c)]));
        lines.push_back(std::move(columns));
    }
    QImage image(kFloorPlotWidth, kFloorPlotHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (std::size_t s = 0; s < lines.size(); ++s) {
            painter.setPen(QPen(spec.series[s].style.color.resolved(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawLines(lines[s].data(), static_cast<int>(lines[s].size()));
        }
    }
}

}  // namespace qv::bench
