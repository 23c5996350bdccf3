// The driving view's two real-time paths, in one run: one frame of the
// cluster gauge (retarget and paint at 800 × 800) against the 16.7 ms of a
// 60 Hz frame, and one second of the drive sound (48 kHz stereo, in buffers
// of 512 frames, gate open and a click) against one second of real time.
// Each reports its share of that budget as the counter "budget_share".

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <vector>

#include "app/driving/ClusterGauge.h"
#include "app/services/drivesound/DriveSynth.h"

namespace {

constexpr int kGaugeSide = 800;
constexpr double kFrameBudgetSeconds = 1.0 / 60;
constexpr int kRate = 48000;
constexpr int kBuffer = 512;

void BM_GaugeFrame(benchmark::State& state) {
    qv::app::pages::ClusterGauge gauge;
    gauge.resize(kGaugeSide, kGaugeSide);
    QImage image(kGaugeSide, kGaugeSide, QImage::Format_ARGB32_Premultiplied);
    double now = 0;
    int frame = 0;
    for (auto _ : state) {
        // A new reading every 15 frames keeps the springs moving.
        if (frame++ % 15 == 0) {
            qv::app::pages::GaugeInput input;
            input.speedMph = 30 + (frame % 90);
            input.powerKw = (frame % 60) - 20;
            input.soc = 70;
            input.rangeText = "212 km";
            gauge.setInput(input);
        }
        image.fill(Qt::transparent);
        QPainter painter(&image);
        gauge.paintFrame(painter, QRectF(0, 0, kGaugeSide, kGaugeSide), now);
        now += kFrameBudgetSeconds;
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["budget_share"] = benchmark::Counter(double(state.iterations()) * kFrameBudgetSeconds,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SynthSecond(benchmark::State& state) {
    qv::app::sound::DriveSynth synth(kRate);
    std::vector<float> left(kBuffer), right(kBuffer);
    bool gate = false;
    const auto targets = qv::app::sound::synthTargets(70, 60, 120, gate);
    for (auto _ : state) {
        for (int at = 0; at < kRate; at += kBuffer) {
            synth.render(left.data(), right.data(), kBuffer, targets, at == 0);
            benchmark::DoNotOptimize(left.data());
        }
    }
    // Seconds of work per second of sound.
    state.counters["budget_share"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_GaugeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthSecond)->Unit(benchmark::kMillisecond);

}  // namespace
