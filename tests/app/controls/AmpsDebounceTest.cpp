// The "Charging now" current's debounce and resync, on a stepped clock.

#include <gtest/gtest.h>

#include <map>

#include "app/controls/AmpsDebounce.h"
#include "support/SteppedClock.h"

namespace qv::app::pages {
namespace {

using SteppedClock = qv::test::SteppedClock;

struct Harness {
    SteppedClock clock;
    std::optional<double> car = 16;
    std::vector<std::string> log;
    AmpsDebounce debounce{
        clock,
        {[this] { return car; }, [this](double amps) { log.push_back("send " + std::to_string(int(amps))); },
         [this](double amps) { log.push_back("resync " + std::to_string(int(amps))); }}};
};

TEST(AmpsDebounceTest, SendsOnceAfterTheLastChangeAndResyncs) {
    struct Step {
        double commit;  // negative: only time passes
        double wait;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"four quick steps send once", {{17, 0.3}, {18, 0.3}, {19, 0.3}, {20, 1.4}, {-1, 0.2}}, {"send 20"}},
        {"the car's own current sends nothing", {{16.2, 5}}, {}},
        {"there and back cancels the send", {{17, 1}, {16, 5}}, {}},
        {"20 s after the send the car's value returns", {{20, 1.5}, {-1, 20}}, {"send 20", "resync 16"}},
        {"a waiting change holds the resync back", {{20, 1.5}, {-1, 19}, {22, 1}, {-1, 0.5}}, {"send 20", "send 22"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        for (const Step& step : c.steps) {
            if (step.commit >= 0) h.debounce.commit(step.commit);
            h.clock.advance(step.wait);
        }
        EXPECT_EQ(h.log, c.log);
    }
}

TEST(AmpsDebounceTest, PendingWhileAChangeWaits) {
    Harness h;
    h.debounce.commit(24);
    EXPECT_TRUE(h.debounce.pending());
    h.clock.advance(1.5);
    EXPECT_FALSE(h.debounce.pending());
}

}  // namespace
}  // namespace qv::app::pages
