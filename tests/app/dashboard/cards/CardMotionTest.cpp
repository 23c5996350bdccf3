// The cards' motion: the pack gauge's arc sweeps in when the card first
// shows and eases to each new reading, the charging tiles' numbers roll to a
// new value; under gentle motion each is simply there.

#include <gtest/gtest.h>

#include "app/dashboard/cards/ChargingCard.h"
#include "app/dashboard/cards/PackCard.h"
#include "app/design/Palette.h"
#include "app/support/EventLoop.h"
#include "app/support/MotionAllowed.h"

namespace qv::app::pages {
namespace {

class PackCardMotionTest : public qv::test::MotionAllowedTest {};

PackCardView hottest(double fraction) {
    PackCardView view;
    view.gaugeFraction = fraction;
    return view;
}

TEST_F(PackCardMotionTest, TheArcSweepsInWhenTheCardFirstShows) {
    PackCard card;
    card.resize(420, 360);
    card.setView(hottest(0.5));
    EXPECT_EQ(card.shownFraction(), 0) << "nothing drawn before the card appears";
    card.show();
    EXPECT_LT(card.shownFraction(), 0.5) << "on its way, not there at once";
    ASSERT_TRUE(qv::test::waitUntil([&] { return card.shownFraction() == 0.5; }, 5000));
    card.setView(hottest(0.75));
    EXPECT_LT(card.shownFraction(), 0.75);
    ASSERT_TRUE(qv::test::waitUntil([&] { return card.shownFraction() == 0.75; }, 5000));
}

TEST_F(PackCardMotionTest, UnderGentleMotionTheArcIsSimplyThere) {
    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    PackCard card;
    card.setView(hottest(0.5));
    card.show();
    EXPECT_EQ(card.shownFraction(), 0.5);
    card.setView(hottest(0.25));
    EXPECT_EQ(card.shownFraction(), 0.25);
}

TEST_F(PackCardMotionTest, AChargingTilesNumberRollsToItsNewValue) {
    for (const bool gentle : {false, true}) {
        SCOPED_TRACE(gentle ? "gentle motion" : "motion");
        design::SystemPrefs::instance().setReduceMotionForTesting(gentle);
        ChargingTileView tile;
        tile.show();
        tile.setTile({"7.2 kW", "flowing"});
        EXPECT_FALSE(tile.valueRolling()) << "the first value is simply shown";
        tile.setTile({"7.4 kW", "flowing"});
        EXPECT_EQ(tile.valueRolling(), !gentle);
        EXPECT_EQ(tile.valueText(), QStringLiteral("7.4 kW"));
        ASSERT_TRUE(qv::test::waitUntil([&] { return !tile.valueRolling(); }, 5000));
    }
}

// A new temperature tone fades the arc's colour over 0.3 s rather than
// switching it; a colour fade is no movement, so it plays under gentle
// motion too.
TEST_F(PackCardMotionTest, TheArcsColourFadesToANewTone) {
    for (const bool gentle : {false, true}) {
        SCOPED_TRACE(gentle ? "gentle motion" : "motion");
        design::SystemPrefs::instance().setReduceMotionForTesting(gentle);
        PackCard card;
        PackCardView good = hottest(0.5);
        good.tempTone = PackTempTone::Good;
        card.setView(good);
        card.show();
        const QColor green = card.shownArcColor();
        EXPECT_EQ(green, QColor(design::paletteGreen()));
        PackCardView hot = good;
        hot.tempTone = PackTempTone::Hot;
        card.setView(hot);
        EXPECT_EQ(card.shownArcColor(), green) << "the fade starts from the colour shown";
        ASSERT_TRUE(qv::test::waitUntil([&] { return card.shownArcColor() == QColor(design::paletteRed()); }, 5000));
    }
}

}  // namespace
}  // namespace qv::app::pages
