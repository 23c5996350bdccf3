// A compressed answer that inflates far past the body limit, decoded as the
// transport decodes it (16 KiB pieces) at a limit of 256 MiB: the time to
// refuse it, and how far the process's peak resident memory rose on the way
// ("peak_MiB", goal: the limit and one buffer, not twice the limit).

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "core/http/ContentDecoder.h"
#include "support/GzippedZeros.h"

namespace qv {
namespace {

constexpr std::size_t kMiB = std::size_t(1) << 20;

// 1 GiB of zeros in one gzip member: about a megabyte.
const std::string& bomb() {
    static const std::string bytes = test::gzippedZeros(1024 * kMiB);
    return bytes;
}

// The process's peak resident size so far, in KiB (VmHWM).
long peakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void BM_RefuseAnAnswerThatInflatesToOneGiB(benchmark::State& state) {
    const std::string& compressed = bomb();
    const std::size_t limit = std::size_t(state.range(0)) * kMiB;
    long rise = 0;
    for (auto _ : state) {
        const long before = peakKiB();
        ContentDecoder decoder(ContentDecoder::Coding::gzip);
        std::string body;
        bool fed = true;
        for (std::size_t at = 0; fed && at < compressed.size(); at += 16384)
            fed = decoder.feed(std::string_view(compressed).substr(at, 16384), body, limit);
        benchmark::DoNotOptimize(body.data());
        if (!decoder.overLimit()) state.SkipWithError("the answer was not refused");
        rise = std::max(rise, peakKiB() - before);
    }
    state.counters["peak_MiB"] = double(rise) / 1024;
    state.counters["limit_MiB"] = double(state.range(0));
}
BENCHMARK(BM_RefuseAnAnswerThatInflatesToOneGiB)->Arg(256)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
