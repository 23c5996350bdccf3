// The assistant's panel over the main window while the window changes size:
// its header, close chip and conversation stay in the card, the field keeps
// its height, and Escape still closes it and hands the keys back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>

#include "app/assistant/AIAnalystHost.h"
#include "app/assistant/AIAnalystPanel.h"
#include "app/assistant/AIAskButton.h"
#include "app/assistant/AssistantChip.h"
#include "app/model/ModelFixture.h"
#include "app/services/assistant/AIAnalyst.h"
#include "app/shell/RootView.h"
#include "app/shell/Router.h"
#include "app/support/EventLoop.h"

namespace qv::app::shell {
namespace {

using pages::assistant::AIAnalystHost;
using pages::assistant::AIAnalystPanel;
using pages::assistant::AssistantChip;

class AssistantPanelFitTest : public app::test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        Store::shared().set("hasSeenIntro", true);
        signIn();
        refreshAndWait();
        root_ = std::make_unique<RootView>(*model_, router_);
        root_->resize(1600, 1000);
        root_->show();
        // The keys go to the active window only.
        root_->activateWindow();
        ASSERT_TRUE(qv::test::waitUntil([&] { return root_->isActiveWindow(); }, 4000));
    }
    void TearDown() override {
        root_.reset();
        ModelFixture::TearDown();
    }

    AIAnalystPanel* panel() const { return root_->findChild<AIAnalystPanel*>(); }

    Router router_;
    std::unique_ptr<RootView> root_;
};

void click(QWidget* widget) {
    const QPoint at = widget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

AssistantChip* closeChip(const AIAnalystPanel& panel) {
    for (auto* chip : panel.header()->findChildren<AssistantChip*>())
        if (chip->accessibleName() == QLatin1String("Close")) return chip;
    return nullptr;
}

// What is wrong with the panel's parts as they stand, or nothing.
std::string misfit(const AIAnalystPanel* panel) {
    if (!panel || !panel->isVisible()) return "no panel on screen";
    const QRect card = panel->rect();
    const auto inCard = [&](const QWidget* part) {
        return part->isVisible() && part->height() > 0 &&
               card.contains(QRect(part->mapTo(panel, QPoint(0, 0)), part->size()));
    };
    const AssistantChip* close = closeChip(*panel);
    if (!inCard(panel->header())) return "the header is not in the card";
    if (!close || !inCard(close)) return "the close chip is not in the card";
    if (!inCard(panel->log())) return "the conversation is not in the card";
    const QWidget* field = panel->field()->parentWidget();  // the field's rounded frame
    if (!inCard(field)) return "the field is not in the card";
    // Top to bottom: the header, the conversation, the field.
    if (panel->log()->y() < panel->header()->geometry().bottom()) return "the conversation runs under the header";
    if (field->mapTo(panel, QPoint(0, 0)).y() < panel->log()->geometry().bottom())
        return "the field runs over the conversation";
    if (field->height() > field->sizeHint().height())
        return "the field is " + std::to_string(field->height()) + " high";
    if (panel->log()->height() < panel->header()->height()) return "the conversation is squeezed";
    return {};
}

TEST_F(AssistantPanelFitTest, ThePanelKeepsItsPartsWhileTheWindowShrinksAndGrows) {
    AIAnalystHost* host = root_->findChild<AIAnalystHost*>();
    ASSERT_TRUE(host);
    ASSERT_TRUE(qv::test::waitUntil([&] { return host->button()->isVisible(); }, 5000));
    const QPointer<QWidget> focusBefore = QApplication::focusWidget();
    click(host->button());
    ASSERT_TRUE(qv::test::waitUntil([&] { return misfit(panel()).empty(); }, 5000)) << misfit(panel());

    for (const QSize size : {QSize(1000, 700), QSize(800, 600), QSize(1600, 1000)}) {
        root_->resize(size);
        // The page area follows the window; then the card fits it.
        const bool fits = qv::test::waitUntil(
            [&] {
                return root_->size() == size && panel() &&
                       panel()->parentWidget()->rect().contains(panel()->geometry()) && misfit(panel()).empty();
            },
            5000);
        EXPECT_TRUE(fits) << size.width() << "x" << size.height() << ": " << misfit(panel());
    }

    // Escape closes it, as its close chip does.
    QWidget* keys = QApplication::focusWidget();
    ASSERT_TRUE(keys && panel() && (keys == panel() || panel()->isAncestorOf(keys)));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(keys, &escape);
    EXPECT_FALSE(AIAnalyst::of(*model_).isOpen());
    EXPECT_TRUE(qv::test::waitUntil([&] { return !panel() && host->button()->isVisible(); }, 3000));
    // The keys go back where they were, not to the next widget in the window.
    EXPECT_EQ(QApplication::focusWidget(), focusBefore.data());
}

}  // namespace
}  // namespace qv::app::shell
