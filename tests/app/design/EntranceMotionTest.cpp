// The design's motion for blocks that enter, come and go: Stagger, Reveal,
// and the soft shadow that lifts a card off the page.

#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

#include "app/design/Reveal.h"
#include "app/design/SoftShadow.h"
#include "app/design/Stagger.h"
#include "app/design/SystemPrefs.h"
#include "app/support/EventLoop.h"

namespace qv::design {
namespace {

class EntranceMotion : public ::testing::Test {
protected:
    void SetUp() override {
        SystemPrefs::instance().setReduceMotionForTesting(false);
        auto* column = new QVBoxLayout(&window_);
        block_ = new QLabel(QStringLiteral("A block"));
        block_->setFixedHeight(40);
        column->addWidget(block_);
        window_.resize(200, 200);
        window_.show();
    }
    void TearDown() override { SystemPrefs::instance().setReduceMotionForTesting(std::nullopt); }

    QWidget window_;
    QLabel* block_ = nullptr;
};

TEST_F(EntranceMotion, StaggerWaitsItsDelayThenFadesAndRises) {
    Stagger entrance(block_, 0.5, false);
    auto* effect = qobject_cast<StaggerEffect*>(block_->graphicsEffect());
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->opacity(), 0.0);
    EXPECT_EQ(effect->offset(), 10.0);

    entrance.setShown(true);
    auto& run = entrance.animation();
    ASSERT_EQ(run.state(), QAbstractAnimation::Running);
    run.setCurrentTime(400);  // still waiting
    EXPECT_EQ(entrance.opacity(), 0.0);
    run.setCurrentTime(650);
    EXPECT_GT(entrance.opacity(), 0.0);
    EXPECT_LT(entrance.opacity(), 1.0);
    EXPECT_GT(entrance.offset(), 0.0);
    EXPECT_LT(entrance.offset(), 10.0);
    run.setCurrentTime(run.duration());
    ASSERT_TRUE(qv::test::waitUntil([&] { return run.state() != QAbstractAnimation::Running; }));
    EXPECT_EQ(entrance.opacity(), 1.0);
    EXPECT_EQ(entrance.offset(), 0.0);
    EXPECT_EQ(block_->graphicsEffect(), nullptr);  // at rest it draws as itself
}

TEST_F(EntranceMotion, QuickStaggerUnderReduceMotionOnlyFades) {
    SystemPrefs::instance().setReduceMotionForTesting(true);
    Stagger entrance(block_, 0.5, true);
    EXPECT_EQ(entrance.offset(), 0.0);
    entrance.setShown(true);
    auto& run = entrance.animation();
    ASSERT_EQ(run.state(), QAbstractAnimation::Running);
    EXPECT_EQ(run.duration(), 120);  // no wait, a short fade
    run.setCurrentTime(60);
    EXPECT_GT(entrance.opacity(), 0.0);
    EXPECT_EQ(entrance.offset(), 0.0);
}

TEST_F(EntranceMotion, RevealOpensFromTheTopEdgeAndHidesWhenClosed) {
    auto* holder = new QWidget;
    auto* inner = new QVBoxLayout(holder);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(QStringLiteral("Comes and goes"));
    text->setFixedHeight(30);
    inner->addWidget(text);
    auto* reveal = new Reveal(holder, Reveal::Entry::FadeFromTop);
    window_.layout()->addWidget(reveal);
    reveal->setShownAtOnce(false);
    EXPECT_FALSE(reveal->isVisible());
    EXPECT_EQ(reveal->currentHeight(), 0);

    reveal->setShown(true, motion::Curve::spring(0.5, 0.85));
    EXPECT_TRUE(reveal->isVisible());
    reveal->animation().setCurrentTime(reveal->animation().duration() / 10);
    EXPECT_GT(reveal->openness(), 0.0);
    EXPECT_LT(reveal->openness(), 1.0);
    EXPECT_LT(reveal->heightForWidth(200), 30);
    EXPECT_LT(holder->y(), 0);  // the content slides down from above
    reveal->animation().setCurrentTime(reveal->animation().duration());
    EXPECT_EQ(reveal->openness(), 1.0);
    EXPECT_EQ(reveal->heightForWidth(200), 30);

    reveal->setShown(false, motion::Curve::easeOut(0.15));
    EXPECT_TRUE(reveal->isVisible());  // closing
    reveal->animation().setCurrentTime(reveal->animation().duration());
    EXPECT_FALSE(reveal->isVisible());

    // Under reduce motion it comes at once.
    SystemPrefs::instance().setReduceMotionForTesting(true);
    reveal->setShown(true, motion::Curve::easeOut(0.15));
    EXPECT_FALSE(reveal->moving());
    EXPECT_EQ(reveal->openness(), 1.0);
}

TEST(SoftShadow, ABlurredShapeThatFadesOutWithinItsBlur) {
    const SoftShadow shadow{QColor(0, 0, 255, 200), 12, QPointF(0, 6)};
    EXPECT_EQ(shadow.bounds(QRectF(10, 10, 100, 50)), QRectF(-2, 4, 124, 74));
    const QImage picture = shadow.picture(QSizeF(100, 50), 10);
    ASSERT_EQ(picture.size(), QSize(124, 74));
    const int middle = qAlpha(picture.pixel(62, 37));
    const int edge = qAlpha(picture.pixel(12, 37));  // on the shape's edge
    const int corner = qAlpha(picture.pixel(0, 0));
    EXPECT_NEAR(middle, 200, 2);  // the colour's own opacity inside
    EXPECT_GT(edge, 40);
    EXPECT_LT(edge, middle);
    EXPECT_LT(corner, 3);
    EXPECT_EQ(qBlue(qUnpremultiply(picture.pixel(62, 37))), 255);
}

}  // namespace
}  // namespace qv::design
