// The transfer sheet's smaller transitions: the ring's symbol being
// replaced, the seal's bounce, the counting caption and the file name that
// shrinks before it is cut, as frames of time and as widgets that run only
// with live motion and come to rest.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QVariantAnimation>

#include "app/design/Fonts.h"
#include "app/design/SystemPrefs.h"
#include "app/services/transfer/TransferPreferences.h"
#include "app/support/EventLoop.h"
#include "app/support/MotionAllowed.h"
#include "app/transfer/TransferBadges.h"
#include "app/transfer/TransferFileName.h"
#include "app/transfer/TransferMotion.h"
#include "app/transfer/TransferRing.h"
#include "app/transfer/TransferSheet.h"
#include "app/transfer/TransferStageList.h"
#include "support/TestHome.h"

namespace qv::app::pages::transfer {
namespace transfer_transition_test {

namespace xfer = qv::app::transfer;
using xfer::TransferFlow;

TEST(TransferTransitionFramesTest, EachTransitionStartsAndEndsWhereItShould) {
    struct Case {
        const char* what;
        double got;
        double expected;
    };
    const Case cases[] = {
        {"old symbol whole at first", motion::replaceFrame(0).outgoingOpacity, 1},
        {"new symbol hidden at first", motion::replaceFrame(0).incomingOpacity, 0},
        {"old symbol gone half way", motion::replaceFrame(0.15).outgoingOpacity, 0},
        {"new symbol not yet in half way", motion::replaceFrame(0.15).incomingOpacity, 0},
        {"new symbol whole at the end", motion::replaceFrame(0.3).incomingOpacity, 1},
        {"new symbol full size at the end", motion::replaceFrame(0.3).incomingScale, 1},
        {"caption above its place at first", motion::captionFrame(0).offset, -6},
        {"caption hidden at first", motion::captionFrame(0).opacity, 0},
        {"caption in place", motion::captionFrame(0.3).offset, 0},
        {"card height from", motion::cardHeightAt(120, 200, 0), 120},
        {"card height half way", motion::cardHeightAt(120, 200, 0.1), 160},
        {"card height after its 0.2 s", motion::cardHeightAt(120, 200, 0.5), 200},
        {"days above at first", motion::daysFrame(0).offset, -8},
        {"days in place", motion::daysFrame(0.2).opacity, 1},
        {"seal at rest before", motion::sealBounce(0), 1},
        {"seal back at rest", motion::sealBounce(0.45), 1},
        {"a name that fits keeps its size", motion::fitScale(100, 200), 1},
        {"a name a little too long shrinks", motion::fitScale(200, 160), 0.8},
        {"a long name stops at 0.7", motion::fitScale(400, 100), 0.7},
        {"no width yet", motion::fitScale(400, 0), 0.7},
        {"an empty name", motion::fitScale(0, 0), 1},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-9) << c.what;
    EXPECT_GT(motion::sealBounce(0.2), 1.0);
    EXPECT_LT(motion::replaceFrame(0.05).outgoingScale, 1.0);
}

TEST(TransferTransitionFramesTest, CaptionDigitsCountTowardsTheNewNumber) {
    EXPECT_EQ(motion::countedNumber(10, 20, 0), 10);
    EXPECT_EQ(motion::countedNumber(10, 20, 0.3), 20);
    EXPECT_EQ(motion::countedNumber(20, 10, 1), 10);
    const auto mid = motion::countedNumber(0, 1000, 0.1);
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 1000);

