// Where a sheet sits over its window: centred, within the window's margins,
// never taller than the room, and never smaller than the panel's least size;
// that the keyboard stays with the top sheet while its screens change; and
// that a sheet goes with the widget that opened it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "KitTestEvents.h"
#include "WindowUnderSheetTest.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/Sheet.h"
#include "app/kit/SheetLayer.h"
#include "app/kit/SheetPresence.h"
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

// A page in a window: what opens the sheets, and what goes when the
// window's pages are built anew (the session ended).
class SheetOwnerTest : public test::WindowUnderSheetTest {
protected:
    void SetUp() override {
        WindowUnderSheetTest::SetUp();
        page_ = new QWidget(window_.get());
        window_->layout()->addWidget(page_);
        page_->show();
    }
    std::vector<QPointer<SheetLayer>> sheets() const {
        std::vector<QPointer<SheetLayer>> out;
        for (auto* layer : window_->findChildren<SheetLayer*>(Qt::FindDirectChildrenOnly)) out.emplace_back(layer);
        return out;
    }
    // A panel with one button, counted in `heard` when pressed.
    QWidget* panelWithButton(const QString& title, int& heard) const {
        auto* panel = new QWidget;
        auto* column = new QVBoxLayout(panel);
        auto* button = new QPushButton(title, panel);
        column->addWidget(button);
        QObject::connect(button, &QAbstractButton::clicked, window_.get(), [&heard] { ++heard; });
        return panel;
    }

    QPointer<QWidget> page_;
};

TEST_F(SheetOwnerTest, ASheetGoesWithTheWidgetThatOpenedItAndAnswersNothingAfter) {
    struct Case {
        const char* what;
        // Opens its sheets over `owner`; whatever they answer counts in `heard`.
        std::function<void(QWidget* owner, int& heard)> open;
    };
    const auto count = [](int& heard) { return [&heard] { ++heard; }; };
    const Case cases[] = {
        {"a panel of its own",
         [&](QWidget* owner, int& heard) {
             auto* layer = presentSheet(owner, panelWithButton(QStringLiteral("Replay"), heard));
             QObject::connect(layer, &SheetLayer::closed, window_.get(), count(heard));
         }},
        {"an alert",
         [&](QWidget* owner, int& heard) {
             auto* alert = AlertSheet::open(owner, {QStringLiteral("Remove it?"),
                                                    {},
                                                    {},
                                                    {{QStringLiteral("Cancel"), AlertButton::Role::cancel},
                                                     {QStringLiteral("Remove"), AlertButton::Role::destructive}}});
             QObject::connect(alert, &AlertSheet::chosen, window_.get(), count(heard));
             QObject::connect(alert, &AlertSheet::finished, window_.get(), count(heard));
         }},
        // Its "Discard changes?" stands over the form, owned by it.
        {"a form with its question over it",
         [&](QWidget* owner, int& heard) {
             auto* form = new Sheet(QStringLiteral("Edit"), QStringLiteral("Save"), QSize(400, 300));
             form->setCancelGuard([] { return true; });
             QObject::connect(form, &Sheet::confirmRequested, window_.get(), count(heard));
             form->present(owner);
             form->cancel();
             auto* ask = window_->findChild<AlertSheet*>(QStringLiteral("qv.sheet.discard"));
             ASSERT_TRUE(ask);
             QObject::connect(ask, &AlertSheet::chosen, window_.get(), count(heard));
         }},
        // Opened by a button of the first sheet: it goes with that one.
        {"a sheet opened from inside another",
         [&](QWidget* owner, int& heard) {
             QWidget* first = panelWithButton(QStringLiteral("More"), heard);
             presentSheet(owner, first);
             presentSheet(first->findChild<QPushButton*>(), panelWithButton(QStringLiteral("Use"), heard));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* owner = new QWidget(page_);
        int heard = 0;
        c.open(owner, heard);
        const auto opened = sheets();
        ASSERT_FALSE(opened.empty());
        ASSERT_TRUE(SheetPresence::over(window_.get()));
        std::vector<QPointer<QAbstractButton>> buttons;
        std::vector<QPointer<AlertSheet>> alerts;
        for (const auto& layer : opened) {
            for (auto* button : layer->findChildren<QAbstractButton*>()) buttons.emplace_back(button);
            for (auto* alert : layer->findChildren<AlertSheet*>()) alerts.emplace_back(alert);
        }
        int presence = 0;
        QObject told;
        QObject::connect(&SheetPresence::instance(), &SheetPresence::changed, &told, [&](QWidget* window) {
            if (window == window_.get()) ++presence;
        });

        delete owner;
        // The member, or a press already on its way, reaches for what was there.
        for (const auto& button : buttons)
            if (button) button->click();
        for (const auto& alert : alerts)
            if (alert) alert->choose(0);
        for (const auto& layer : opened)
            if (layer) test::key(layer, Qt::Key_Escape);
        EXPECT_EQ(heard, 0);
        for (const auto& layer : opened) EXPECT_TRUE(!layer || (layer->closing() && layer->isHidden()));
        EXPECT_FALSE(SheetPresence::over(window_.get()));
        EXPECT_TRUE(qv::test::waitUntil([&] { return presence > 0; })) << "the window hears the sheets went";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto& layer : opened) EXPECT_FALSE(layer) << "the sheet is deleted";
    }
}

// A sheet's own button that ends what opened it (the session, say): the
// sheet is not deleted inside its button's signal, but once the loop turns.
TEST_F(SheetOwnerTest, AnOwnerGoneInsideItsSheetsOwnSignalLeavesTheSheetToTheEventLoop) {
    auto* owner = new QWidget(page_);
    auto* panel = new QWidget;
    auto* button = new QPushButton(QStringLiteral("Sign out"), panel);
    QObject::connect(button, &QAbstractButton::clicked, panel, [owner] { delete owner; });
    QPointer<SheetLayer> layer = presentSheet(owner, panel);
    button->click();
    ASSERT_TRUE(layer) << "deleted inside its own button's signal";
    EXPECT_TRUE(layer->closing() && layer->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(layer);
}

}  // namespace
}  // namespace qv::design
