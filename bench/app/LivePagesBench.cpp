// A driving car's reading on the data page (the sample car's 81 fields) and
// on the alerts page (a first page of 50 events), each in a window shown
// offscreen: per iteration the stream's new values and the driving probe's
// car-list change arrive, the page takes them and the window paints its
// frame. The milliseconds per iteration are the window thread's cost of one
// reading; "core_share" is that cost at one reading every 3 s, the probe's
// pace while the car drives. The reference, /0, paints the same frame
// without a reading: what is left above it is the reading's own cost.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BenchHome.h"
#include "app/alerts/AlertsPage.h"
#include "app/data/DataPage.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/CarCommandService.h"
#include "core/model/Account.h"
#include "core/model/Feed.h"
#include "core/model/FieldHistory.h"
#include "core/model/Latest.h"
#include "core/store/Preferences.h"
#include "core/store/SecretStore.h"
#include "core/store/Store.h"

namespace {

constexpr QSize kWindow{1000, 700};
constexpr double kSecondsBetweenReadings = 3;
constexpr std::size_t kFirstPage = 50;

std::string fixture(const std::string& name) {
    std::ifstream file(std::string(QUORVEL_FIXTURES) + "/server/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The model, the page's context and a window around the page.
struct Stage {
    qv::app::AppModel model;
    qv::app::PageRegistry registry;
    qv::app::PageRequests requests{registry};
    qv::app::CarCommandService commands{model};
    qv::app::PageContext context{model, requests, commands};
    QWidget window;
    double step = 0;

    Stage() {
        model.setScrollGate(nullptr);
        model.setSummary(qv::decode<qv::Summary>(fixture("summary.json")));
        model.setLatest(qv::decode<qv::Latest>(fixture("latest-5YJ3E7EB2NF000001.json")));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        window.resize(kWindow);
    }
    void show(QWidget* page) {
        window.layout()->addWidget(page);
        window.show();
        frame();
    }
    // What a driving car sends between two frames: new speed, power and
    // odometer, and the probe's speed in the car list.
    void reading() {
        step += 1;
        model.modifySummary([&](std::optional<qv::Summary>& summary) { summary->vehicles->front().speed = step; });
        qv::Latest latest = *model.latest();
        (*latest.data)["VehicleSpeed"] = qv::FieldEntry{qv::JSONValue::number(30 + std::fmod(step, 50)), step};
        (*latest.data)["Odometer"] = qv::FieldEntry{qv::JSONValue::number(23874 + step / 10), step};
        (*latest.data)["PackCurrent"] = qv::FieldEntry{qv::JSONValue::number(-40 + std::fmod(step, 80)), step};
        model.setLatest(std::move(latest));
    }
    void frame() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();  // rows a rebuild added show a turn later
        QPixmap picture(kWindow);
        window.render(&picture);
        benchmark::DoNotOptimize(picture);
    }
};

void run(benchmark::State& state, Stage& stage) {
    const bool readings = state.range(0) != 0;
    for (auto _ : state) {
        if (readings) stage.reading();
        stage.frame();
    }
    state.SetLabel(readings ? "a reading and its frame" : "the frame alone");
    state.counters["core_share"] = benchmark::Counter(double(state.iterations()) * kSecondsBetweenReadings,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DataPageReading(benchmark::State& state) {
    Stage stage;
    auto* page = new qv::app::pages::DataPage(stage.context);
    page->presentCatalog(qv::decode<qv::FieldsCatalog>(fixture("fields-5YJ3E7EB2NF000001.json")));
    stage.show(page);
    run(state, stage);
}
BENCHMARK(BM_DataPageReading)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AlertsPageReading(benchmark::State& state) {
    Stage stage;
    auto* page = new qv::app::pages::AlertsPage(stage.context);
    auto feed = qv::decode<qv::FeedPage>(fixture("events-feed.json"));
    if (feed.events && feed.events->size() > kFirstPage) feed.events->resize(kFirstPage);
    feed.total = std::int64_t(kFirstPage);
    page->present(feed, 0);
    stage.show(page);
    run(state, stage);
}
BENCHMARK(BM_AlertsPageReading)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qv::bench::BenchHome home("live-pages-bench");
    qv::prefs::set(qv::prefs::selectedVIN, "5YJ3E7EB2NF000001");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
