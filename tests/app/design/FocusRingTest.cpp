// The keyboard focus ring: the control that Tab reaches wears it, a control
// that draws its own focus does not, and the mouse puts it away.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/design/FocusRing.h"
#include "app/kit/KitButtons.h"
#include "app/kit/Segmented.h"
#include "app/support/EventLoop.h"

namespace qv::design {
namespace focus_ring_test {

void press(QWidget* to, Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

void click(QWidget* on) {
    const QPointF at(3, 3);
    QMouseEvent event(QEvent::MouseButtonPress, at, on->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(on, &event);
    QMouseEvent release(QEvent::MouseButtonRelease, at, on->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(on, &release);
}

class FocusRingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ring_ = &FocusRing::install();
        auto* column = new QVBoxLayout(&window_);
        first_ = new GhostButton(QStringLiteral("First"));
        segment_ = new Segment({{1, QStringLiteral("One")}, {2, QStringLiteral("Two")}});
        segment_->setSelection(1);
        field_ = new QLineEdit;
        FocusRing::setDrawsOwnFocus(field_);
        column->addWidget(first_);
        column->addWidget(segment_);
        column->addWidget(field_);
        window_.resize(300, 200);
        window_.show();
        window_.activateWindow();
        qv::test::waitUntil([&] { return window_.isActiveWindow(); }, 500);
        click(&window_);  // start from the mouse, as a member does
    }

    FocusRing* ring_ = nullptr;
    QWidget window_;
    GhostButton* first_ = nullptr;
    Segment* segment_ = nullptr;
    QLineEdit* field_ = nullptr;
};

TEST_F(FocusRingTest, TheKeyboardShowsItAroundTheFocusedControlAndTheMouseHidesIt) {
    first_->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(ring_->target(), nullptr);  // no key yet

    press(first_, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), segment_);
    EXPECT_EQ(ring_->target(), segment_);
    const QRect control(segment_->mapTo(&window_, QPoint()), segment_->size());
    const QRect ringed = ring_->ringRect();
    EXPECT_TRUE(ringed.contains(control));
    EXPECT_FALSE(control.contains(ringed));
    auto* overlay = window_.findChild<QWidget*>(QStringLiteral("qv.focusRing"));
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), ringed);

    // The arrows choose within the segments; the ring stays.
    bool chose = false;
    QObject::connect(segment_, &Segment::selectionWritten, [&](const QVariant& value) { chose = value == 2; });
    press(segment_, Qt::Key_Right);
    EXPECT_TRUE(chose);
    EXPECT_EQ(ring_->target(), segment_);

    press(segment_, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), field_);
    EXPECT_EQ(ring_->target(), nullptr);  // the field shows its own focus

    press(field_, Qt::Key_Backtab);
    EXPECT_EQ(ring_->target(), segment_);
    click(segment_);
    EXPECT_EQ(ring_->target(), nullptr);
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(FocusRingTest, TheRingFollowsTheControlWhenItMoves) {
    first_->setFocus(Qt::OtherFocusReason);
    press(first_, Qt::Key_Space);
    ASSERT_EQ(ring_->target(), first_);
    window_.layout()->setContentsMargins(40, 40, 40, 40);
    window_.layout()->activate();
    const QRect control(first_->mapTo(&window_, QPoint()), first_->size());
    EXPECT_TRUE(ring_->ringRect().contains(control));
    EXPECT_EQ(window_.findChild<QWidget*>(QStringLiteral("qv.focusRing"))->geometry(), ring_->ringRect());
}

// A click into a page's scroll area and a key after it: the area takes the
// keys (to scroll) but wears no ring round the whole page; the controls
// inside it still do.
TEST_F(FocusRingTest, AScrollAreaWearsNoRing) {
    auto* area = new QScrollArea;
    auto* inside = new GhostButton(QStringLiteral("Inside"));
    area->setWidget(inside);
    window_.layout()->addWidget(area);
    area->show();
    QCoreApplication::processEvents();

    area->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), area);
    press(area, Qt::Key_PageDown);
    EXPECT_EQ(ring_->target(), nullptr);
    const auto* overlay = window_.findChild<QWidget*>(QStringLiteral("qv.focusRing"));
    EXPECT_TRUE(!overlay || !overlay->isVisible());

    inside->setFocus(Qt::TabFocusReason);
    press(inside, Qt::Key_Space);
    EXPECT_EQ(ring_->target(), inside);
}

}  // namespace focus_ring_test
}  // namespace qv::design
