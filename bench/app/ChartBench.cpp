// Painting large series into a 1200-pixel plot, against the floor measured
// in the same run: one min/max pair per pixel column, drawn with the same
// antialiased 2-pixel pen. And one scrub move over twelve large series.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <random>

#include "app/charts/ChartCursor.h"
#include "app/charts/ChartView.h"
#include "app/charts/SeriesReduction.h"
#include "app/design/SeriesColors.h"

namespace {

using namespace qv::design::charts;

constexpr int kPlotWidth = 1200;
constexpr int kPlotHeight = 300;
constexpr std::size_t kPoints = 100'000;

SharedSeries walk(unsigned seed) {
    auto data = std::make_shared<SeriesData>();
    std::mt19937 random(seed);
    std::normal_distribution<double> step(0, 1);
    double level = 0;
    for (std::size_t i = 0; i < kPoints; ++i) {
        data->t.push_back(static_cast<double>(i) * 60);
        data->v.push_back(level += step(random));
    }
    return data;
}

ChartSpec specOf(int seriesCount) {
    ChartSpec spec;
    for (int i = 0; i < seriesCount; ++i) {
        SeriesStyle style;
        style.color = qv::design::seriesPalette()[static_cast<std::size_t>(i) % qv::design::kSeriesColorCount];
        spec.series.push_back({QString::number(i), walk(static_cast<unsigned>(i + 1)), style});
    }
    return spec;
}

QImage canvas() {
    QImage image(kPlotWidth, kPlotHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The floor: each series already reduced to one vertical min/max line per column.
void BM_FloorMinMaxPerColumn(benchmark::State& state) {
    const int seriesCount = static_cast<int>(state.range(0));
    const ChartSpec spec = specOf(seriesCount);
    std::vector<std::vector<QLineF>> lines;
    for (const ChartSeries& series : spec.series) {
        const auto extent = finiteExtent(series.data->v).value();
        const LinearMap x({0, series.data->t.back()}, 0, kPlotWidth), y(extent, kPlotHeight, 0);
        std::vector<double> lo(kPlotWidth, INFINITY), hi(kPlotWidth, -INFINITY);
        for (std::size_t i = 0; i < series.data->size(); ++i) {
            const auto column =
                std::min<std::size_t>(kPlotWidth - 1, static_cast<std::size_t>(x.toPixel(series.data->t[i])));
            lo[column] = std::min(lo[column], series.data->v[i]);
            hi[column] = std::max(hi[column], series.data->v[i]);
        }
        std::vector<QLineF> columns;
        for (int c = 0; c < kPlotWidth; ++c)
            columns.emplace_back(c + 0.5, y.toPixel(lo[static_cast<std::size_t>(c)]), c + 0.5,
                                 y.toPixel(hi[static_cast<std::size_t>(c)]));
        lines.push_back(std::move(columns));
    }
    QImage image = canvas();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (std::size_t s = 0; s < lines.size(); ++s) {
            painter.setPen(QPen(spec.series[s].style.color.resolved(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawLines(lines[s].data(), static_cast<int>(lines[s].size()));
        }
    }
}

// The kit's own paint of the plot. Warm: the reduction is kept (the plot image
// was lost to a new appearance); cold: the data or width just changed.
void paintChart(benchmark::State& state, bool keepReduction) {
    ChartView view;
    view.resize(kPlotWidth, kPlotHeight);
    view.setSpec(specOf(static_cast<int>(state.range(0))));
    QImage image = canvas();
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    for (auto _ : state) {
        if (keepReduction) {
            view.resize(kPlotWidth, kPlotHeight + 1);  // a new image, the same plot width
            view.resize(kPlotWidth, kPlotHeight);
        } else {
            view.dropCaches();
        }
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    }
}
void BM_ChartPaintWarm(benchmark::State& state) { paintChart(state, true); }
void BM_ChartPaintCold(benchmark::State& state) { paintChart(state, false); }

// One pointer move: the shared cursor changes, the overlay is drawn over the kept image.
void BM_ScrubMove(benchmark::State& state) {
    ChartView view;
    view.resize(kPlotWidth, kPlotHeight);
    view.setSpec(specOf(static_cast<int>(state.range(0))));
    QImage image = canvas();
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    double at = 0;
    for (auto _ : state) {
        at = std::fmod(at + 7919 * 60.0, kPoints * 60.0);
        view.cursor().setDate(at);
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    if (view.plotPaintCount() != 1) state.SkipWithError("the plot was painted again on a cursor move");
}

BENCHMARK(BM_FloorMinMaxPerColumn)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPaintWarm)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPaintCold)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrubMove)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
