// The graphs page with twelve fields of 100 000 points each: from the
// answers to the first painted frame, and one cursor move over the painted
// page; against the chart kit's floor in the same run (twelve walks of
// 100 000 points already reduced to one min/max pair per pixel column, drawn
// once).
//
// Figures of a run are in bench/figures/graphs.md.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <cmath>
#include <filesystem>

#include "ChartFloor.h"
#include "app/charts/ChartCursor.h"
#include "app/charts/ChartView.h"
#include "app/graphs/FieldChartCard.h"
#include "app/graphs/GraphsPage.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/CarCommandService.h"
#include "app/services/GraphPreferences.h"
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

// The page's window on "90d" (the bench stores that choice before it starts), in ms.
std::pair<double, double> shownWindow() {
    static const double to = double(QDateTime::currentMSecsSinceEpoch());
    return {to - 2160 * 3.6e6, to};
}

// Each field's history shaped like a car's readings (qv::bench::fieldHistory),
// spread over the window, in the server's milliseconds.
std::map<std::string, qv::HistoryResponse> answers(double from, double to) {
    std::map<std::string, qv::HistoryResponse> all;
    const double step = (to - from) / 1000 / double(kPoints);
    for (std::size_t f = 0; f < kFields; ++f) {
        qv::HistoryResponse answer;
        answer.points.emplace();
        answer.points->reserve(kPoints);
        for (const auto& point : qv::bench::fieldHistory(unsigned(f + 1), from / 1000, kPoints, step))
            answer.points->push_back({point.t * 1000, std::nullopt, point.avg, point.lo, point.hi, std::nullopt});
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
    const auto [from, to] = shownWindow();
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
    const auto [from, to] = shownWindow();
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

// The page's twelve field cards painted again with their reductions kept, as
// a new appearance repaints them; against the floor of twelve plain lines at
// the cards' plot size.
struct PaintedPage {
    Bench bench;
    pages::GraphsPage page{bench.context};
    std::vector<pages::FieldChartCard*> cards;
    QImage image{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};

    PaintedPage() {
        const auto [from, to] = shownWindow();
        page.setCombined(false);
        page.resize(kWidth, kHeight);
        page.selectFields({std::begin(kFieldNames), std::end(kFieldNames)});
        page.present(std::nullopt, std::nullopt, answers(from, to));
        page.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        cards = page.fieldCharts();
    }
    QSize plotSize() { return cards.front()->chart()->layout().plot.size().toSize(); }
};

void BM_GraphsCardsPaint(benchmark::State& state) {
    PaintedPage painted;
    for (pages::FieldChartCard* card : painted.cards) card->render(&painted.image);
    for (auto _ : state)
        for (pages::FieldChartCard* card : painted.cards) {
            card->chart()->dropPlotImage();
            card->render(&painted.image);
        }
    state.counters["cards"] = double(painted.cards.size());
    state.counters["plot width"] = painted.plotSize().width();
}

// The chart kit's floor: as many plain lines as the page has fields, at the cards' plot size.
void BM_ChartKitFloor(benchmark::State& state) {
    const QSize plot = PaintedPage().plotSize();
    qv::bench::runChartFloor(state, int(kFields), plot);
}

BENCHMARK(BM_ChartKitFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphsCardsPaint)->Unit(benchmark::kMillisecond);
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
    qv::app::GraphPreferences::setPreset("90d");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(home);
    return 0;
}
