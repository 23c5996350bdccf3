#include <gtest/gtest.h>

#include "app/design/SystemPrefs.h"
#include "app/kit/Badges.h"
#include "app/kit/Chips.h"
#include "app/kit/Gauges.h"

namespace qv::design {
namespace {

TEST(KitWidgets, ChipRunsItsActionButLeavesTheStateToThePage) {
    int runs = 0;
    QVChip chip("Critical", false, std::nullopt, [&] { ++runs; });
    chip.click();
    chip.click();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(chip.on());
    EXPECT_EQ(chip.sizeHint().height(), 29);
    const int plain = chip.sizeHint().width();
    chip.setTint(toneColor(QVTone::Critical));
    EXPECT_EQ(chip.sizeHint().width(), plain + 12);  // 7-point dot and 5 of spacing
}

TEST(KitWidgets, BadgeKeepsItsHeightAndGrowsByTheDot) {
    QVBadge badge("Online", QVTone::Good, false);
    const QSize plain = badge.sizeHint();
    EXPECT_EQ(plain.height(), 24);
    badge.setDot(true);
    EXPECT_EQ(badge.sizeHint().width(), plain.width() + 11);
}

TEST(KitWidgets, DialShowsNothingUntilItSweepsIn) {
    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    DialGauge dial(100, toneColor(QVTone::Good));
    dial.setValue(50, 0, 100);
    EXPECT_DOUBLE_EQ(dial.shownFraction(), 0);
    dial.show();
    EXPECT_DOUBLE_EQ(dial.shownFraction(), 0.375);  // half of the 270° arc, at once under reduce motion
    dial.setValue(500, 0, 100);
    EXPECT_DOUBLE_EQ(dial.shownFraction(), 0.75);
    design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
}

}  // namespace
}  // namespace qv::design
