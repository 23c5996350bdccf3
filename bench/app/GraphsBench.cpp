// The graphs page with twelve fields of 100 000 points each: from the
// answers to the first painted frame, and one cursor move over the painted
// page; against the chart kit's floor in the same run (twelve walks of
// 100 000 points already reduced to one min/max pair per pixel column, drawn
// once).
//
// Figures of a run are in bench/figures/graphs.md.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cmath>
#include <filesystem>

#include "ChartFloor.h"
#include "app/charts/ChartCursor.h"
#include "app/graphs/GraphsPage.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/CarCommandService.h"
#include "core/model/OnDemandReader.h"
#include "core/store/SecretStore.h"
#include "core/store/Store.h"

namespace {

using namespace qv::app;

constexpr std::size_t kFields = 12;
constexpr std::size_t kPoints = 100'000;
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

const char* kFieldNames[kFields] = {"BatteryLevel", "RatedRange",     "OutsideTemp",     "InsideTemp",
                                    "PackVoltage",  "PackCurrent",    "ModuleTempMax",   "ChargerVoltage",
                                    "Odometer",     "TpmsPressureFl", "EnergyRemaining", "ACChargingPower"};

std::map<std::string, qv::HistoryResponse> answers(double from, double to) {
    std::map<std::string, qv::HistoryResponse> all;
    for (std::size_t f = 0; f < kFields; ++f) {
        qv::HistoryResponse answer;
        answer.points.emplace();
        answer.points->reserve(kPoints);
        for (std::size_t i = 0; i < kPoints; ++i) {
            const double t = from + (to - from) * (double(i) + 0.5) / kPoints;
            const double avg = 50 + 20 * std::sin(t / 8.64e7 * 6.283 + double(f)) + 5 * std::sin(t / 7e5);
            answer.points->push_back({t, std::nullopt, avg, avg - 2, avg + 2, std::nullopt});
        }
        all[kFieldNames[f]] = std::move(answer);
    }
    return all;
}

struct Bench {
    Bench() {
        model.setSummary(qv::decode<qv::Summary>(R"({"vehicles": [{"vin": "5YJ3E7EB2NF000001", "name": "Nova"}]})"));
    }
    AppModel model;
    PageRegistry registry;
    PageRequests requests{registry};
    CarCommandService commands{model};
    PageContext context{model, requests, commands};
};

// The page gets the twelve answers and paints its first frame.
void BM_GraphsFirstPaint(benchmark::State& state) {
    Bench bench;
    const double to = 1.8e12, from = to - 2160 * 3.6e6;
    const auto all = answers(from, to);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        pages::GraphsPage page(bench.context);
        page.setCombined(false);  // one chart per field, whatever a run before stored
        page.resize(kWidth, kHeight);
        page.selectFields({std::begin(kFieldNames), std::end(kFieldNames)});
        page.present(std::nullopt, std::nullopt, all);
        page.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    }
}

// One pointer move: every chart follows the linked cursor (range(0)), or the
// one combined chart and its legend of twelve values follow it (range(1)).
void BM_GraphsCursorMove(benchmark::State& state) {
    Bench bench;
    const double to = 1.8e12, from = to - 2160 * 3.6e6;
    pages::GraphsPage page(bench.context);
    page.setCombined(state.range(0) == 1);
    page.resize(kWidth, kHeight);
    page.selectFields({std::begin(kFieldNames), std::end(kFieldNames)});
    page.present(std::nullopt, std::nullopt, answers(from, to));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    page.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    double at = from / 1000;
    for (auto _ : state) {
        at = from / 1000 + std::fmod(at - from / 1000 + 7919 * 60.0, (to - from) / 1000);
        page.cursor().setDate(at);
        page.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    }
}

// The chart kit's floor with as many series as the page has fields.
void BM_ChartKitFloor(benchmark::State& state) { qv::bench::runChartFloor(state, int(kFields)); }

BENCHMARK(BM_ChartKitFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphsFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GraphsCursorMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A home of its own: the page reads and writes its stored choices.
    const auto home = std::filesystem::temp_directory_path() / "quorvel-graphs-bench";
    std::filesystem::create_directories(home);
    qv::Store::configure({home / "config", home / "cache", std::make_shared<qv::MemorySecretStore>(), std::nullopt});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(home);
    return 0;
}
