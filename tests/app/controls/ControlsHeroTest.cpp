// The Controls hero's breakpoints: wide from 646, roomier spacing from 900,
// and the photo band that never goes negative.

#include <gtest/gtest.h>

#include "app/controls/ControlsHero.h"
#include "app/kit/WidthReporting.h"

namespace qv::app::pages {
namespace {

TEST(ControlsHeroTest, BreakpointsFollowTheWidth) {
    struct Case {
        double width;
        bool wide;
        int spacing;
    } cases[] = {{645, false, 6}, {646, true, 22}, {899, true, 22}, {900, true, 30}, {320, false, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const HeroArrangement shape = heroArrangement(c.width);
        EXPECT_EQ(shape.wide, c.wide);
        EXPECT_EQ(shape.spacing, c.spacing);
    }
}

TEST(ControlsHeroTest, PhotoBandIsTheSixteenByNineHeightLessAGrowingInset) {
    EXPECT_EQ(heroArrangement(-294).photoBand, 0);
    EXPECT_EQ(heroArrangement(-400).photoBand, 0);
    // The inset steps at 940 (still 36), above it (32), 1200 (52) and 1600 (62), taken on width + 294.
    struct Case {
        double width;
        double inset;
    } cases[] = {{646, 36}, {647, 32}, {906, 52}, {1306, 62}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_DOUBLE_EQ(heroArrangement(c.width).photoBand,
                         design::heroCarPhotoWidth(false, c.width) * 9 / 16 - c.inset);
    }
}

}  // namespace
}  // namespace qv::app::pages
