// The waits between stream connections.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/stream/ReconnectPolicy.h"

namespace qv {
namespace {

std::vector<double> failures(ReconnectPolicy& policy, int count) {
    std::vector<double> delays;
    for (int i = 0; i < count; ++i) delays.push_back(policy.nextDelay(false).count());
    return delays;
}

TEST(ReconnectPolicyTest, FailuresDoubleUpToAMinuteWithinTheJitterBounds) {
    const std::vector<double> bases = {2, 4, 8, 16, 32, 60, 60, 60};
    const struct {
        double unit;
        double factor;
    } ends[] = {{0.0, 0.7}, {0.5, 1.0}, {1.0, 1.3}};
    for (const auto& end : ends) {
        ReconnectPolicy policy([&] { return end.unit; });
        const auto delays = failures(policy, int(bases.size()));
        for (std::size_t i = 0; i < bases.size(); ++i)
            EXPECT_NEAR(delays[i], bases[i] * end.factor, 1e-9) << "failure " << i + 1 << " at r=" << end.factor;
        EXPECT_EQ(policy.attempt(), ReconnectPolicy::kMaxAttempt);
    }
}

TEST(ReconnectPolicyTest, ALongLiveConnectionRetriesAfterExactlyOneSecondAndResets) {
    ReconnectPolicy policy([] { return 1.0; });
    failures(policy, 4);
    EXPECT_EQ(policy.nextDelay(true).count(), 1.0);  // no jitter
    EXPECT_EQ(policy.attempt(), 0);
    EXPECT_NEAR(policy.nextDelay(false).count(), 2 * 1.3, 1e-9);  // back-off starts again
}

TEST(ReconnectPolicyTest, ASourceOutsideTheUnitRangeCannotStretchTheWait) {
    for (double bad : {-5.0, 7.0, std::nan("")}) {
        ReconnectPolicy policy([bad] { return bad; });
        const double delay = policy.nextDelay(false).count();
        EXPECT_GE(delay, 2 * 0.7) << bad;
        EXPECT_LE(delay, 2 * 1.3) << bad;
    }
}

TEST(ReconnectPolicyTest, TheSystemSourceStaysWithinBounds) {
    ReconnectPolicy policy;
    for (int i = 0; i < 200; ++i) {
        const double delay = policy.nextDelay(false).count();
        const double base = std::min(std::ldexp(1.0, std::min(i + 1, 6)), 60.0);
        ASSERT_GE(delay, base * 0.7);
        ASSERT_LE(delay, base * 1.3);
    }
}

}  // namespace
}  // namespace qv
