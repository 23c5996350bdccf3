#include "core/stream/ReconnectPolicy.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace qv {
namespace {

ReconnectPolicy::UnitRandom systemRandom() {
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [engine] {
        // 53 bits over 2^53 - 1: both ends of [0, 1] can come out.
        constexpr double kLargest = double((std::uint64_t(1) << 53) - 1);
        return double((*engine)() >> 11) / kLargest;
    };
}

}  // namespace

ReconnectPolicy::ReconnectPolicy(UnitRandom random) : random_(random ? std::move(random) : systemRandom()) {}

ReconnectPolicy::Seconds ReconnectPolicy::nextDelay(bool retrySoon) {
    if (retrySoon) {
        attempt_ = 0;
        return kRetrySoonDelay;
    }
    attempt_ = std::min(attempt_ + 1, kMaxAttempt);
    const double base = std::min(std::ldexp(1.0, attempt_), kMaxBaseDelay.count());
    // A source that strays outside [0, 1] must not make the wait negative or huge.
    double unit = random_();
    unit = unit >= 0.0 ? std::min(unit, 1.0) : 0.0;  // NaN included
    return Seconds(base * (kMinJitter + (kMaxJitter - kMinJitter) * unit));
}

}  // namespace qv
