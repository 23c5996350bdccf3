// The live stream's path into the application, in messages per second.
//
// - BM_StreamToLiveState: bytes in memory through the real reader (line
//   splitting, event names), read into messages, left in the stream's inbox
//   and merged by the model in batches, as the running application does.
// - BM_StreamEndToEnd: the real connection to a local server playing a burst,
//   from the socket to the model's change signal.
// - BM_StreamServerAlone: the same burst read by a reader that only counts
//   messages: what the server sends, the reference for the line above.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "BenchHome.h"
#include "app/model/AppModel.h"
#include "app/model/StreamInbox.h"
#include "core/http/HttpStreaming.h"
#include "core/http/HttpTransport.h"
#include "core/model/Account.h"
#include "core/model/Latest.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Preferences.h"
#include "core/store/SecretStore.h"
#include "core/store/Store.h"
#include "core/stream/EventStreamConnection.h"
#include "core/stream/EventStreamParser.h"
#include "core/text/NumberText.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"

namespace {

constexpr const char* kVin = "5YJ3E7EB2NF000001";
constexpr int kBurst = 50'000;
// curl hands a live body on in pieces of up to this size.
constexpr std::size_t kPiece = 16 * 1024;

// One second of a driving car: the signals change on every frame.
std::string streamBytes(int frames) {
    std::string bytes;
    for (int i = 0; i < frames; ++i) {
        bytes += "event: data\n";
        bytes += "data: {\"vin\":\"" + std::string(kVin) + "\",\"ts\":" + std::to_string(1000 + i * 100) +
                 ",\"data\":{\"VehicleSpeed\":" + std::to_string(40 + i % 30) +
                 ",\"PackVoltage\":398.5,\"PackCurrent\":" + std::to_string(-100 - i % 50) +
                 ",\"Location\":{\"latitude\":" + qv::fixedNumberText(52.5 + i * 1e-5, 5) +
                 ",\"longitude\":13.4},\"BatteryLevel\":78}}\n\n";
    }
    return bytes;
}

void selectOneCar(qv::app::AppModel& model) {
    qv::prefs::set(qv::prefs::selectedVIN, kVin);
    model.setSummary(qv::decode<qv::Summary>(R"({"vehicles":[{"vin":"5YJ3E7EB2NF000001","state":"online"}]})"));
    model.setLatest(qv::decode<qv::Latest>(R"({"data":{}})"));
}

void BM_StreamToLiveState(benchmark::State& state) {
    qv::bench::BenchHome home("app-bench");
    qv::app::AppModel model;
    selectOneCar(model);
    const int frames = static_cast<int>(state.range(0));
    const std::string bytes = streamBytes(frames);
    qv::app::StreamInbox inbox;
    for (auto _ : state) {
        qv::EventStreamParser parser;
        // One hand-off per piece: more than the application makes (one per frame).
        for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
            parser.feed(std::string_view(bytes).substr(at, kPiece), [&](qv::StreamMessage message) {
                inbox.put(qv::app::readStreamUpdate(message.event, message.data));
            });
            model.applyStreamBatch(inbox.take());
        }
    }
    state.SetItemsProcessed(state.iterations() * frames);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_StreamToLiveState)->Arg(1000);

// A local server with a signed-in session, shared by the two network benchmarks.
struct LocalServer {
    qv::bench::BenchHome home{"app-bench"};
    qv::test::DevServer server;
    LocalServer() {
        qv::Store::setServerURL(server.url());
        if (!login(qv::API::main(), *qv::Url::parse(server.url()), server.email(), server.password()))
            throw std::runtime_error("sign-in to the local server failed");
    }
    qv::Json control(const std::string& method, const qv::Json* body = nullptr) const {
        qv::HttpRequest request;
        request.url = server.url() + "/__control/stream";
        request.method = method;
        if (body) {
            request.setHeader("Content-Type", "application/json");
            request.body = body->dump();
        }
        return qv::parseJson(qv::performRequest(request, qv::SessionConfig::quick()).body);
    }
    int openStreams() const { return control("GET")["open"].get<int>(); }
    void burst(int count) const {
        const qv::Json body{{"burst", {{"count", count}, {"vin", kVin}}}};
        control("POST", &body);
    }
};

LocalServer& localServer() {
    static LocalServer server;
    return server;
}

bool runEventsUntil(const std::function<bool()>& done, int timeoutMs = 60'000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void BM_StreamEndToEnd(benchmark::State& state) {
    LocalServer& local = localServer();
    const int before = local.openStreams();
    qv::app::AppModel model;
    selectOneCar(model);
    model.startStream();
    if (!runEventsUntil([&] { return model.streamLive() && local.openStreams() > before; }, 10'000)) {
        state.SkipWithError("the stream did not open");
        return;
    }
    int changes = 0;
    QObject::connect(&model, &qv::app::AppModel::latestChanged, [&] { ++changes; });
    int nextSeq = 0;
    for (auto _ : state) {
        const double last = nextSeq + kBurst - 1;
        local.burst(kBurst);
        nextSeq += kBurst;
        const bool arrived = runEventsUntil([&] { return model.latest()->number("Seq") == last; });
        if (!arrived) {
            state.SkipWithError("the burst did not arrive");
            break;
        }
    }
    model.stopStream();
    state.SetItemsProcessed(state.iterations() * kBurst);
    state.counters["changes_per_burst"] = state.iterations() ? double(changes) / double(state.iterations()) : 0;
}
BENCHMARK(BM_StreamEndToEnd)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_StreamServerAlone(benchmark::State& state) {
    LocalServer& local = localServer();
    const auto request = qv::EventStreamConnection::buildRequest(std::chrono::seconds(60));
    if (!request) {
        state.SkipWithError("no session");
        return;
    }
    std::atomic<std::int64_t> received = 0;
    std::atomic<bool> stop = false;
    // Counted before the reader starts: it may connect before a later count.
    const int before = local.openStreams();
    std::thread reader([&] {
        qv::StreamingHandlers handlers;
        handlers.onHead = [](int status, const qv::HeaderFields&) { return status == 200; };
        char previous = 0;
        handlers.onBody = [&](std::string_view bytes) {
            // A message ends with an empty line; only counting them, nothing read.
            std::int64_t ends = 0;
            for (const char byte : bytes) {
                ends += previous == '\n' && byte == '\n';
                previous = byte;
            }
            received += ends;
            return !stop;
        };
        try {
            qv::performStreamingRequest(*request, qv::SessionConfig::main(), handlers);
        } catch (...) {
        }
    });
    while (local.openStreams() <= before) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (auto _ : state) {
        const std::int64_t target = received + kBurst;
        local.burst(kBurst);
        while (received < target) std::this_thread::yield();
    }
    stop = true;
    local.burst(1);  // wakes the reader so that it sees the stop
    reader.join();
    state.SetItemsProcessed(state.iterations() * kBurst);
}
BENCHMARK(BM_StreamServerAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
