// The intro's container: where each button leads, the last page's wording
// and demo offer by sign-in, the sound toggle's stored choice, and the
// illustrations' entrances as frames of time.

#include <gtest/gtest.h>

#include "app/design/SystemPrefs.h"
#include "app/intro/IntroAlerts.h"
#include "app/intro/IntroBattery.h"
#include "app/intro/IntroButton.h"
#include "app/intro/IntroHero.h"
#include "app/intro/IntroPager.h"
#include "app/intro/IntroReady.h"
#include "app/intro/IntroScaffold.h"
#include "app/intro/IntroTimelines.h"
#include "app/intro/IntroView.h"
#include "app/model/AppModel.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "support/TestHome.h"

namespace qv::app::pages {
namespace intro_view_test {

class IntroViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = std::make_unique<IntroView>(model, [this](bool demo) { finished.push_back(demo); });
        view->resize(1000, 700);
    }
    void TearDown() override { view.reset(); }

    qv::test::TestHome home;
    AppModel model;
    std::vector<bool> finished;
    std::unique_ptr<IntroView> view;
};

TEST_F(IntroViewTest, PreviousIsHiddenOnTheFirstPageAndContinueSteps) {
    EXPECT_EQ(view->pager()->index(), 0);
    EXPECT_FALSE(view->previousButton()->isEnabled());
    EXPECT_EQ(view->previousButton()->opacity(), 0);
    view->continueButton()->click();
    EXPECT_EQ(view->pager()->index(), 1);
    EXPECT_TRUE(view->previousButton()->isEnabled());
    view->previousButton()->click();
    EXPECT_EQ(view->pager()->index(), 0);
    EXPECT_TRUE(finished.empty());
}

TEST_F(IntroViewTest, SkipFinishesWithoutTheDemoOnAnyPageButTheLast) {
    view->goTo(3);
    view->skipButton()->click();
    EXPECT_EQ(finished, std::vector<bool>{false});
    view->goTo(7);
    EXPECT_FALSE(view->skipButton()->isEnabled());
}

TEST_F(IntroViewTest, TheLastPageForAVisitorOffersTheDemo) {
    view->goTo(7);
    EXPECT_EQ(view->continueButton()->text(), QString::fromUtf8("Let\u2019s get started"));
    EXPECT_TRUE(view->demoButton()->isEnabled());
    view->demoButton()->click();
    view->continueButton()->click();
    EXPECT_EQ(finished, (std::vector<bool>{true, false}));
    // Leaving the last page takes the offer back.
    view->goTo(6);
    EXPECT_FALSE(view->demoButton()->isEnabled());
}

TEST_F(IntroViewTest, SignedInTheLastPageLeadsBack) {
    model.setAuthed(true);
    view->goTo(7);
    EXPECT_EQ(view->continueButton()->text(), QStringLiteral("Back to Quorvel"));
    EXPECT_FALSE(view->demoButton()->isEnabled());
    auto* ready = dynamic_cast<IntroScaffold*>(view->pager()->page(7));
    ASSERT_NE(ready, nullptr);
}

TEST_F(IntroViewTest, TheSoundToggleIsStoredAtOnce) {
    EXPECT_FALSE(view->sound());
    view->soundButton()->click();
    EXPECT_TRUE(prefs::get(prefs::introSound));
    EXPECT_EQ(view->soundButton()->accessibleName(), QStringLiteral("Mute intro sound"));
    view->soundButton()->click();
    EXPECT_FALSE(prefs::get(prefs::introSound));
}

TEST(IntroTimelinesTest, TheHeroOpening) {
    const HeroFrame start = heroFrameAt(0);
    EXPECT_EQ(start.charge, 0);
    EXPECT_FALSE(start.greet);
    EXPECT_TRUE(heroFrameAt(0.6).greet);
    // At 0.7 s the greeting was asked for; the sweep and the flash wait.
    const HeroFrame early = heroFrameAt(0.7);
    EXPECT_EQ(early.sweep, 0);
    EXPECT_EQ(early.bolt, 0);
    EXPECT_DOUBLE_EQ(heroFrameAt(1.2).bolt, 1);
    const HeroFrame end = heroFrameAt(kHeroSeconds);
    EXPECT_NEAR(end.charge, 0, 1e-9);
    EXPECT_NEAR(end.bolt, 0, 1e-9);
    EXPECT_EQ(end.sweep, 1);
    EXPECT_TRUE(end.greet);
    EXPECT_DOUBLE_EQ(heroStill().charge, 0.55);
}

TEST(IntroTimelinesTest, TheBatteryFillsInSteps) {
    EXPECT_DOUBLE_EQ(batteryLevelAt(0), 12);
    EXPECT_DOUBLE_EQ(batteryLevelAt(0.046), 16);
    EXPECT_DOUBLE_EQ(batteryLevelAt(0.1), 20);
    EXPECT_DOUBLE_EQ(batteryLevelAt(kBatterySeconds), 100);
    EXPECT_DOUBLE_EQ(batteryLevelAt(5), 100);
    EXPECT_EQ(routeDrawnAt(0.1), 0);  // the pause before the route draws
    EXPECT_DOUBLE_EQ(routeDrawnAt(kRouteSeconds), 1);
    EXPECT_NEAR(readyFrameAt(0).scale, 0.5, 1e-9);
    EXPECT_NEAR(readyFrameAt(kReadySeconds).scale, 1, 1e-9);
}

// Under gentle motion the pages show their final (or still) state at once.
TEST(IntroTimelinesTest, GentleMotionShowsTheEndAtOnce) {
    qv::test::TestHome home;
    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    IntroBattery battery;
    battery.setActive(true);
    EXPECT_EQ(battery.level(), 100);
    battery.setActive(false);
    EXPECT_EQ(battery.level(), 12);
    IntroAlerts alerts;
    alerts.setActive(true);
    EXPECT_EQ(alerts.drawn(), 1);
    IntroReady ready;
    ready.setActive(true);
    EXPECT_EQ(ready.frame().scale, 1);
    IntroHero hero;
    hero.setActive(true);
    EXPECT_DOUBLE_EQ(hero.frame().charge, 0.55);
    EXPECT_FALSE(hero.frame().greet);
    design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
}

}  // namespace intro_view_test
}  // namespace qv::app::pages
