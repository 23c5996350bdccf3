// Where a sheet sits over its window: centred, within the window's margins,
// never taller than the room, and never smaller than the panel's least size;
// and that the keyboard stays with the top sheet while its screens change.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "KitTestEvents.h"
#include "WindowUnderSheetTest.h"
#include "app/kit/SheetLayer.h"
#include "app/support/EventLoop.h"

namespace qv::design {
namespace {

TEST(SheetLayer, CentresAPanelWhoseMinimumIsTallerThanItsContent) {
    struct Case {
        const char* what;
        QSize window;
        int minimumHeight;
        int expectedHeight;
    };
    const Case cases[] = {
        // A wrapped label gives the layout a height for its width far below
        // the panel's minimum: the minimum decides, and the panel stays centred.
        {"room to spare", {1000, 700}, 480, 480},
        {"little room", {800, 600}, 480, 480},
        {"no minimum", {1000, 700}, 0, -1},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(c.window);
        auto* panel = new QWidget;
        panel->setMinimumSize(460, c.minimumHeight);
        auto* column = new QVBoxLayout(panel);
        auto* label = new QLabel(QStringLiteral("A short line that may wrap."));
        label->setWordWrap(true);
        column->addWidget(label);
        ASSERT_TRUE(panel->hasHeightForWidth()) << c.what;
        auto* layer = new SheetLayer(&window, panel);
        layer->present();
        const QRect placed = panel->geometry();
        if (c.expectedHeight > 0) {
            EXPECT_EQ(placed.height(), c.expectedHeight) << c.what;
        }
        EXPECT_NEAR(placed.center().y(), layer->rect().center().y(), 1) << c.what;
        EXPECT_LE(placed.height(), c.window.height()) << c.what;
    }
}

// A panel whose body scrolls hints less than the least size it keeps.
class SmallHintPanel : public QWidget {
public:
    QSize sizeHint() const override { return {200, 100}; }
};

TEST(SheetLayer, CentresThePanelAtItsLeastSizeWhenItHintsLess) {
    struct Case {
        QSize window;
        QRect panel;
    };
    const Case cases[] = {
        {{1000, 700}, {270, 70, 460, 560}},
        // Too small for the least size: the room inside the margins, centred.
        {{400, 500}, {20, 20, 360, 460}},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.resize(c.window);
        auto* panel = new SmallHintPanel;
        panel->setMinimumSize(460, 560);
        SheetLayer layer(&window, panel);
        layer.refit();
        EXPECT_EQ(layer.panelGeometry(), c.panel) << c.window.width();
    }
}

// A window with a field behind, focused, and a sheet over it whose first
// screen is a button: pressed, a panel lets the screen go and makes the next.
class SheetFocusTest : public test::WindowUnderSheetTest {
protected:
    void SetUp() override {
        WindowUnderSheetTest::SetUp();
        ASSERT_TRUE(windowActive_);
    }
    SheetLayer* openSheet() {
        panel_ = new QWidget;
        auto* screens = new QVBoxLayout(panel_);
        first_ = new QPushButton(QStringLiteral("Start"), panel_);
        screens->addWidget(first_);
        auto* layer = new SheetLayer(window_.get(), panel_);
        layer->present();
        return layer;
    }
    // The first screen goes; the next has a control or only a line.
    QWidget* nextScreen(bool withControl) {
        panel_->layout()->removeWidget(first_);
        first_->deleteLater();
        QWidget* next = withControl ? static_cast<QWidget*>(new QPushButton(QStringLiteral("Stop"), panel_))
                                    : new QLabel(QStringLiteral("Working…"), panel_);
        panel_->layout()->addWidget(next);
        next->show();
        return next;
    }

    QWidget* panel_ = nullptr;
    QPushButton* first_ = nullptr;
};

TEST_F(SheetFocusTest, TheFocusStaysInTheSheetWhenItsFocusedScreenGoes) {
    for (const bool withControl : {true, false}) {
        SCOPED_TRACE(withControl ? "the next screen has a control" : "the next screen has none");
        behind_->setFocus();
        SheetLayer* layer = openSheet();
        ASSERT_EQ(QApplication::focusWidget(), first_);
        int dismissals = 0;
        QObject::connect(layer, &SheetLayer::dismissRequested, [&dismissals] { ++dismissals; });

        QWidget* next = nextScreen(withControl);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qv::test::settle(20);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused && layer->isAncestorOf(focused));
        EXPECT_EQ(focused, withControl ? next : panel_);
        // Keys still reach the sheet: typing lands nowhere behind, Tab stays, Escape asks to dismiss.
        test::type(QApplication::focusWidget(), QStringLiteral("x"));
        test::key(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(layer->isAncestorOf(QApplication::focusWidget()));
        test::key(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(behind_->text(), "");
        EXPECT_EQ(dismissals, 1);
        layer->close();
        EXPECT_EQ(QApplication::focusWidget(), behind_);
    }
}

TEST_F(SheetFocusTest, ASheetOverAnotherKeepsItsOwnFocus) {
    SheetLayer* below = openSheet();
    QPushButton* belowButton = first_;
    SheetLayer* above = openSheet();
    ASSERT_EQ(QApplication::focusWidget(), first_);
    qv::test::settle(20);
    EXPECT_TRUE(above->isAncestorOf(QApplication::focusWidget()));
    // The top one closing hands the focus back to the sheet below.
    above->close();
    qv::test::settle(20);
    EXPECT_EQ(QApplication::focusWidget(), belowButton);
    below->close();
}

}  // namespace
}  // namespace qv::design
