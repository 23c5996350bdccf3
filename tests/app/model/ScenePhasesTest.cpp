#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "app/model/ModelFixture.h"
#include "app/model/ScenePhases.h"
#include "core/store/WidgetBookkeeping.h"

namespace qv::app::test {
namespace {

// The return to the active phase: a place handed over by the share panel,
// and the push registration.
class ScenePhasesTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        phases_ = std::make_unique<ScenePhases>(model_.get());
        phases_->setActivationHooks({.sendPanelOpen = [this] { return panel_.has_value(); },
                                     .openSendPanel = [this](const SharedDestination& place) { panel_ = place; },
                                     .registerForPush = [this] { ++pushes_; }});
    }
    void TearDown() override {
        phases_.reset();
        ModelFixture::TearDown();
    }
    void comeBack() {
        phases_->setPhase(ScenePhase::background);
        phases_->setPhase(ScenePhase::active);
    }

    std::unique_ptr<ScenePhases> phases_;
    std::optional<SharedDestination> panel_;
    int pushes_ = 0;
};

TEST_F(ScenePhasesTest, AHandedOverPlaceOpensThePanelOnceSignedIn) {
    store::setPendingDestination("Main Street 1");
    comeBack();  // signed out: it waits
    EXPECT_FALSE(panel_);
    EXPECT_TRUE(store::pendingDestination());

    signIn();
    comeBack();
    ASSERT_TRUE(panel_);
    EXPECT_EQ(panel_->value, "Main Street 1");
    EXPECT_FALSE(store::pendingDestination());

    // While a panel is open a newer place stays stored for a later return.
    store::setPendingDestination("Station Road 9");
    comeBack();
    EXPECT_EQ(panel_->value, "Main Street 1");
    EXPECT_EQ(store::pendingDestination(), "Station Road 9");
    panel_.reset();
    comeBack();
    EXPECT_EQ(panel_->value, "Station Road 9");

    // A text that makes no place stays where it is.
    panel_.reset();
    store::setPendingDestination(std::string(SharedDestination::kMaxLength + 1, 'x'));
    comeBack();
    EXPECT_FALSE(panel_);
    EXPECT_TRUE(store::pendingDestination());
}

TEST_F(ScenePhasesTest, PushRegistrationWaitsForTheIntroTheCarListAndARealAccount) {
    signIn();
    comeBack();
    EXPECT_EQ(pushes_, 0);  // not signed in as far as the model knows, no car list
    refreshAndWait();
    comeBack();
    EXPECT_EQ(pushes_, 0);  // the intro was never finished
    Store::shared().set("hasSeenIntro", true);
    Store::shared().set("isDemo", true);
    comeBack();
    EXPECT_EQ(pushes_, 0);  // the demo
    Store::shared().set("isDemo", false);
    comeBack();
    EXPECT_EQ(pushes_, 1);
    phases_->setPhase(ScenePhase::inactive);  // visible, not focused: nothing
    EXPECT_EQ(pushes_, 1);
}

// The return refreshes unless the last pass landed less than a minute ago;
// a pass that seems to lie in the future (the clock was set back while the
// window was away) is no reason to skip.
TEST_F(ScenePhasesTest, TheReturnRefreshesUnlessThePassIsFreshByTheClock) {
    struct Case {
        const char* what;
        double secondsLater;
        bool refreshes;
    };
    const Case cases[] = {
        {"20 s later", 20, false},
        {"two minutes later", 120, true},
        {"the clock set back an hour", -3600, true},
    };
    signIn();
    const double landed = 1'800'000'000;
    // The stream's worker reads the clock too, until the model is gone after
    // this body: the clock is shared with it and read atomically.
    const auto clock = std::make_shared<std::atomic<double>>(landed);
    model_->setClock([clock] { return clock->load(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *clock = landed;
        refreshAndWait();
        server_.clearRequests();
        *clock = landed + c.secondsLater;
        comeBack();
        ASSERT_TRUE(qv::test::waitUntil([&] { return !model_->refreshRunning(); }, 5000));
        const auto seen = paths();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "GET /api/auth"), c.refreshes ? 1 : 0);
    }
}

}  // namespace
}  // namespace qv::app::test