    struct Case {
        const char* text;
        std::optional<long long> number;
        long long replacement;
        const char* replaced;
    };
    const Case cases[] = {
        {"12 MB of 40 MB", 12, 7, "7 MB of 40 MB"},
        {"1,204 drives", 1204, 2310, "2,310 drives"},
        {"1,204 drives", 1204, 999, "999 drives"},
        {"Reading rows", std::nullopt, 5, "Reading rows"},
        {"Step 3, then 4", 3, 9, "Step 9, then 4"},  // a comma before a space is no grouping
        {"", std::nullopt, 1, ""},
        {"12.5 MB of 40 MB", std::nullopt, 13, "13.5 MB of 40 MB"},  // a decimal is not counted
    };
    for (const auto& c : cases) {
        EXPECT_EQ(motion::firstNumber(c.text), c.number) << c.text;
        EXPECT_EQ(motion::withNumber(c.text, c.replacement), QString(c.replaced)) << c.text;
    }
    EXPECT_EQ(motion::firstNumber("99999999999999999999 rows"), std::nullopt);  // too long to count
}

class TransferTransitionTest : public qv::test::MotionAllowedTest {};

TEST_F(TransferTransitionTest, ANewCentreSymbolReplacesTheOldOneAndRests) {
    QWidget page;
    auto* ring = new TransferRing(164, 13, &page);
    ring->show(0.2, "tray.and.arrow.up.fill", false, false);
    page.show();
    EXPECT_FALSE(ring->replacing());
    ring->show(0.2, "magnifyingglass", false, false);
    EXPECT_TRUE(ring->replacing());
    EXPECT_EQ(ring->symbol(), "magnifyingglass");
    ASSERT_TRUE(qv::test::waitUntil([&] { return !ring->replacing(); }));

    ring->show(0.2, "magnifyingglass", false, true);  // failing swaps in the warning
    EXPECT_TRUE(ring->replacing());
    EXPECT_EQ(ring->symbol(), "exclamationmark.triangle.fill");
    ring->settle();
    EXPECT_FALSE(ring->replacing());

    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    ring->show(0.2, "shippingbox.fill", false, false);
    EXPECT_FALSE(ring->replacing());  // no live motion: the symbol simply changes
    EXPECT_EQ(ring->symbol(), "shippingbox.fill");
}

TEST_F(TransferTransitionTest, ARingSettledForAPictureIsPastItsBurst) {
    QWidget page;
    auto* ring = new TransferRing(164, 13, &page);
    ring->show(1, "shippingbox.fill", true, false);
    page.show();
    ASSERT_TRUE(ring->bursting());
    ring->settle();
    EXPECT_FALSE(ring->bursting());
    EXPECT_FALSE(ring->moving());
}

TEST_F(TransferTransitionTest, TheSealBouncesOnceAsItsStepComesOnScreen) {
    QWidget page;
    auto* seal = new SymbolTile("checkmark.seal.fill", 26, 40, SymbolTile::Shape::bare, &page);
    seal->setBounces(true);
    auto* plain = new SymbolTile("car.fill", 20, 40, SymbolTile::Shape::tile, &page);
    page.show();
    EXPECT_TRUE(seal->bouncing());
    EXPECT_FALSE(plain->bouncing());  // only the seal and the badge bounce
    ASSERT_TRUE(qv::test::waitUntil([&] { return !seal->bouncing(); }));
    EXPECT_EQ(seal->symbolScale(), 1);
    page.hide();
    page.show();
    EXPECT_FALSE(seal->bouncing());  // once per step, not on every show
}

TEST_F(TransferTransitionTest, WithoutLiveMotionTheSealStandsStill) {
    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    QWidget page;
    auto* seal = new SymbolTile("checkmark.circle.fill", 46, 96, SymbolTile::Shape::circle, &page);
    seal->setBounces(true);
    page.show();
    EXPECT_FALSE(seal->bouncing());
    EXPECT_EQ(seal->symbolScale(), 1);
}

TEST(TransferFileNameTest, ALongNameShrinksToSevenTenthsAndIsThenCut) {
    const QString name = "Quorvel-export-2026-12-15.zip";
    TransferFileName label(name, 17);
    const double natural =
        QFontMetricsF(design::themedFont(design::FontDesign::Monospaced, 17, QFont::Bold)).horizontalAdvance(name);
    struct Case {
        const char* what;
        int width;
        double scale;
        bool whole;
    };
    const Case cases[] = {
        {"room to spare", int(natural) + 40, 1, true},
        {"a little short", int(natural * 0.85), 0.85, true},
        {"far too short", int(natural * 0.4), 0.7, false},
    };
    for (const auto& c : cases) {
        label.resize(c.width, label.sizeHint().height());
        EXPECT_NEAR(label.scale(), c.scale, 0.02) << c.what;
        EXPECT_EQ(label.shownText() == name, c.whole) << c.what;
    }
    EXPECT_EQ(label.minimumSizeHint().width(), 0);  // it never widens the screen
}

std::vector<TransferStage> writingStages(const char* caption) {
    return {{"drives", "Writing drives", std::string(caption)}, {"charges", "Writing charges", std::nullopt}};
}

TEST_F(TransferTransitionTest, ACaptionComesInAndCountsItsDigitsToTheNewNumber) {
    QWidget page;
    page.resize(500, 300);
    auto* list = new TransferStageList(&page);
    list->resize(500, 300);
    list->show(writingStages("200 of 1,204 drives"), 0, false);
    page.show();
    EXPECT_FALSE(list->captionEntering());  // shown with its screen

    list->show(writingStages("900 of 1,204 drives"), 0, false);
    EXPECT_TRUE(list->captionCounting());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !list->captionCounting(); }));
    EXPECT_EQ(list->shownCaption(), "900 of 1,204 drives");

    list->show({{"drives", "Writing drives", std::nullopt}, {"charges", "Writing charges", "12 of 388 charges"}}, 1,
               false);
    EXPECT_TRUE(list->captionEntering());  // the next row's caption comes in from the top
    EXPECT_FALSE(list->captionCounting());
    EXPECT_EQ(list->shownCaption(), "12 of 388 charges");
    ASSERT_TRUE(qv::test::waitUntil([&] { return !list->captionEntering(); }));

    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    list->show({{"drives", "Writing drives", std::nullopt}, {"charges", "Writing charges", "300 of 388 charges"}}, 1,
               false);
    EXPECT_FALSE(list->captionCounting());  // no live motion: the number simply changes
    EXPECT_EQ(list->shownCaption(), "300 of 388 charges");
}

