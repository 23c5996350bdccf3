// The one rule every reader of the live state asks whether a reading still
// stands for what the car does now.

#include <gtest/gtest.h>

#include <cmath>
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

// A clock that re-checks the rule is set for the first millisecond at which
// it holds: not a millisecond sooner, and not later either.
TEST(LiveStalenessTest, TheMomentAReadingOutlivesTheKeepAliveIsTheFirstMillisecondTheRuleHolds) {
    for (const double reading : {kNow, kNow - 0.25, kNow + 0.5}) {
        const auto at = keepAliveOutlivedAt(reading);
        ASSERT_TRUE(at) << reading;
        EXPECT_EQ(*at, std::floor(*at)) << "a whole millisecond";
        EXPECT_TRUE(readingOutlivedKeepAlive(reading, *at)) << reading;
        EXPECT_FALSE(readingOutlivedKeepAlive(reading, *at - 1)) << reading;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const std::optional<double> nothing :
         {std::optional<double>(), std::optional(0.0), std::optional(-5.0), std::optional(nan)})
        EXPECT_FALSE(keepAliveOutlivedAt(nothing)) << "a time that says nothing never flips";
}

}  // namespace
}  // namespace qv
