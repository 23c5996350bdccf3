// Painting large series into a 1200-pixel plot, against the floor measured
// in the same run: one min/max pair per pixel column, drawn with the same
// antialiased 2-pixel pen. And one scrub move over twelve large series.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cmath>

#include "ChartFloor.h"
#include "app/charts/ChartCursor.h"
#include "app/charts/ChartView.h"

namespace {

using namespace qv::design::charts;

constexpr int kPlotWidth = qv::bench::kFloorPlotWidth;
constexpr int kPlotHeight = qv::bench::kFloorPlotHeight;
constexpr std::size_t kPoints = qv::bench::kFloorPoints;

ChartSpec specOf(int seriesCount) { return qv::bench::walksSpec(seriesCount); }

QImage canvas() {
    QImage image(kPlotWidth, kPlotHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The floor: each series already reduced to one vertical min/max line per column.
void BM_FloorMinMaxPerColumn(benchmark::State& state) { qv::bench::runChartFloor(state, int(state.range(0))); }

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