// The chooser with the stored period, in a sheet on screen.
class PeriodCardTest : public qv::test::MotionAllowedTest {
protected:
    void choose(xfer::ExportPeriod period) {
        xfer::storeExportPeriod(period);
        emit flow_.changed();
        ASSERT_TRUE(qv::test::waitUntil([&] { return !sheet_.rebuildPending(); }));
    }
    QWidget* card() const { return sheet_.screen()->findChild<QWidget*>("export-period-card"); }
    bool gliding() const { return card() && card()->findChild<QVariantAnimation*>("period-glide"); }

    qv::test::TestHome home_;
    TransferFlow flow_{TransferFlow::Kind::exportData, TransferFlow::Step::choosing};
    TransferSheet sheet_{flow_, nullptr, {}};
};

TEST_F(PeriodCardTest, AnotherSegmentGlidesTheCardAndFadesTheDaysIn) {
    choose(xfer::ExportPeriod::all);
    sheet_.resize(600, 700);
    sheet_.show();
    choose(xfer::ExportPeriod::custom);
    ASSERT_TRUE(gliding());
    auto* days = card()->findChild<QWidget*>("export-days");
    ASSERT_NE(days, nullptr);
    EXPECT_NE(days->graphicsEffect(), nullptr);  // the days come in faded
    ASSERT_TRUE(qv::test::waitUntil([&] { return !gliding(); }));
    EXPECT_EQ(card()->maximumHeight(), QWIDGETSIZE_MAX);  // at rest the card takes its own height
    EXPECT_EQ(days->graphicsEffect(), nullptr);

    choose(xfer::ExportPeriod::thisYear);  // the days leave: the card glides shorter
    EXPECT_TRUE(gliding());
    ASSERT_TRUE(qv::test::waitUntil([&] { return !gliding(); }));

    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    choose(xfer::ExportPeriod::custom);
    EXPECT_FALSE(gliding());  // no live motion: the card simply changes
    EXPECT_EQ(card()->findChild<QWidget*>("export-days")->graphicsEffect(), nullptr);
}

}  // namespace transfer_transition_test
}  // namespace qv::app::pages::transfer
