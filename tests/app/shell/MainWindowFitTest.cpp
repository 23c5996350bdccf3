// The main window's chrome at rest and in motion: the sidebar toggle on the
// car chips' centre line, and the pages' dip when the page or the car
// changes.

#include <gtest/gtest.h>

#include "app/design/Appearance.h"
#include "app/design/MotionModifiers.h"
#include "app/design/SystemPrefs.h"
#include "app/kit/Segmented.h"
#include "app/model/ModelFixture.h"
#include "app/shell/MainWindow.h"
#include "app/shell/PageStack.h"
#include "app/shell/RootView.h"
#include "app/shell/Router.h"
#include "app/shell/Sidebar.h"
#include "app/shell/SidebarFoot.h"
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

// The appearance picker's faces differ in width, so a sidebar cut to one
// face's row would wrap the picker into three rows in another.
TEST_F(MainWindowFitTest, TheAppearancePickerKeepsOneRowInEveryAppearanceAndWindowSize) {
    auto* sidebar = qobject_cast<Sidebar*>(root_->mainWindow()->sidebar());
    ASSERT_TRUE(sidebar);
    design::ThemeSwitch* picker = sidebar->foot()->themeSwitch();
    for (const QSize size : {QSize(800, 600), QSize(1000, 700), QSize(1600, 1000)}) {
        root_->resize(size);
        for (design::Appearance appearance : design::kAllAppearances) {
            const design::ScopedAppearance scoped(appearance);
            qv::test::settle(20);
            SCOPED_TRACE(std::to_string(size.width()) + " " + std::string(design::appearanceName(appearance)));
            EXPECT_FALSE(picker->isWrappedAt(picker->width())) << picker->width();
            EXPECT_EQ(picker->height(), picker->heightForWidth(picker->width()));
        }
    }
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
