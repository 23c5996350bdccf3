// Memory while an archive moves: importing a 90 MB file (copy, upload,
// analysis) and exporting a 200 MB archive (job, download) against a local
// server, measured as the process's resident memory above what it held before
// the run. The archives stream between files and the network, so the figure
// stays flat whatever the archive's size.
//
// - BM_ImportArchive: 90 MB, from the picked file to the review.
// - BM_ExportArchive: 200 MB, from the start to the stored archive.
// Counters: rss_growth_mb (the largest resident memory above the start, in MB,
// sampled every 5 ms) and mb_per_s.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchHome.h"
#include "app/services/transfer/TransferFlow.h"
#include "core/http/HttpTransport.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Store.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"

namespace {

using qv::app::transfer::ImportSource;
using qv::app::transfer::TransferFlow;

constexpr std::int64_t kImportBytes = 90'000'000;
constexpr std::int64_t kExportBytes = 200'000'000;

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Runs the event loop until the flow reaches `step` (or fails), sampling memory.
double runUntil(TransferFlow& flow, TransferFlow::Step step, double before) {
    double peak = before;
    QElapsedTimer clock;
    clock.start();
    while (flow.step() != step && flow.step() != TransferFlow::Step::failed && clock.elapsed() < 120'000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        peak = std::max(peak, residentMegabytes());
    }
    return peak - before;
}

struct Server {
    qv::bench::BenchHome home{"transfer"};
    qv::test::DevServer server;
    Server() {
        qv::Store::setServerURL(server.url());
        login(qv::API::main(), *qv::Url::parse(server.url()), server.email(), server.password());
        server.transferSwitches(qv::Json{{"polls", 1}, {"exportBytes", kExportBytes}, {"maxBytes", 1e9}});
    }
};

void BM_ImportArchive(benchmark::State& state) {
    Server local;
    const auto archive = std::filesystem::temp_directory_path() / "quorvel-bench-import.zip";
    local.server.writeSampleArchive(archive, kImportBytes);
    double growth = 0;
    for (auto _ : state) {
        TransferFlow flow(TransferFlow::Kind::importData, TransferFlow::Step::uploading);
        flow.setPollInterval(std::chrono::milliseconds(20));
        const double before = residentMegabytes();
        flow.startImport(archive, ImportSource::autoDetect);
        growth = std::max(growth, runUntil(flow, TransferFlow::Step::review, before));
        if (flow.step() != TransferFlow::Step::review) state.SkipWithError(flow.failure().value_or("stuck").c_str());
    }
    std::filesystem::remove(archive);
    state.counters["rss_growth_mb"] = growth;
    state.counters["mb_per_s"] =
        benchmark::Counter(double(kImportBytes) / 1e6 * double(state.iterations()), benchmark::Counter::kIsRate);
    qv::closePooledConnections();
}
BENCHMARK(BM_ImportArchive)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_ExportArchive(benchmark::State& state) {
    Server local;
    double growth = 0;
    for (auto _ : state) {
        TransferFlow flow(TransferFlow::Kind::exportData, TransferFlow::Step::choosing);
        flow.setPollInterval(std::chrono::milliseconds(20));
        const double before = residentMegabytes();
        flow.startExport({});
        growth = std::max(growth, runUntil(flow, TransferFlow::Step::exported, before));
        if (flow.step() != TransferFlow::Step::exported) state.SkipWithError(flow.failure().value_or("stuck").c_str());
    }
    state.counters["rss_growth_mb"] = growth;
    state.counters["mb_per_s"] =
        benchmark::Counter(double(kExportBytes) / 1e6 * double(state.iterations()), benchmark::Counter::kIsRate);
    qv::closePooledConnections();
}
BENCHMARK(BM_ExportArchive)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
