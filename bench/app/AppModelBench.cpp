// Stream messages per second, from the bytes of the event stream to the
// model's applied live state: line splitting, the event name, reading the
// message and merging it into the selected car's values and fleet fix.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/model/AppModel.h"
#include "core/model/OnDemandReader.h"
#include "core/store/Preferences.h"
#include "core/store/SecretStore.h"
#include "core/store/Store.h"

namespace {

constexpr const char* kVin = "5YJ3E7EB2NF000001";

// One second of a driving car: the signals change on every frame.
std::string streamBytes(int frames) {
    std::string bytes;
    for (int i = 0; i < frames; ++i) {
        bytes += "event: data\n";
        bytes += "data: {\"vin\":\"" + std::string(kVin) + "\",\"ts\":" + std::to_string(1000 + i * 100) +
                 ",\"data\":{\"VehicleSpeed\":" + std::to_string(40 + i % 30) +
                 ",\"PackVoltage\":398.5,\"PackCurrent\":" + std::to_string(-100 - i % 50) +
                 ",\"Location\":{\"latitude\":" + std::to_string(52.5 + i * 1e-5) +
                 ",\"longitude\":13.4},\"BatteryLevel\":78}}\n\n";
    }
    return bytes;
}

// The reader's rules: an "event:" line names the event, each "data:" line is
// one message, an empty line resets the name.
void feed(qv::app::AppModel& model, std::string_view bytes) {
    std::string event;
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.empty()) {
            event.clear();
        } else if (line.starts_with("event:")) {
            line.remove_prefix(6);
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
            event = line;
        } else if (line.starts_with("data:")) {
            line.remove_prefix(5);
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
            model.handleStreamEvent(event, line);
        }
    }
}

void BM_StreamToLiveState(benchmark::State& state) {
    const auto home = std::filesystem::temp_directory_path() / "quorvel-app-bench";
    std::filesystem::create_directories(home);
    qv::Store::configure({home / "config", home / "cache", std::make_shared<qv::MemorySecretStore>(), std::nullopt});
    qv::prefs::set(qv::prefs::selectedVIN, kVin);

    qv::app::AppModel model;
    model.setScrollGate(nullptr);
    model.setSummary(qv::decode<qv::Summary>(R"({"vehicles":[{"vin":"5YJ3E7EB2NF000001","state":"online"}]})"));
    model.setLatest(qv::decode<qv::Latest>(R"({"data":{}})"));
    const int frames = static_cast<int>(state.range(0));
    const std::string bytes = streamBytes(frames);
    for (auto _ : state) feed(model, bytes);
    state.SetItemsProcessed(state.iterations() * frames);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_StreamToLiveState)->Arg(100);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
