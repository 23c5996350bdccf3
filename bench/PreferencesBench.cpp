// The preferences on the paths that run often: a read (from memory, never the
// disk), a write of one key while the caches of 3000 cars sit beside it in the
// cache folder, and a cache write. The preferences file stays a few KB, so a
// write costs the same whatever the caches hold.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/json/Json.h"
#include "core/store/CacheFiles.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"

namespace qv {
namespace {

// A private home with the car list of 3000 cars cached.
struct Home {
    Home() {
        root = std::filesystem::temp_directory_path() / ("quorvel-bench-" + std::to_string(::getpid()));
        Store::configure({root / "config", root / "cache", std::make_shared<MemorySecretStore>(), std::nullopt});
        Json cars = Json::array();
        for (int i = 0; i < 3000; ++i)
            cars.push_back({{"vin", "5YJ3E7EB2NF" + std::to_string(100000 + i)}, {"name", "Car " + std::to_string(i)}});
        summary = dumpJson(Json{{"vehicles", cars}});
        cachefiles::write("summary", summary);
        prefs::set(prefs::selectedVIN, "5YJ3E7EB2NF100001");
    }
    ~Home() { std::filesystem::remove_all(root); }
    std::filesystem::path root;
    std::string summary;
};

void PreferenceRead(benchmark::State& state) {
    Home home;
    for (auto _ : state) benchmark::DoNotOptimize(prefs::get(prefs::selectedVIN));
}
BENCHMARK(PreferenceRead);

void PreferenceWriteBesideALargeCache(benchmark::State& state) {
    Home home;
    double at = 0;
    for (auto _ : state) prefs::set(prefs::snapshotTakenAt, ++at);
}
BENCHMARK(PreferenceWriteBesideALargeCache)->Unit(benchmark::kMicrosecond);

// The same write with the file near its bound (~900 KB of other keys): what a
// write costs when the file is large but unchanged by others since the last one.
void PreferenceWriteInANearlyFullFile(benchmark::State& state) {
    Home home;
    prefs::edit(prefs::Suite::shared, [](prefs::Edit& edit) {
        for (int i = 0; i < 9000; ++i)
            edit.set(prefs::member(prefs::carImageStamp, "5YJ3E7EB2NF" + std::to_string(100000 + i)),
                     std::string(80, 'x'));
    });
    double at = 0;
    for (auto _ : state) prefs::set(prefs::snapshotTakenAt, ++at);
}
BENCHMARK(PreferenceWriteInANearlyFullFile)->Unit(benchmark::kMicrosecond);

// The first read of a settings file that an older version let grow to ~50 MB
// (caches kept as keys): parsed once, in time linear in its keys.
void FirstReadOfA50MBFile(benchmark::State& state) {
    Home home;
    std::string text = "{";
    for (int i = 0; text.size() < 50'000'000; ++i)
        text += "\"cache." + std::to_string(i) + "\":\"" + std::string(200, 'x') + "\",";
    text.back() = '}';
    for (auto _ : state) benchmark::DoNotOptimize(parseJson(text).size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(FirstReadOfA50MBFile)->Unit(benchmark::kMillisecond);

void CacheWriteOfThe3000CarList(benchmark::State& state) {
    Home home;
    for (auto _ : state) cachefiles::write("summary", home.summary);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * home.summary.size()));
}
BENCHMARK(CacheWriteOfThe3000CarList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
