// The page refresh: the top bar's item and Ctrl+R reach the refresh of the
// page on screen only, one run at a time; without one, Ctrl+R is the window's.

#include <gtest/gtest.h>

#include <QAction>

#include "app/model/AppModel.h"
#include "app/page/Page.h"
#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/services/CarCommandService.h"
#include "app/shell/MainWindow.h"
#include "app/shell/PageChromeButton.h"
#include "app/shell/PageStack.h"
#include "app/shell/Router.h"
#include "app/shell/TopBar.h"
#include "app/shell/WindowActions.h"
#include "support/TestHome.h"

namespace qv::app::shell {
namespace {

class PageRefreshTest : public ::testing::Test {
protected:
    PageRefreshTest() {
        for (const char* id : {"dashboard", "map"}) {
            pages_.add({.id = id,
                        .title = id,
                        .make = [](PageContext&, QWidget* parent) { return new Page(parent); },
                        .refresh =
                            [this, id](QWidget*, RefreshCommand::Done done) {
                                log_.push_back(id);
                                pending_.push_back(std::move(done));
                            }});
        }
        pages_.add({.id = "charges", .title = "Charges", .make = [](PageContext&, QWidget* parent) {
                        return new Page(parent);
                    }});
        window_ = std::make_unique<MainWindow>(context_, router_, visited_, sidebarShown_, pages_);
        actions_ = std::make_unique<WindowActions>(
            window_.get(), router_,
            WindowActions::Targets{.refreshVisiblePage = [this] { return window_->pageStack()->refreshCurrent(); },
                                   .windowRefresh = [this] { log_.push_back("window"); },
                                   .toggleSidebar = {},
                                   .mainWindowShown = {}},
            pages_);
    }
    ~PageRefreshTest() override {
        actions_.reset();
        window_.reset();
    }

    QVBtn* item() const { return static_cast<TopBar*>(window_->topBar())->pageRefreshButton(); }
    void pressCtrlR() { actions_->refreshAction()->trigger(); }

    qv::test::TestHome home_;
    AppModel model_;
    PageRegistry pages_;
    Router router_{pages_};
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
    std::set<Dest> visited_;
    bool sidebarShown_ = true;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<WindowActions> actions_;
    std::vector<std::string> log_;
    std::vector<RefreshCommand::Done> pending_;
};

TEST_F(PageRefreshTest, TheItemRunsOneRefreshAtATimeAndComesBackWhenItEnds) {
    ASSERT_FALSE(item()->isHidden());
    EXPECT_EQ(item()->text(), "Refresh");
    EXPECT_EQ(item()->toolTip(), "Refresh this screen (Ctrl+R)");
    EXPECT_TRUE(item()->isEnabled());

    item()->click();
    item()->click();  // pressed twice quickly: still one run
    pressCtrlR();
    EXPECT_EQ(log_, std::vector<std::string>{"dashboard"});
    EXPECT_TRUE(item()->busy());
    EXPECT_FALSE(item()->isEnabled());

    pending_[0]();
    EXPECT_FALSE(item()->busy());
    EXPECT_TRUE(item()->isEnabled());
    EXPECT_EQ(item()->text(), "Refresh");
    pressCtrlR();
    EXPECT_EQ(log_, (std::vector<std::string>{"dashboard", "dashboard"}));
}

TEST_F(PageRefreshTest, OnlyThePageOnScreenIsAskedAndTheItemFollowsIt) {
    router_.go(Dest::map);
    pressCtrlR();
    EXPECT_EQ(log_, std::vector<std::string>{"map"});  // the dashboard, kept but hidden, is not asked

    // A page without a refresh has no item; Ctrl+R is the window's there.
    router_.go(Dest::charges);
    EXPECT_TRUE(item()->isHidden());
    pressCtrlR();
    EXPECT_EQ(log_, (std::vector<std::string>{"map", "window"}));

    // Back on the map while its run goes on: the item shows it running.
    router_.go(Dest::map);
    EXPECT_FALSE(item()->isHidden());
    EXPECT_TRUE(item()->busy());
    pending_[0]();
    EXPECT_FALSE(item()->busy());
    // Each page's item shows its own run.
    router_.go(Dest::dashboard);
    EXPECT_FALSE(item()->busy());
}

}  // namespace
}  // namespace qv::app::shell
