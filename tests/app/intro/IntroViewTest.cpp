// The intro's container: where each button leads, the last page's wording
// and demo offer by sign-in, the sound toggle's stored choice, and the
// illustrations' entrances as frames of time.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "app/design/Environment.h"
#include "app/design/SystemPrefs.h"
#include "app/intro/IntroAlerts.h"
#include "app/intro/IntroBattery.h"
#include "app/intro/IntroBodyText.h"
#include "app/intro/IntroButton.h"
#include "app/intro/IntroCaption.h"
#include "app/intro/IntroClock.h"
#include "app/intro/IntroColumnPage.h"
#include "app/intro/IntroDots.h"
#include "app/intro/IntroHero.h"
#include "app/intro/IntroPager.h"
#include "app/intro/IntroPermissionCard.h"
#include "app/intro/IntroPlanRow.h"
#include "app/intro/IntroReady.h"
#include "app/intro/IntroScaffold.h"
#include "app/intro/IntroTimelines.h"
#include "app/intro/IntroView.h"
#include "app/model/AppModel.h"
#include "app/support/EventLoop.h"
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

// A visitor clicking Continue through the pages never lands on the demo:
// Continue stands in one place on every page, at the window's foot with no
// empty band kept under it, and the demo shows above it.
TEST_F(IntroViewTest, ContinueStandsInOnePlaceOnEveryPage) {
    // What may lie under Continue: the bar's own padding.
    constexpr int kMostBelowContinue = 24;
    const auto placeOf = [this](QWidget* widget) {
        return QRect(widget->mapTo(view.get(), QPoint(0, 0)), widget->size());
    };
    const auto below = [&] { return view->height() - 1 - placeOf(view->continueButton()).bottom(); };
    for (const QSize size : {QSize(800, 600), QSize(1000, 700), QSize(1600, 1000)}) {
        SCOPED_TRACE(size.width());
        view->resize(size);
        view->show();
        view->goTo(0);
        ASSERT_TRUE(qv::test::waitUntil([&] {
            return view->size() == size && below() >= 0 && below() <= kMostBelowContinue;
        })) << below()
            << " points under Continue";
        const QRect first = placeOf(view->continueButton());
        for (int page = 1; page <= 7; ++page) {
            view->goTo(page);
            QCoreApplication::processEvents();
            EXPECT_EQ(placeOf(view->continueButton()), first) << "page " << page;
        }
        EXPECT_TRUE(qv::test::waitUntil([&] {
            return view->demoButton()->isVisible() && placeOf(view->demoButton()).bottom() < first.top();
        })) << "the demo shows above Continue";
        EXPECT_EQ(placeOf(view->continueButton()), first) << "with the demo shown";
    }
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

// The welcome page is active before the window shows; its opening must wait
// for the window, on the first start and on every replay, not jump to its end.
TEST_F(IntroViewTest, TheWelcomeOpeningPlaysWhenTheIntroFirstAppears) {
    design::Environment::setSceneActiveForTesting(true);
    design::SystemPrefs::instance().setReduceMotionForTesting(false);
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing == 0 ? "first start" : "replay");
        auto* welcome = dynamic_cast<IntroScaffold*>(view->pager()->page(0));
        ASSERT_NE(welcome, nullptr);
        auto* hero = dynamic_cast<IntroHero*>(welcome->illustration());
        ASSERT_NE(hero, nullptr);
        EXPECT_FALSE(hero->clock()->running());
        view->show();
        EXPECT_TRUE(hero->clock()->running());
        EXPECT_LT(hero->frame().sweep, 1);
        ASSERT_TRUE(qv::test::waitUntil([&] { return !hero->clock()->running(); }, 20000));
        EXPECT_EQ(hero->frame().sweep, 1);
        EXPECT_TRUE(hero->frame().greet);
        // The shell makes a new container for a replay.
        view = std::make_unique<IntroView>(model, [this](bool demo) { finished.push_back(demo); });
        view->resize(1000, 700);
    }
    design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
    design::Environment::setSceneActiveForTesting(std::nullopt);
}

