#include <gtest/gtest.h>

#include "MapTestSupport.h"
#include "app/design/ScrollGate.h"
#include "app/mapview/MapSlot.h"

using namespace qv::design;

namespace {

// The gate on a clock the test moves by hand.
struct FakeClock {
    double now = 1000;
    FakeClock() {
        ScrollGate::shared().setClockForTesting([this] { return now; });
    }
    // The gate is shared: leave no movement behind on this clock.
    ~FakeClock() { ScrollGate::shared().resetForTesting(); }
};

}  // namespace

TEST(ScrollGate, QuietNeedsStillnessForTheLongerOfTheGapAndAMinimum) {
    FakeClock clock;
    ScrollGate& gate = ScrollGate::shared();
    gate.setScrolling(true);
    clock.now += 5;
    EXPECT_FALSE(gate.isQuiet(0));  // still moving
    gate.setScrolling(false);
    gate.noteMovement();
    struct Case {
        double after, gap;
        bool quiet;
    };
    for (const Case& c : std::vector<Case>{{0.29, 0, false}, {0.31, 0, true}, {0.5, 1, false}, {1.01, 1, true}}) {
        SCOPED_TRACE(testing::Message() << c.after << " s after, gap " << c.gap);
        const double start = clock.now;
        clock.now += c.after;
        EXPECT_EQ(gate.isQuiet(c.gap), c.quiet);
        clock.now = start;
    }
}

TEST(MapSlot, BuildsTheMapOnlyOnceThePageIsQuietAndReady) {
    FakeClock clock;
    int built = 0;
    auto make = [&built] {
        ++built;
        return new QWidget();
    };
    QWidget page;
    page.resize(300, 400);
    auto* ready = new MapSlot(170, 1.0, make, nullptr, &page);
    auto* notReady = new MapSlot(170, 0, make, nullptr, &page);
    notReady->move(0, 200);
    notReady->setReady(false);

    ScrollGate::shared().setScrolling(true);  // the page scrolls as the slots appear
    page.show();
    qv::test::spin(MapSlot::kFirstCheckMs + 100);
    EXPECT_FALSE(ready->showsMap());
    ScrollGate::shared().setScrolling(false);
    clock.now += 0.5;  // quiet, but not for the 1 s this slot asks for
    qv::test::spin(2 * MapSlot::kRecheckMs);
    EXPECT_FALSE(ready->showsMap());
    clock.now += 0.6;
    ASSERT_TRUE(qv::test::waitFor([&] { return ready->showsMap(); }));
    EXPECT_TRUE(ready->map()->isVisible());
    EXPECT_TRUE(notReady->settled());
    EXPECT_FALSE(notReady->showsMap());  // never without `ready`
    EXPECT_EQ(built, 1);

    // Off screen and back: the placeholder again until the next quiet moment.
    page.hide();
    EXPECT_FALSE(ready->showsMap());
    ScrollGate::shared().setScrolling(true);
    page.show();
    qv::test::spin(MapSlot::kFirstCheckMs + 50);
    EXPECT_FALSE(ready->showsMap());
    ScrollGate::shared().setScrolling(false);
    clock.now += 2;
    ASSERT_TRUE(qv::test::waitFor([&] { return ready->showsMap(); }));
    EXPECT_EQ(built, 1);  // the map built before is shown again

    notReady->setReady(true);
    EXPECT_TRUE(notReady->showsMap());
    EXPECT_EQ(built, 2);
}
