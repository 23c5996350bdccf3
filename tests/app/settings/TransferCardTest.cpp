// The "Import & export" section against the local server: closed rows in the
// read-only demo, past imports listed, and a removal asked once and sent once
// however often Remove is pressed while it runs.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include "app/kit/AlertSheet.h"
#include "app/kit/PushButton.h"
#include "app/model/ModelFixture.h"
#include "app/settings/TransferCard.h"
#include "app/support/EventLoop.h"

namespace qv::app::test {
namespace transfer_card_test {

std::vector<design::QVBtn*> removeButtons(const QWidget& card) {
    std::vector<design::QVBtn*> found;
    // Rows on their way out go first, as they do once the click that replaced them has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto* button : card.findChildren<design::QVBtn*>())
        if (button->text() == "Remove") found.push_back(button);
    return found;
}

class TransferCardTest : public ModelFixture {};

TEST_F(TransferCardTest, TheDemoOffersNoImportAndAsksForNoPastImports) {
    ASSERT_TRUE(startDemoSession(API::main(), *Url::parse(server_.url())));
    refreshAndWait();
    ASSERT_TRUE(model_->isDemo());
    server_.clearRequests();
    QWidget window;
    auto* card = new pages::TransferCard(*model_, &window);
    window.show();
    EXPECT_FALSE(card->importEnabled());
    EXPECT_EQ(card->importSubtitle(), "Not available in the demo \u2014 it only reads.");
    auto* sources = card->findChild<QWidget*>("transfer-source");
    ASSERT_NE(sources, nullptr);
    EXPECT_FALSE(sources->isVisibleTo(&window));
    auto* exportRow = card->findChild<QWidget*>("transfer-export");
    ASSERT_NE(exportRow, nullptr);
    EXPECT_TRUE(exportRow->isEnabled());  // the demo may take its data along
    qv::test::settle(50);
    EXPECT_EQ(card->importRowCount(), 0);
    for (const auto& path : paths()) EXPECT_EQ(path.find("/api/app/imports"), std::string::npos) << path;
}

TEST_F(TransferCardTest, ARemovalIsAskedOnceAndSentOnceWhileItRuns) {
    signIn();
    refreshAndWait();
    QWidget window;
    window.resize(600, 800);
    auto* card = new pages::TransferCard(*model_, &window);
    card->resize(600, 800);
    window.show();
    EXPECT_TRUE(card->importEnabled());
    ASSERT_TRUE(qv::test::waitUntil([&] { return card->importRowCount() == 2; }, 5000));
    auto removes = removeButtons(*card);
    ASSERT_FALSE(removes.empty());
    const std::size_t removable = removes.size();

    removes.front()->click();
    QPointer<design::AlertSheet> asked = card->confirmation();
    ASSERT_NE(asked, nullptr);
    asked->choose(0);  // remove its drives, charges and readings
    // While it runs every Remove waits, and a press opens no second question.
    removes = removeButtons(*card);
    ASSERT_FALSE(removes.empty());
    for (auto* button : removes) EXPECT_FALSE(button->actionEnabled());
    removes.front()->click();
    EXPECT_EQ(card->center().removing(), std::nullopt);
    EXPECT_TRUE(card->confirmation() == nullptr || card->confirmation() == asked.data());

    ASSERT_TRUE(qv::test::waitUntil([&] { return card->importRowCount() == 1; }, 5000));
    EXPECT_EQ(removeButtons(*card).size(), removable - 1);
    int deletions = 0;
    for (const auto& path : paths()) deletions += path.starts_with("DELETE /api/app/imports/");
    EXPECT_EQ(deletions, 1);
}

// "Remove" changes what the rows show from inside its own click: the pressed
// button outlives that click, and stays while its question is open, so that
// the focus it holds goes nowhere else.
TEST_F(TransferCardTest, RemoveOutlivesItsOwnClick) {
    signIn();
    refreshAndWait();
    QWidget window;
    window.resize(600, 800);
    auto* card = new pages::TransferCard(*model_, &window);
    card->resize(600, 800);
    window.show();
    ASSERT_TRUE(qv::test::waitUntil([&] { return card->importRowCount() == 2; }, 5000));
    const auto removes = removeButtons(*card);
    ASSERT_FALSE(removes.empty());
    QPointer<design::QVBtn> pressed = removes.front();
    pressed->click();
    EXPECT_FALSE(pressed.isNull());
    EXPECT_NE(card->confirmation(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pressed.isNull());
    EXPECT_EQ(removeButtons(*card).size(), removes.size());
}

TEST_F(TransferCardTest, TheDemoFlagFollowsTheCarListAndImportNeverOpensInTheDemo) {
    // Built before any car list: nothing says demo yet.
    QWidget window;
    auto* card = new pages::TransferCard(*model_, &window);
    ASSERT_FALSE(model_->isDemo());
    EXPECT_TRUE(card->importEnabled());
    ASSERT_TRUE(startDemoSession(API::main(), *Url::parse(server_.url())));
    refreshAndWait();
    ASSERT_TRUE(model_->isDemo());
    EXPECT_FALSE(card->importEnabled());
    EXPECT_EQ(card->importSubtitle(), "Not available in the demo \u2014 it only reads.");
    EXPECT_FALSE(card->findChild<QWidget*>("transfer-source")->isVisibleTo(card));
}

TEST_F(TransferCardTest, ThePastImportsAreReadEachTimeThePageAppears) {
    signIn();
    refreshAndWait();
    server_.clearRequests();
    QWidget window;
    auto* card = new pages::TransferCard(*model_, &window);
    const auto reads = [&] {
        int count = 0;
        for (const auto& path : paths()) count += path.starts_with("GET /api/app/imports");
        return count;
    };
    window.show();
    ASSERT_TRUE(qv::test::waitUntil([&] { return card->importRowCount() == 2; }, 5000));
    EXPECT_EQ(reads(), 1);
    window.hide();
    window.show();
    ASSERT_TRUE(qv::test::waitUntil([&] { return reads() == 2; }, 5000));
}

}  // namespace transfer_card_test
}  // namespace qv::app::test
