// First paint of the dashboard with everything it needs already at hand
// (the car list and the car's values in the model, its side data in the
// cache), against a bare window that draws a line of text in the same fonts,
// measured in the same run. Each iteration builds the window, lays it out
// and paints its first frame offscreen; the resident memory each kind adds
// is reported as a counter. This is the widgets' own part of a start; a
// start as a member meets it (the process, the keyring holding the session,
// the cache read from disk) is measured by scripts/measure-first-paint.
// Beside it, what one new reading costs the dashboard once it is on screen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>

#include "app/dashboard/DashboardPage.h"
#include "app/design/Fonts.h"
#include "app/design/TypeRoles.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/CarCommandService.h"
#include "core/store/Preferences.h"
#include "core/store/SecretStore.h"
#include "core/store/Store.h"

namespace {

constexpr QSize kWindow{1000, 700};

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

void paintFirstFrame(QWidget& window) {
    window.resize(kWindow);
    window.ensurePolished();
    window.layout()->activate();
    QPixmap frame(kWindow);
    window.render(&frame);
    benchmark::DoNotOptimize(frame);
}

void BM_BareWindowFirstPaint(benchmark::State& state) {
    const double before = residentMegabytes();
    for (auto _ : state) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* title = new QLabel(QStringLiteral("Nova"), &window);
        title->setFont(qv::design::displayFont(qv::design::type::kHeroTitle, QFont::Bold));
        auto* line = new QLabel(QStringLiteral("5YJ3E7EB2NF000001  ·  Model 3  ·  38,421 km"), &window);
        line->setFont(qv::design::themedFont(qv::design::FontDesign::Default, qv::design::type::kNote, QFont::Normal));
        layout->addWidget(title);
        layout->addWidget(line);
        paintFirstFrame(window);
    }
    state.counters["rss_added_mb"] = residentMegabytes() - before;
}
BENCHMARK(BM_BareWindowFirstPaint)->Unit(benchmark::kMillisecond);

void BM_DashboardFirstPaint(benchmark::State& state) {
    qv::app::AppModel model;
    model.setScrollGate(nullptr);
    model.setSummary(qv::decode<qv::Summary>(
        R"({"tesla":{"connected":true},"vehicles":[{"vin":"5YJ3E7EB2NF000001","name":"Nova","state":"online"}]})"));
    model.setLatest(qv::decode<qv::Latest>(
        R"({"data":{"BatteryLevel":{"v":78,"ts":1797390000000},"CarType":{"v":"model3"},"Odometer":{"v":23874},
            "InsideTemp":{"v":21.5},"DetailedChargeState":{"v":"Disconnected"}}})"));
    qv::app::PageRegistry registry;
    qv::app::PageRequests requests(registry);
    qv::app::CarCommandService commands(model);
    qv::app::PageContext context{model, requests, commands};
    const double before = residentMegabytes();
    for (auto _ : state) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new qv::app::pages::DashboardPage(context, &window));
        paintFirstFrame(window);
    }
    state.counters["rss_added_mb"] = residentMegabytes() - before;
}
BENCHMARK(BM_DashboardFirstPaint)->Unit(benchmark::kMillisecond);

// One reading on a dashboard on screen: the model takes it, the page shows
// it and paints what it repainted, alternating between two battery levels as
// a charging car reports them (the car's figures change, nothing else).
void BM_DashboardReading(benchmark::State& state) {
    qv::app::AppModel model;
    model.setScrollGate(nullptr);
    model.setSummary(qv::decode<qv::Summary>(
        R"({"tesla":{"connected":true},"vehicles":[{"vin":"5YJ3E7EB2NF000001","name":"Nova","state":"online"}]})"));
    const auto reading = [](int level) {
        return qv::decode<qv::Latest>(R"({"data":{"BatteryLevel":{"v":)" + std::to_string(level) +
                                      R"(,"ts":1797390000000},"CarType":{"v":"model3"},"Odometer":{"v":23874},
            "ChargeLimitSoc":{"v":80},"InsideTemp":{"v":21.5},"DetailedChargeState":{"v":"Disconnected"}}})");
    };
    model.setLatest(reading(60));
    qv::app::PageRegistry registry;
    qv::app::PageRequests requests(registry);
    qv::app::CarCommandService commands(model);
    qv::app::PageContext context{model, requests, commands};
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new qv::app::pages::DashboardPage(context, &window));
    window.resize(kWindow);
    window.show();
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
    int level = 60;
    for (auto _ : state) {
        level = level == 60 ? 61 : 60;
        model.setLatest(reading(level));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_DashboardReading)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto home = std::filesystem::temp_directory_path() / "quorvel-dashboard-bench";
    std::filesystem::create_directories(home);
    qv::Store::configure({home / "config", home / "cache", std::make_shared<qv::MemorySecretStore>(), std::nullopt});
    qv::prefs::set(qv::prefs::selectedVIN, "5YJ3E7EB2NF000001");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(home);
    return 0;
}
