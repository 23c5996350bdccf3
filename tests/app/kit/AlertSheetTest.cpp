// The design's alert over a window: how it sits, which answer each way of
// closing it gives, and that nothing behind it takes keys or focus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>
#include <optional>

#include "KitTestEvents.h"
#include "WindowUnderSheetTest.h"
#include "app/kit/AlertSheet.h"
#include "app/kit/SheetLayer.h"
#include "app/support/EventLoop.h"

namespace qv::design {
namespace {

using Role = AlertButton::Role;

const AlertContent kSend{QStringLiteral("Unlock"),
                         QStringLiteral("Send this to the car now?"),
                         {},
                         {{QStringLiteral("Cancel"), Role::cancel}, {QStringLiteral("Send"), Role::destructive}}};
const AlertContent kSave{QStringLiteral("Save changes?"),
                         {},
                         {},
                         {{QStringLiteral("Later"), Role::cancel}, {QStringLiteral("Save"), Role::confirm}}};
const AlertContent kFailed{QStringLiteral("The demo couldn\u2019t start"),
                           QStringLiteral("The server didn't answer."),
                           QStringLiteral("Empty reply from server"),
                           {{QStringLiteral("OK"), Role::confirm}}};
// Asked by a program on the bus or a link, while the member may be typing.
const AlertContent kFromOutside{QStringLiteral("Unlock Nova?"),
                                QStringLiteral("Asked by a program or shortcut outside this window."),
                                {},
                                {{QStringLiteral("Cancel"), Role::cancel}, {QStringLiteral("Continue"), Role::confirm}},
                                AlertOrigin::outside};

class AlertSheetTest : public test::WindowUnderSheetTest {
protected:
    // Opens the alert over a widget inside the window; records its answer.
    AlertSheet* open(const AlertContent& content) {
        chosen_.reset();
        finished_ = 0;
        AlertSheet* alert = AlertSheet::open(behind_, content);
        QObject::connect(alert, &AlertSheet::chosen, [this](int index) { chosen_ = index; });
        QObject::connect(alert, &AlertSheet::finished, [this] { ++finished_; });
        return alert;
    }

    std::optional<int> chosen_;
    int finished_ = 0;
};

TEST_F(AlertSheetTest, CoversTheWindowWithTheCardInItsMiddle) {
    AlertSheet* alert = open(kFailed);
    SheetLayer* layer = alert->layer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->parentWidget(), window_.get());  // the window, not the widget it was opened over
    EXPECT_EQ(layer->geometry(), window_->rect());
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->geometry().center(), layer->rect().center());
    EXPECT_LE(alert->width(), AlertSheet::kCardWidth);
    EXPECT_EQ(alert->detail(), "Empty reply from server");

    // A narrow window: the card takes what room there is and grows taller.
    const int wide = alert->height();
    window_->resize(220, 600);
    EXPECT_EQ(alert->width(), 220 - 2 * SheetLayer::kMargin);
    EXPECT_GT(alert->height(), wide);
}

// Every way out gives one answer and closes the alert once.
TEST_F(AlertSheetTest, EachWayOfClosingGivesItsAnswer) {
    enum class Way { clickFirst, clickLast, escape, beside, returnKey, tabThenReturn };
    struct Case {
        const char* what;
        const AlertContent* content;
        Way way;
        int answer;
    };
    const Case cases[] = {
        {"first button", &kSend, Way::clickFirst, 0},
        {"last button", &kSend, Way::clickLast, 1},
        {"Escape cancels", &kSend, Way::escape, 0},
        {"a click beside cancels", &kSend, Way::beside, 0},
        // a destructive answer is never one Return away: the focus starts on "Cancel"
        {"Return with a destructive button", &kSend, Way::returnKey, 0},
        {"Return otherwise takes the main action", &kSave, Way::returnKey, 1},
        {"Escape with a cancel button", &kSave, Way::escape, 0},
        // with one button, that one is also the way out
        {"Escape with one button", &kFailed, Way::escape, 0},
        // a question from outside is never one key away from its action,
        // even once the focus was moved onto the action: only a click takes it
        {"Return on a question from outside", &kFromOutside, Way::returnKey, 0},
        {"Tab and Return on a question from outside", &kFromOutside, Way::tabThenReturn, 0},
        {"a click on the action of a question from outside", &kFromOutside, Way::clickLast, 1},
        {"Tab and Return otherwise press what has the focus", &kSave, Way::tabThenReturn, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlertSheet* alert = open(*c.content);
        QPointer<SheetLayer> layer = alert->layer();
        switch (c.way) {
            case Way::clickFirst:
                alert->button(0)->click();
                break;
            case Way::clickLast:
                alert->button(alert->buttonCount() - 1)->click();
                break;
            case Way::escape:
                test::key(QApplication::focusWidget(), Qt::Key_Escape);
                break;
            case Way::beside:
                test::click(layer, QPointF(5, 5));
                break;
            case Way::returnKey:
                test::key(QApplication::focusWidget(), Qt::Key_Return);
                break;
            case Way::tabThenReturn:
                test::key(QApplication::focusWidget(), Qt::Key_Tab);
                test::key(QApplication::focusWidget(), Qt::Key_Return);
                break;
        }
        EXPECT_EQ(chosen_, c.answer);
        EXPECT_EQ(finished_, 1);
        EXPECT_FALSE(layer && layer->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), behind_);  // the focus goes back where it was
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(layer);
    }
}

