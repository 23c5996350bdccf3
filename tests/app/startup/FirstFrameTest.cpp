// Work put off until the first frame: nothing runs before a window painted,
// everything runs once after it, in the order asked; a window never painted
// holds it only for a while.

#include <gtest/gtest.h>

#include <QWidget>

#include "app/startup/FirstFrame.h"
#include "app/support/EventLoop.h"

namespace qv::startup {
namespace after_first_frame_test {

class PaintedWindow : public QWidget {
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override { painted = true; }
};

TEST(AfterFirstFrame, RunsOnceAfterTheWindowPaintedInTheOrderAsked) {
    PaintedWindow window;
    window.resize(200, 100);
    std::vector<std::string> ran;
    bool paintedFirst = false;
    afterFirstFrame([&] {
        paintedFirst = window.painted;
        ran.push_back("icon");
    });
    afterFirstFrame([&] { ran.push_back("rest"); });
    qv::test::settle(50);
    EXPECT_TRUE(ran.empty());  // no frame yet

    window.show();
    ASSERT_TRUE(qv::test::waitUntil([&] { return ran.size() == 2; }));
    EXPECT_TRUE(paintedFirst);
    EXPECT_EQ(ran, (std::vector<std::string>{"icon", "rest"}));
    window.update();
    qv::test::settle(50);
    EXPECT_EQ(ran.size(), 2u);  // once
}

TEST(AfterFirstFrame, AWindowNeverPaintedHoldsTheWorkOnlyForAWhile) {
    QWidget minimised;
    minimised.setWindowState(Qt::WindowMinimized);
    int ran = 0;
    afterFirstFrame([&] { ++ran; });
    afterFirstFrame([&] { ++ran; });
    qv::test::settle(50);
    EXPECT_EQ(ran, 0);
    ASSERT_TRUE(qv::test::waitUntil([&] { return ran == 2; }, kLongestFirstFrameWaitMs + 2000));
    minimised.show();
    qv::test::settle(50);
    EXPECT_EQ(ran, 2);  // once
}

}  // namespace after_first_frame_test
}  // namespace qv::startup
