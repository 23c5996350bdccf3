#include <gtest/gtest.h>

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/design/SightedFrames.h"
#include "app/support/EventLoop.h"

namespace qv::design {
namespace {

struct PaintSeen : QObject {
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override {
        seen = seen || event->type() == QEvent::Paint;
        return false;
    }
};

// A card at the foot of a long page, below the fold of a small window.
struct PageWithACardBelowTheFold {
    QScrollArea area;
    QWidget* page = new QWidget;
    QWidget* card = new QWidget(page);
    SightedFrames* frames = new SightedFrames(card, 20);
    int frameCount = 0;

    PageWithACardBelowTheFold() {
        page->setFixedSize(300, 2000);
        card->setGeometry(0, 1900, 300, 60);
        area.setWidget(page);
        area.resize(320, 300);
        QObject::connect(frames, &SightedFrames::frame, [this] { ++frameCount; });
    }
};

TEST(SightedFrames, AnAnimationOutOfSightRestsAndTheNextPaintOfItStartsItAgain) {
    PageWithACardBelowTheFold scene;
    scene.area.show();
    scene.frames->setWanted(true);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !scene.frames->ticking(); }, 10000)) << "out of sight it rests";
    EXPECT_EQ(scene.frameCount, 0);
    EXPECT_TRUE(scene.frames->wanted());

    scene.area.verticalScrollBar()->setValue(scene.area.verticalScrollBar()->maximum());
    ASSERT_TRUE(qv::test::waitUntil([&] { return scene.frameCount >= 3; }, 10000)) << "scrolled into sight it runs";
    EXPECT_TRUE(scene.frames->ticking());

    scene.frames->setWanted(false);
    EXPECT_FALSE(scene.frames->ticking());
    // A paint alone does not start what is not wanted.
    PaintSeen painted;
    scene.card->installEventFilter(&painted);
    scene.card->update();
    ASSERT_TRUE(qv::test::waitUntil([&] { return painted.seen; }, 10000));
    EXPECT_FALSE(scene.frames->ticking());
}

}  // namespace
}  // namespace qv::design
