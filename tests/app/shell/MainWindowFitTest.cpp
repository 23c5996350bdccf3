// The main window's chrome at rest and in motion: the sidebar toggle on the
// car chips' centre line, and the pages' dip when the page or the car
// changes.

#include <gtest/gtest.h>

#include "app/design/MotionModifiers.h"
#include "app/design/SystemPrefs.h"
#include "app/model/ModelFixture.h"
#include "app/shell/MainWindow.h"
#include "app/shell/PageStack.h"
#include "app/shell/RootView.h"
#include "app/shell/Router.h"
#include "app/shell/TopBar.h"
#include "app/shell/TopBarParts.h"
#include "app/support/EventLoop.h"

namespace qv::app::shell {
namespace {

using app::test::kComet;

class MainWindowFitTest : public app::test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        Store::shared().set("hasSeenIntro", true);
        signIn();
        refreshAndWait();
        root_ = std::make_unique<RootView>(*model_, router_);
        root_->resize(1000, 700);
        root_->show();
        ASSERT_TRUE(root_->mainWindow());
    }
    void TearDown() override {
        root_.reset();
        design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
        ModelFixture::TearDown();
    }

    Router router_;
    std::unique_ptr<RootView> root_;
};

TEST_F(MainWindowFitTest, TheSidebarToggleSitsOnTheChipsCentreLine) {
    MainWindow* window = root_->mainWindow();
    auto* bar = qobject_cast<TopBar*>(window->topBar());
    ASSERT_TRUE(bar);
    ASSERT_TRUE(qv::test::waitUntil([&] { return !bar->chips().empty(); }, 3000));
    qv::test::settle(30);
    QWidget* chip = bar->chips().front();
    QWidget* toggle = window->sidebarToggle();
    const int chipCentre = chip->mapTo(window, QPoint(0, chip->height() / 2)).y();
    const int toggleCentre = toggle->mapTo(window, QPoint(0, toggle->height() / 2)).y();
    EXPECT_NEAR(toggleCentre, chipCentre, 1);
}

TEST_F(MainWindowFitTest, ThePagesDipWhenThePageOrTheCarChanges) {
    design::QVSwitchEffect* dip = root_->mainWindow()->pageStack()->switchEffect();
    ASSERT_TRUE(dip);
    EXPECT_EQ(dip->switches(), 0);  // the first page is no switch
    router_.go(Dest::map);
    EXPECT_EQ(dip->switches(), 1);
    router_.go(Dest::map);
    EXPECT_EQ(dip->switches(), 1);
    ASSERT_TRUE(model_->selectCar(kComet));
    EXPECT_EQ(dip->switches(), 2);

    // Under reduce motion the pages stay at full opacity.
    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    router_.go(Dest::charges);
    EXPECT_EQ(dip->switches(), 3);
    EXPECT_EQ(dip->opacity(), 1.0);
}

}  // namespace
}  // namespace qv::app::shell
