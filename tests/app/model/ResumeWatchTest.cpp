// When time passed that Qt's timers did not see: the wall clock against the
// monotonic one over a beat, and the keep-alive timer looking again then.

#include <gtest/gtest.h>

#include <optional>

#include "app/model/KeepAliveTimer.h"
#include "app/model/ResumeWatch.h"

namespace qv::app::test {
namespace {

class ResumeWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResumeWatch::shared().setClocksForTesting([this] { return wallMs_; }, [this] { return monotonicMs_; });
    }
    void TearDown() override { ResumeWatch::shared().setClocksForTesting({}, {}); }

    double wallMs_ = 1'800'000'000'000;
    double monotonicMs_ = 0;
};

TEST_F(ResumeWatchTest, AWallClockAheadOfTheMonotonicOneIsAResume) {
    const struct {
        const char* what;
        double wallMs, monotonicMs;
        bool resumed;
    } cases[] = {
        {"a beat on time", 5000, 5000, false},
        {"a beat a second late", 6000, 6000, false},
        {"the clocks a little apart", 7000, 5000, false},
        {"ten minutes asleep", 605'000, 5000, true},
        {"the clock set forward", 3'605'000, 5000, true},
        // Set back: nothing that was live outlived anything meanwhile.
        {"the clock set back", -3'595'000, 5000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int resumed = 0;
        QObject context;
        QObject::connect(&ResumeWatch::shared(), &ResumeWatch::resumed, &context, [&] { ++resumed; });
        wallMs_ += c.wallMs;
        monotonicMs_ += c.monotonicMs;
        ResumeWatch::shared().checkClocks();
        EXPECT_EQ(resumed, c.resumed ? 1 : 0);
        // Measured from the last look: the same beat again is no new jump.
        ResumeWatch::shared().checkClocks();
        EXPECT_EQ(resumed, c.resumed ? 1 : 0);
    }
}

TEST_F(ResumeWatchTest, TheKeepAliveTimerLooksAgainOnResume) {
    double nowMs = 1'800'000'000'000;
    QObject owner;
    KeepAliveTimer timer([&nowMs] { return nowMs; }, &owner);
    int outlived = 0;
    QObject::connect(&timer, &KeepAliveTimer::outlived, &owner, [&] { ++outlived; });

    timer.watch(nowMs - 1000);
    nowMs += 30'000;  // not yet: it stays armed for what is left
    ResumeWatch::shared().announceResume();
    EXPECT_EQ(outlived, 0);
    EXPECT_TRUE(timer.watching());

    nowMs += 60'000;  // the machine slept past the keep-alive
    ResumeWatch::shared().announceResume();
    EXPECT_EQ(outlived, 1);
    EXPECT_FALSE(timer.watching());
    ResumeWatch::shared().announceResume();
    EXPECT_EQ(outlived, 1) << "once";
}

}  // namespace
}  // namespace qv::app::test
