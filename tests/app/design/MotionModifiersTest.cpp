#include <gtest/gtest.h>

#include "app/design/MotionModifiers.h"
#include "app/design/SystemPrefs.h"

namespace qv::design {
namespace {

TEST(MotionModifiers, ReduceMotionMakesChangesInstant) {
    SystemPrefs::instance().setReduceMotionForTesting(true);
    QVLiveMotion motion(0.5);
    motion.setTarget(0, false);
    motion.setTarget(0.75);
    EXPECT_DOUBLE_EQ(motion.value(), 0.75);

    QVLiveNumber number;
    number.setValue("10", "10", 10.0);
    number.setValue("12", "12", 12.0);
    EXPECT_FALSE(number.rolling());
    EXPECT_EQ(number.text(), "12");

    QWidget content;
    QVSwitchEffect effect(&content);
    effect.setPage("dash", std::nullopt);
    effect.setPage("drives", std::nullopt);
    EXPECT_DOUBLE_EQ(effect.opacity(), 1);
    SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
}

TEST(MotionModifiers, LiveNumberRollsWhenTheKeyChanges) {
    SystemPrefs::instance().setReduceMotionForTesting(false);
    QVLiveNumber number;
    number.setValue("10", "10", 10.0);
    EXPECT_FALSE(number.rolling());  // the first value just appears
    number.setValue("10", "10", 10.0);
    EXPECT_FALSE(number.rolling());
    number.setValue("12", "12", std::nullopt);  // no target: still rolls, counting up
    EXPECT_TRUE(number.rolling());
    SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
}

}  // namespace
}  // namespace qv::design
