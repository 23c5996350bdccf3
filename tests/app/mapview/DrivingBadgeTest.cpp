// The "Driving now" badge breathes only while motion is live, and rests at
// full opacity otherwise.

#include <gtest/gtest.h>

#include "app/design/Environment.h"
#include "app/design/SystemPrefs.h"
#include "app/mapview/DrivingBadge.h"

namespace qv::design::test {
namespace {

TEST(DrivingBadge, PulsesOnlyWhileMotionIsLive) {
    struct Case {
        bool reduceMotion;
        bool sceneActive;
        bool shown;
        bool pulses;
    };
    const Case cases[] = {
        {false, true, true, true},
        {true, true, true, false},    // the member asked for gentle motion
        {false, false, true, false},  // the window is not the active one
        {false, true, false, false},  // the card is hidden: the car stopped
    };
    for (const Case& c : cases) {
        SystemPrefs::instance().setReduceMotionForTesting(c.reduceMotion);
        Environment::setSceneActiveForTesting(c.sceneActive);
        DrivingBadge badge;
        if (c.shown) badge.show();
        EXPECT_EQ(badge.pulsing(), c.pulses) << c.reduceMotion << c.sceneActive << c.shown;
        if (!c.pulses) {
            EXPECT_EQ(badge.dotOpacity(), 1.0);
        }
    }
    // Motion stops while it pulses: the dot comes back to full at once.
    SystemPrefs::instance().setReduceMotionForTesting(false);
    Environment::setSceneActiveForTesting(true);
    DrivingBadge badge;
    badge.show();
    ASSERT_TRUE(badge.pulsing());
    SystemPrefs::instance().setReduceMotionForTesting(true);
    EXPECT_FALSE(badge.pulsing());
    EXPECT_EQ(badge.dotOpacity(), 1.0);
    SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
    Environment::setSceneActiveForTesting(std::nullopt);
}

}  // namespace
}  // namespace qv::design::test
