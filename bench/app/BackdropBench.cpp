// The space appearance's animated sky as a window meets it at start: its
// first picture (everything it builds and draws before the first frame) at
// 1000 × 700 and 1600 × 1000, against the floor of that frame filled with one
// colour (what a bare window draws). The counter "kept_bytes" is what the sky
// keeps in memory after its first picture.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "app/design/SpaceBackdrop.h"

namespace {

void BM_SkyFirstPicture(benchmark::State& state) {
    const QSize size(int(state.range(0)), int(state.range(1)));
    QImage frame(size, QImage::Format_RGB32);
    qsizetype kept = 0;
    for (auto _ : state) {
        qv::design::QVSpaceUniverse sky;
        sky.setAttribute(Qt::WA_DontShowOnScreen);
        sky.resize(size);
        sky.render(&frame);
        kept = sky.keptBytes();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["kept_bytes"] = double(kept);
}
BENCHMARK(BM_SkyFirstPicture)->Args({1000, 700})->Args({1600, 1000})->Unit(benchmark::kMillisecond);

void BM_SolidFirstPicture(benchmark::State& state) {
    const QSize size(int(state.range(0)), int(state.range(1)));
    QImage frame(size, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&frame);
        painter.fillRect(frame.rect(), QColor(8, 14, 28));
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_SolidFirstPicture)->Args({1000, 700})->Args({1600, 1000})->Unit(benchmark::kMillisecond);

}  // namespace