// For assistive technology the dots are one adjustable control over the pages.
TEST_F(IntroViewTest, TheDotsAreAnAdjustableControl) {
    QAccessibleInterface* dots = QAccessible::queryAccessibleInterface(view->dots());
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->role(), QAccessible::Slider);
    EXPECT_EQ(dots->childCount(), 0);
    ASSERT_NE(dots->valueInterface(), nullptr);
    ASSERT_NE(dots->actionInterface(), nullptr);
    const auto increase = [&] { dots->actionInterface()->doAction(QAccessibleActionInterface::increaseAction()); };
    const auto decrease = [&] { dots->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction()); };
    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(view->dots(), &event);
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        int page;
    };
    const Step steps[] = {
        {"decrease on the first page does nothing", decrease, 0},
        {"increase", increase, 1},
        {"the up arrow", [&] { press(Qt::Key_Up); }, 2},
        {"the down arrow", [&] { press(Qt::Key_Down); }, 1},
        {"a value of 8", [&] { dots->valueInterface()->setCurrentValue(8); }, 7},
        {"increase on the last page does nothing", increase, 7},
        {"decrease", decrease, 6},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(view->pager()->index(), step.page);
        EXPECT_EQ(dots->valueInterface()->currentValue().toInt(), step.page + 1);
        EXPECT_EQ(dots->text(QAccessible::Name), QStringLiteral("Page %1 of 8").arg(step.page + 1));
    }
    EXPECT_EQ(dots->valueInterface()->minimumValue().toInt(), 1);
    EXPECT_EQ(dots->valueInterface()->maximumValue().toInt(), 8);
    EXPECT_TRUE(view->dots()->focusPolicy() & Qt::TabFocus);
}

// The captions' body keeps four points between its wrapped lines.
TEST_F(IntroViewTest, TheBodyTextHasItsLineSpacing) {
    auto* welcome = dynamic_cast<IntroScaffold*>(view->pager()->page(0));
    ASSERT_NE(welcome, nullptr);
    IntroBodyText* body = welcome->caption()->body();
    const int lines = body->lineCount(300);
    ASSERT_GT(lines, 1);
    const qreal line = QFontMetricsF(body->font()).height();
    EXPECT_NEAR(body->heightForWidth(300), lines * line + (lines - 1) * IntroBodyText::kLineGap, 1.5);
    EXPECT_EQ(IntroBodyText::kLineGap, 4);
}

// In a low window nothing of the alerts and permissions pages is cut or
// drawn under the dots: the plan lines wrap, and the permission cards fit
// above the dots, or the page scrolls to bring the last of them there.
TEST_F(IntroViewTest, TheChoicesFitALowWindow) {
    const auto bottomIn = [](QWidget* widget, QWidget* in) {
        return widget->mapTo(in, QPoint(0, widget->height())).y();
    };
    for (const QSize size : {QSize(1000, 700), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        view->resize(size);
        view->show();
        view->goTo(4);
        QCoreApplication::processEvents();
        const int dotsTop = view->dots()->mapTo(view.get(), QPoint(0, 0)).y();
        const auto rows = view->pager()->page(4)->findChildren<IntroPlanRow*>();
        ASSERT_EQ(rows.size(), 3);
        for (IntroPlanRow* row : rows) {
            SCOPED_TRACE(row->plan().key);
            EXPECT_GE(row->height(), row->heightForWidth(row->width())) << "the row holds its whole line";
        }
        IntroPlanRow* essential = rows.front();
        EXPECT_GE(essential->lineCount(300), 2) << "a long line wraps in a narrow row";
        EXPECT_GT(essential->heightForWidth(300), essential->heightForWidth(2000));

        view->goTo(6);
        QCoreApplication::processEvents();
        QWidget* permissions = view->pager()->page(6);
        ASSERT_TRUE(qv::test::waitUntil([&] { return permissions->geometry().x() == 0; }, 5000));
        auto* column = dynamic_cast<IntroColumnPage*>(permissions);
        ASSERT_NE(column, nullptr);
        EXPECT_TRUE(column->compact());
        auto* scroll = permissions->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_LE(bottomIn(scroll->viewport(), view.get()), dotsTop) << "nothing scrolls under the dots";
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        const auto cards = permissions->findChildren<IntroPermissionCard*>();
        ASSERT_EQ(cards.size(), 2);
        for (IntroPermissionCard* card : cards)
            EXPECT_LE(bottomIn(card, view.get()), dotsTop) << "the card ends above the dots";
        view->goTo(0);
        QCoreApplication::processEvents();
    }
}

// The permissions page's footnote reads on one line where the column has
// room for it, and shows whole, scrolled to the end, in a low window.
TEST_F(IntroViewTest, ThePermissionsFootnoteShowsWhole) {
    for (const QSize size : {QSize(800, 600), QSize(1000, 700), QSize(1600, 1000)}) {
        SCOPED_TRACE(size.width());
        view->resize(size);
        view->show();
        view->goTo(6);
        QWidget* permissions = view->pager()->page(6);
        ASSERT_TRUE(qv::test::waitUntil([&] { return permissions->geometry().x() == 0; }, 5000));
        auto* note = permissions->findChild<QLabel*>(QStringLiteral("intro-permissions-footnote"));
        ASSERT_NE(note, nullptr);
        auto* scroll = permissions->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        const int line = QFontMetrics(note->font()).lineSpacing();
        EXPECT_LT(note->height(), 2 * line) << "one line";
        EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "not cut";
        const int noteBottom = note->mapTo(scroll->viewport(), QPoint(0, note->height())).y();
        EXPECT_LE(noteBottom, scroll->viewport()->height()) << "in view";
        view->goTo(0);
        QCoreApplication::processEvents();
    }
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
