// The number texts that lists and paint code ask for row by row: a
// grouped odometer, a charge's cost, a fixed-point reading and a plain
// number, each in the member's locale.

#include <benchmark/benchmark.h>

#include "core/text/Format.h"
#include "core/text/MoneyText.h"

namespace qv {
namespace {

const FormatContext kEnglish{"en_US", "UTC", std::nullopt};

template <typename Format>
void eachValue(benchmark::State& state, Format format) {
    double value = 61819.4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(format(value));
        value += 1.25;
    }
}

void GroupedInteger(benchmark::State& state) {
    eachValue(state, [](double value) { return formatGroupedInteger(value, kEnglish); });
}
BENCHMARK(GroupedInteger);

void Money(benchmark::State& state) {
    eachValue(state, [](double value) { return formatMoney(value / 1000, "EUR", 2, kEnglish); });
}
BENCHMARK(Money);

void Fixed(benchmark::State& state) {
    eachValue(state, [](double value) { return formatFixed(value / 1000, 1, kEnglish); });
}
BENCHMARK(Fixed);

void Number(benchmark::State& state) {
    eachValue(state, [](double value) { return formatNumber(value / 1000, 1, kEnglish); });
}
BENCHMARK(Number);

}  // namespace
}  // namespace qv
