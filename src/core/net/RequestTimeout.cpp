#include "core/net/RequestTimeout.h"

#include <atomic>

namespace qv {
namespace {

constexpr std::chrono::milliseconds kRequestTimeout{60'000};
std::atomic<long long> overriddenMs{0};  // 0: none

}  // namespace

std::chrono::milliseconds requestTimeout() {
    const long long overridden = overriddenMs.load();
    return overridden > 0 ? std::chrono::milliseconds(overridden) : kRequestTimeout;
}

void setRequestTimeoutForTesting(std::optional<std::chrono::milliseconds> timeout) {
    overriddenMs = timeout ? timeout->count() : 0;
}

}  // namespace qv
