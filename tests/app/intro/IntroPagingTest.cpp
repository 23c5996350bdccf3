// The intro's paging rules: the metrics of a pager, the threshold past which
// a drag changes the page, the resistance past either end, and the strip
// following them.

#include <gtest/gtest.h>

#include "app/intro/IntroPager.h"
#include "app/intro/IntroPaging.h"
#include "app/intro/IntroPiece.h"
#include "app/intro/IntroTexts.h"
#include "support/TestHome.h"

namespace qv::app::pages {
namespace intro_paging_test {

TEST(IntroPagingTest, MetricsFollowThePagerSize) {
    struct Case {
        double w, h;
        double column, hero, bigDial, cardDial, map;
    };
    const Case cases[] = {
        {300, 400, 256, 256, 140.8, 92.16, 112},
        {1000, 600, 480, 418.5185185185185, 190, 132, 160},
        // No room at all: every side counts as one point.
        {0, 0, 150, 150, 96, 78, 84},
        // The wide captions' illustration: 440 points across, whatever the window.
        {440, 600, 396, 396, 190, 132, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const IntroMetrics m = introMetrics(c.w, c.h, QStringLiteral("space"));
        EXPECT_DOUBLE_EQ(m.column, c.column);
        EXPECT_DOUBLE_EQ(m.hero, c.hero);
        EXPECT_DOUBLE_EQ(m.bigDial, c.bigDial);
        EXPECT_DOUBLE_EQ(m.cardDial, c.cardDial);
        EXPECT_DOUBLE_EQ(m.map, c.map);
        EXPECT_GE(m.page.width(), 1);
        EXPECT_GE(m.page.height(), 1);
    }
}

TEST(IntroPagingTest, TheThemeIsPartOfTheMetrics) {
    EXPECT_EQ(introMetrics(800, 600, "art"), introMetrics(800, 600, "art"));
    EXPECT_FALSE(introMetrics(800, 600, "art") == introMetrics(800, 600, "dark"));
    IntroMetrics broken = introMetrics(800, 600, "art");
    broken.map = std::nan("");
    EXPECT_FALSE(broken == broken);  // a number that is not a number is never equal
}

TEST(IntroPagingTest, ADragPastTheThresholdMovesOnePage) {
    EXPECT_DOUBLE_EQ(pagingThreshold(1000), 84);
    EXPECT_DOUBLE_EQ(pagingThreshold(300), 66);
    struct Case {
        int index;
        double tx, ty, width;
        int expected;
    };
    const Case cases[] = {
        {3, -84, 0, 1000, 3},     // exactly the threshold: no change
        {3, -84.5, 0, 1000, 4},   // just past it: the next page
        {3, 67, 0, 300, 2},       // rightwards: the previous page
        {3, -5000, 0, 1000, 4},   // a long fast drag still moves one page
        {0, 400, 0, 1000, 0},     // nothing before the first page
        {7, -400, 0, 1000, 7},    // nor after the last
        {3, -200, 300, 1000, 3},  // mostly vertical: unchanged
        {3, -200, 0, 1, 3},       // no usable width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " by " << c.tx << "," << c.ty << " on " << c.width);
        EXPECT_EQ(dragEndPage(c.index, c.tx, c.ty, c.width), c.expected);
    }
}

TEST(IntroPagingTest, TheStripResistsPastEitherEnd) {
    EXPECT_DOUBLE_EQ(*dragOffset(0, 100, 0, 1000), 28);
    EXPECT_DOUBLE_EQ(*dragOffset(7, -100, 0, 1000), -28);
    EXPECT_DOUBLE_EQ(*dragOffset(0, -100, 0, 1000), -100);
    EXPECT_DOUBLE_EQ(*dragOffset(4, 100, 10, 1000), 100);
    EXPECT_FALSE(dragOffset(4, 100, 100, 1000).has_value());  // not greater than the vertical travel
    EXPECT_FALSE(dragOffset(4, 100, 0, 1).has_value());
}

TEST(IntroPagingTest, TextsOfThePages) {
    EXPECT_EQ(introEyebrow(0), QStringLiteral("MEET YOUR NEXT DAILY DRIVE"));
    EXPECT_EQ(introEyebrow(2), QString::fromUtf8("QUORVEL \u00b7 03"));
    EXPECT_EQ(introEyebrow(7), QString::fromUtf8("QUORVEL \u00b7 08"));
    EXPECT_EQ(introContinueLabel(6, false), QStringLiteral("Continue"));
    EXPECT_EQ(introContinueLabel(7, true), QStringLiteral("Back to Quorvel"));
    EXPECT_EQ(introContinueLabel(7, false), QString::fromUtf8("Let\u2019s get started"));
    EXPECT_TRUE(introOffersDemo(7, false));
    EXPECT_FALSE(introOffersDemo(7, true));
    EXPECT_FALSE(introOffersDemo(6, false));
    EXPECT_EQ(introDotsLabel(0), QStringLiteral("Page 1 of 8"));
    EXPECT_NE(introPageBody(7, true), introPageBody(7, false));
    // A desktop is clicked, not tapped.
    for (int page = 0; page < 8; ++page)
        for (const bool authed : {true, false})
            EXPECT_FALSE(introPageBody(page, authed).contains(QStringLiteral("tap "), Qt::CaseInsensitive)) << page;
}

// The strip as the pages see it: one page wide each, the active flag on the
// page in view only, and a drag that springs back within the threshold.
TEST(IntroPagingTest, ThePagerPlacesThePagesAndFollowsADrag) {
    qv::test::TestHome home;
    IntroPager pager;
    std::vector<IntroPiece*> pieces;
    for (int i = 0; i < kIntroPageCount; ++i) pieces.push_back(new IntroPiece);
    pager.setPages(pieces);
    pager.resize(1000, 600);
    pager.relayout();  // a hidden widget hears of its size only when shown
    EXPECT_DOUBLE_EQ(pieces[3]->metrics().column, 480);
    EXPECT_TRUE(pieces[0]->active());

    pager.dragBy(-60, 0);
    EXPECT_DOUBLE_EQ(pager.drag(), -60);
    EXPECT_EQ(pieces[1]->geometry().x(), 1000 - 60);
    pager.endDrag(-60, 0);
    EXPECT_EQ(pager.index(), 0);
    EXPECT_DOUBLE_EQ(pager.drag(), 0);

    pager.dragBy(-300, 20);
    pager.endDrag(-300, 20);
    EXPECT_EQ(pager.index(), 1);
    EXPECT_FALSE(pieces[0]->active());
    EXPECT_TRUE(pieces[1]->active());

    pager.goTo(42);
    EXPECT_EQ(pager.index(), 7);
    pager.goTo(-3);
    EXPECT_EQ(pager.index(), 0);
}

}  // namespace intro_paging_test
}  // namespace qv::app::pages