// However many buttons and however long, each shows its whole title: three
// long ones stack instead of squeezing the last into a sliver.
TEST_F(AlertSheetTest, EveryButtonShowsItsWholeTitle) {
    const AlertContent removal{QStringLiteral("Remove Nova?"),
                               QStringLiteral("Removes the car for everyone who shares it."),
                               {},
                               {{QStringLiteral("Remove car; keep history"), Role::destructive},
                                {QStringLiteral("Remove car and delete history"), Role::destructive},
                                {QStringLiteral("Cancel"), Role::cancel}}};
    // Titles whose width falls between two pixels.
    const AlertContent stop{
        QStringLiteral("Stop sharing with jo@example.com?"),
        QStringLiteral("They lose access to Nova."),
        {},
        {{QStringLiteral("Cancel"), Role::cancel}, {QStringLiteral("Stop sharing"), Role::destructive}}};
    const struct {
        const char* what;
        const AlertContent* content;
        bool stacked;
    } cases[] = {
        {"three long buttons stack", &removal, true},
        {"a destructive one beside Cancel", &stop, false},
        {"two short ones stand side by side", &kSave, false},
        {"one alone", &kFailed, false},
    };
    ASSERT_EQ(window_->size(), QSize(800, 600));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AlertSheet* alert = open(*c.content);
        EXPECT_EQ(alert->buttonsStacked(), c.stacked);
        std::vector<QRect> placed;
        for (int i = 0; i < alert->buttonCount(); ++i) {
            auto* button = static_cast<AlertButtonWidget*>(alert->button(i));
            SCOPED_TRACE(button->text().toStdString());
            // As the button paints it: cut only where its room is short.
            EXPECT_EQ(QFontMetrics(AlertButtonWidget::titleFont())
                          .elidedText(button->text(), Qt::ElideRight, button->textRect().width()),
                      button->text());
            EXPECT_TRUE(alert->rect().contains(button->geometry()));
            for (const QRect& other : placed) EXPECT_FALSE(other.intersects(button->geometry()));
            placed.push_back(button->geometry());
        }
        // Stacked, they read top to bottom in their order, the order Tab walks.
        if (c.stacked) {
            for (std::size_t i = 1; i < placed.size(); ++i) EXPECT_GT(placed[i].top(), placed[i - 1].bottom());
        }
        alert->dismissSilently();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Where the keyboard lands when the alert opens.
TEST_F(AlertSheetTest, TheFocusStartsWhereOneKeyIsSafe) {
    const struct {
        const char* what;
        const AlertContent* content;
        int focused;
    } cases[] = {
        {"the main action", &kSave, 1},
        {"cancel beside a destructive button", &kSend, 0},
        {"cancel on a question from outside", &kFromOutside, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AlertSheet* alert = open(*c.content);
        EXPECT_EQ(alert->initialFocusIndex(), c.focused);
        EXPECT_EQ(QApplication::focusWidget(), alert->button(c.focused));
        alert->dismissSilently();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AlertSheetTest, NothingBehindTakesKeysOrFocus) {
    AlertSheet* alert = open(kSave);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(alert->isAncestorOf(focused));

    // Tab walks the two buttons and wraps around, never reaching the field behind.
    for (int step = 0; step < 4; ++step) {
        test::key(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(alert->isAncestorOf(QApplication::focusWidget())) << step;
    }
    // A window shortcut would act behind the sheet: the sheet claims the key first.
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_K, Qt::ControlModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &shortcut);
    EXPECT_TRUE(shortcut.isAccepted());
    test::type(QApplication::focusWidget(), QStringLiteral("x"));
    EXPECT_EQ(behind_->text(), "");
    alert->dismissSilently();
    EXPECT_FALSE(chosen_);
    EXPECT_EQ(finished_, 1);
}

}  // namespace
}  // namespace qv::design
