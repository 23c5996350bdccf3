// The scroll gate: which areas move, the quiet time after the last movement,
// and the announcements the space backdrop follows.

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "app/design/ScrollGate.h"
#include "app/design/SpaceBackdrop.h"
#include "app/support/EventLoop.h"

namespace qv::design {
namespace {

class ScrollGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        gate_.setClockForTesting([this] { return now_; });
        QObject::connect(&gate_, &ScrollGate::scrollingChanged, &context_,
                         [this](bool moving) { gateLog_.push_back(moving); });
        QObject::connect(&design::ScrollingNotice::instance(), &design::ScrollingNotice::changed, &context_,
                         [this](bool moving) { noticeLog_.push_back(moving); });
    }
    void TearDown() override {
        // Leave nothing moving for the next test.
        gate_.resetForTesting();
    }

    ScrollGate& gate_ = ScrollGate::shared();
    double now_ = 1000;
    QObject context_;
    std::vector<bool> gateLog_;
    std::vector<bool> noticeLog_;
    const QUuid first_ = QUuid::createUuid();
    const QUuid second_ = QUuid::createUuid();
};

TEST_F(ScrollGateTest, QuietOnlyWhenNothingMovesAndTheGapHasPassed) {
    EXPECT_TRUE(gate_.isQuiet(0));
    gate_.setActive(true, first_);
    now_ += 10;
    EXPECT_FALSE(gate_.isQuiet(0));  // moving, however long ago it started
    gate_.setActive(false, first_);  // the stop counts as the last movement
    struct Case {
        double after, gap;
        bool quiet;
    };
    const Case cases[] = {{0.29, 0, false}, {0.31, 0, true}, {0.2, 0.1, false}, {0.31, 0.1, true},
                          {1.9, 2, false},  {2.0, 2, true},  {0.5, -1, true}};
    const double stop = now_;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.after << " s after, gap " << c.gap);
        now_ = stop + c.after;
        EXPECT_EQ(gate_.isQuiet(c.gap), c.quiet);
    }
}

TEST_F(ScrollGateTest, EveryStartAndStopIsAnnouncedWithWhetherAnythingStillMoves) {
    gate_.setActive(true, first_);
    gate_.setActive(true, second_);
    gate_.setActive(true, second_);  // another moving phase of the same area
    gate_.setActive(false, first_);  // the second still moves
    gate_.setActive(false, second_);
    gate_.setActive(false, second_);  // stopping twice changes nothing but is announced
    const std::vector<bool> expected = {true, true, true, true, false, false};
    EXPECT_EQ(gateLog_, expected);
    EXPECT_EQ(noticeLog_, expected);
    EXPECT_FALSE(gate_.scrolling());
}

TEST_F(ScrollGateTest, AWatchedAreaMovesWhileItsBarsMoveAndStopsWhenHidden) {
    QScrollArea area;
    auto* content = new QLabel(QStringLiteral("content"));
    content->setMinimumSize(200, 2000);
    area.setWidget(content);
    area.resize(200, 200);
    area.setAttribute(Qt::WA_DontShowOnScreen);
    area.show();
    gate_.watch(&area);

    area.verticalScrollBar()->setValue(100);
    EXPECT_TRUE(gate_.scrolling());
    area.verticalScrollBar()->setValue(200);  // still the same movement
    EXPECT_EQ(gateLog_, std::vector<bool>{true});
    ASSERT_TRUE(qv::test::waitUntil([&] { return !gate_.scrolling(); }, 2000));  // still for a moment: stopped
    EXPECT_EQ(gateLog_, (std::vector<bool>{true, false}));

    area.verticalScrollBar()->setValue(300);
    area.hide();  // gone from the screen while moving
    EXPECT_FALSE(gate_.scrolling());
    EXPECT_EQ(gateLog_, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ScrollGateTest, AnAreaDestroyedWhileMovingLeavesTheGate) {
    auto* area = new QScrollArea;
    auto* content = new QLabel(QStringLiteral("content"));
    content->setMinimumSize(200, 2000);
    area->setWidget(content);
    area->resize(200, 200);
    area->setAttribute(Qt::WA_DontShowOnScreen);
    area->show();
    gate_.watch(area);
    area->verticalScrollBar()->setValue(100);
    EXPECT_TRUE(gate_.scrolling());
    delete area;
    EXPECT_FALSE(gate_.scrolling());
    EXPECT_EQ(noticeLog_, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace qv::design
