// Painting large series into a plot, against the floor measured in the same
// run: one min/max pair per pixel column, drawn with the same antialiased
// 2-pixel pen. Plain lines (twelve walks in one plot), and the graphs page's
// own field chart as the page builds it: a line over its min/max
// band with axes and grid, from 70 days of one reading a minute. And one
// scrub move over twelve large series.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cmath>

#include "ChartFloor.h"
#include "app/charts/ChartCursor.h"
#include "app/charts/ChartView.h"
#include "app/graphs/FieldChartCard.h"

namespace {

using namespace qv::design::charts;

constexpr int kPlotWidth = qv::bench::kFloorPlotWidth;
constexpr int kPlotHeight = qv::bench::kFloorPlotHeight;
constexpr std::size_t kPoints = qv::bench::kFloorPoints;
constexpr double kHistoryStart = 1.7e9;

QImage canvas() {
    QImage image(kPlotWidth, kPlotHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The chart the graphs page draws for one field, as the page describes it.
ChartSpec fieldSpec() {
    static const auto points = qv::bench::fieldHistory(7, kHistoryStart, kPoints);
    ChartCursor cursor;
    qv::app::pages::FieldChartCard card(cursor, {}, {});
    qv::app::pages::FieldChartInput input;
    input.field = "OutsideTemp";
    input.title = QStringLiteral("Outside temperature");
    input.unit = "°C";
    input.points = &points;
    input.revision = 1;
    input.window = {kHistoryStart * 1000, (kHistoryStart + double(kPoints) * 60) * 1000};
    card.setInput(input);
    return card.chart()->spec();
}

ChartSpec specOf(int kind) { return kind == 0 ? fieldSpec() : qv::bench::walksSpec(kind); }

// The field chart's plot at the benchmarks' size, inside its axes.
QSize fieldPlotSize() {
    ChartView view;
    view.resize(kPlotWidth, kPlotHeight);
    view.setSpec(fieldSpec());
    return view.layout().plot.size().toSize();
}

// The floor: each series already reduced to one vertical min/max line per
// column; /0 is one series at the field chart's plot size.
void BM_FloorMinMaxPerColumn(benchmark::State& state) {
    if (state.range(0) == 0) return qv::bench::runChartFloor(state, 1, fieldPlotSize());
    qv::bench::runChartFloor(state, int(state.range(0)));
}

// The kit's own paint of the plot: /0 the graphs page's field chart, /n that
// many walks. Warm: the reduction is kept (the plot image was lost to a new
// appearance); cold: the data or width just changed.
void paintChart(benchmark::State& state, bool keepReduction) {
    ChartView view;
    view.resize(kPlotWidth, kPlotHeight);
    view.setSpec(specOf(static_cast<int>(state.range(0))));
    QImage image = canvas();
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    for (auto _ : state) {
        if (keepReduction)
            view.dropPlotImage();
        else
            view.dropCaches();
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

BENCHMARK(BM_FloorMinMaxPerColumn)->Arg(0)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPaintWarm)->Arg(0)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPaintCold)->Arg(0)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrubMove)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
