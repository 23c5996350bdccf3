// The one rule every reader of the live state asks whether a reading still
// stands for what the car does now.

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "core/stream/LiveStaleness.h"

namespace qv {
namespace {

constexpr double kNow = 1'798'466'290'713;
constexpr double kKeepAlive = 75'000;

TEST(LiveStalenessTest, AReadingIsStaleOnlyOnceItOutlivedTheStreamsKeepAlive) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        std::optional<double> lastReading;
        double now;
        bool stale;
    } cases[] = {
        {"a reading of a moment ago", kNow - 1'000, kNow, false},
        {"exactly the keep-alive old: a connection may still be that silent", kNow - kKeepAlive, kNow, false},
        {"a millisecond past the keep-alive", kNow - kKeepAlive - 1, kNow, true},
        {"32 minutes old", kNow - 32 * 60'000, kNow, true},
        {"from the future (a skewed clock)", kNow + 60'000, kNow, false},
        {"no time at all tells nothing", std::nullopt, kNow, false},
        {"0 is the server's unknown time", 0, kNow, false},
        {"a negative time", -5, kNow, false},
        {"not a number", nan, kNow, false},
        {"no clock to judge by", kNow - 32 * 60'000, nan, false},
    };
    for (const auto& c : cases) EXPECT_EQ(readingOutlivedKeepAlive(c.lastReading, c.now), c.stale) << c.what;
}

}  // namespace
}  // namespace qv
