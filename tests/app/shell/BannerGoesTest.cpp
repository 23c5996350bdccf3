// The set-up banner above the pages goes once the key check finds every key:
// the dashboard the member scrolled through keeps what it shows where it
// was in the window, instead of jumping up by the banner's height.

#include <gtest/gtest.h>

#include <QPointer>
#include <QScrollBar>

#include "app/dashboard/HeroViews.h"
#include "app/design/QuietScrollArea.h"
#include "app/model/ModelFixture.h"
#include "app/page/PageIds.h"
#include "app/shell/MainWindow.h"
#include "app/shell/RootView.h"
#include "app/shell/Router.h"
#include "app/shell/TeslaSetupBanner.h"
#include "app/support/EventLoop.h"
#include "core/store/Store.h"

namespace qv::app::shell {
namespace banner_goes_test {

// Every layout pass and queued call the last change brought has run.
void settled() {
    for (int pass = 0; pass < 8; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

class BannerGoesTest : public app::test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        Store::shared().set("hasSeenIntro", true);
        signIn();
        server_.tesla(Json{{"state", "key"},
                           {"cars", Json::array({Json{{"vin", app::test::kNova}, {"key_paired", false}}})},
                           {"keys_pair", true}});
        refreshAndWait();
        root_ = std::make_unique<RootView>(*model_, router_);
        root_->resize(1000, 700);
        root_->show();
    }
    void TearDown() override {
        root_.reset();
        ModelFixture::TearDown();
    }

    Router router_;
    std::unique_ptr<RootView> root_;
};

TEST_F(BannerGoesTest, TheDashboardKeepsItsPlaceWhenTheBannerAboveItGoes) {
    ASSERT_TRUE(router_.open(QString::fromLatin1(pageid::dashboard), std::nullopt).ok());
    auto* banner = root_->findChild<TeslaSetupBanner*>();
    ASSERT_TRUE(banner);
    ASSERT_TRUE(qv::test::waitUntil([&] { return banner->isVisible() && banner->height() > 0; }, 5000));
    QWidget* page = root_->visiblePage();
    ASSERT_TRUE(page);
    auto* scroll = page->findChild<design::QuietScrollArea*>();
    ASSERT_TRUE(scroll);
    QScrollBar* bar = scroll->verticalScrollBar();
    ASSERT_TRUE(qv::test::waitUntil([&] { return bar->maximum() > 2 * banner->height(); }, 5000));
    settled();
    bar->setValue(bar->maximum() / 2);
    settled();
    // What lies under the middle of the view, and where it is in the window.
    QWidget* window = root_->window();
    const QPoint middle = scroll->viewport()->mapTo(window, scroll->viewport()->rect().center());
    QWidget* looked = window->childAt(middle);
    ASSERT_TRUE(looked && scroll->widget()->isAncestorOf(looked));
    const int before = looked->mapTo(window, QPoint(0, 0)).y();
    const int bannerHeight = banner->height();

    banner->checkKey();
    ASSERT_TRUE(qv::test::waitUntil([&] { return banner->isHidden(); }, 5000));
    settled();
    ASSERT_GT(bannerHeight, 0);
    EXPECT_EQ(looked->mapTo(window, QPoint(0, 0)).y(), before) << "the page jumped with the banner";
}

// The offline line that comes under the top bar when the server stops
// answering, and goes when it answers again, moves no page: what lies under
// the middle of the view stays where it is in the window, at the page's top
// and scrolled down alike.
TEST_F(BannerGoesTest, PagesStayPutWhileTheOfflineLineComesAndGoes) {
    const char* const pages[] = {pageid::settings, pageid::telemetry, pageid::tunnel,   pageid::charges,
                                 pageid::drives,   pageid::alerts,    pageid::controls, pageid::data};
    QWidget* window = root_->window();
    for (const char* id : pages) {
        for (const bool atTop : {true, false}) {
            SCOPED_TRACE(std::string(id) + (atTop ? " at its top" : " scrolled"));
            while (router_.canGoBack()) router_.goBack();
            ASSERT_TRUE(router_.open(QString::fromLatin1(id), std::nullopt).ok());
            QWidget* page = root_->visiblePage();
            ASSERT_TRUE(page);
            const design::QuietScrollArea* scroll = nullptr;
            qv::test::waitUntil(
                [&] {
                    for (const auto* area : page->findChildren<design::QuietScrollArea*>())
                        if (area->isVisible() && (!scroll || area->height() > scroll->height())) scroll = area;
                    return scroll != nullptr;
                },
                5000);
            ASSERT_TRUE(scroll);
            QScrollBar* bar = scroll->verticalScrollBar();
            // Long enough to make room for the line by scrolling.
            if (!qv::test::waitUntil([&] { return bar->maximum() > 120; }, 5000)) continue;
            settled();
            bar->setValue(atTop ? 0 : bar->maximum() / 2);
            settled();
            const QPoint middle = scroll->viewport()->mapTo(window, scroll->viewport()->rect().center());
            QPointer<QWidget> looked = window->childAt(middle);
            ASSERT_TRUE(looked && scroll->widget()->isAncestorOf(looked));
            const int before = looked->mapTo(window, QPoint(0, 0)).y();

            server_.fault(Json{{"path", "/api/app/summary"}, {"mode", "drop"}});
            refreshAndWait();
            ASSERT_TRUE(model_->serverUnreachable());
            settled();
            ASSERT_TRUE(looked);
            EXPECT_EQ(looked->mapTo(window, QPoint(0, 0)).y(), before) << "the page moved when the line came";

            server_.clearFaults();
            refreshAndWait();
            ASSERT_FALSE(model_->serverUnreachable());
            settled();
            ASSERT_TRUE(looked);
            EXPECT_EQ(looked->mapTo(window, QPoint(0, 0)).y(), before) << "the page moved when the line went";
        }
    }
}

}  // namespace banner_goes_test
}  // namespace qv::app::shell
