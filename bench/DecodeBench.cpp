#include <benchmark/benchmark.h>

#include "core/model/Car.h"

namespace qv {
namespace {

// A car list of `count` cars as the server sends it.
std::string carListJson(int count) {
    Json cars = Json::array();
    for (int i = 0; i < count; ++i) {
        cars.push_back(Json{{"vin", "5YJ3E1EA" + std::to_string(100000 + i)},
                            {"name", "Car " + std::to_string(i)},
                            {"state", "online"},
                            {"state_ts", 1765800000000.0 + i},
                            {"firmware", "2025.44.1"},
                            {"model", "Model 3"},
                            {"can_control", true},
                            {"battery", 40 + i % 60},
                            {"location", {{"latitude", 52.5 + i * 1e-4}, {"longitude", 13.4}, {"ts", 1765800000000.0}}},
                            {"gear", "P"},
                            {"antimold", {{"enabled", false}, {"running", false}}}});
    }
    return dumpJson(cars);
}

void BM_DecodeCarList(benchmark::State& state) {
    const std::string text = carListJson(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(decode<std::vector<Vehicle>>(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeCarList)->Arg(100)->Arg(3000);

}  // namespace
}  // namespace qv
