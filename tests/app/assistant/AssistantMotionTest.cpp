// The assistant's motion: the pop of the pill and the panel, the field's
// border, the Send button's dimming, the replies' fade and the log's glide,
// eased while motion is live and at once under reduce motion or in a window
// that is not active; nothing is left running once a change has settled.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include "app/assistant/AIAnalystHost.h"
#include "app/assistant/AIAnalystPanel.h"
#include "app/assistant/AIAskButton.h"
#include "app/assistant/AIChoiceRow.h"
#include "app/assistant/AssistantChip.h"
#include "app/assistant/AssistantMotion.h"
#include "app/assistant/LeavingPicture.h"
#include "app/assistant/PopEffect.h"
#include "app/assistant/PopGhost.h"
#include "app/design/Environment.h"
#include "app/design/SystemPrefs.h"
#include "app/services/assistant/AIAnalyst.h"
#include "app/support/EventLoop.h"

namespace assistant_motion_test {
using namespace qv;
using namespace qv::app;
using namespace qv::app::pages::assistant;

TEST(AssistantMotion, PopsEaseOutBetweenSmallAndClearAndWhole) {
    struct Case {
        double fraction;
        bool entering;
        PopFrame frame;
    };
    const Case cases[] = {
        {0, true, {0, 0.85}},
        {1, true, {1, 1}},
        {0, false, {1, 1}},
        {1, false, {0, 0.85}},
        {-1, true, {0, 0.85}},
        {2, false, {0, 0.85}},
        {0.5, true, {0.875, 0.98125}},
        {0.5, false, {0.125, 0.86875}},
    };
    for (const auto& c : cases) {
        const PopFrame frame = popFrame(c.fraction, c.entering);
        EXPECT_NEAR(frame.opacity, c.frame.opacity, 1e-9) << c.fraction << (c.entering ? " in" : " out");
        EXPECT_NEAR(frame.scale, c.frame.scale, 1e-9) << c.fraction << (c.entering ? " in" : " out");
    }
}

TEST(AssistantMotion, TheBorderAndTheGlideGoFromTheirStartToTheirEnd) {
    const QColor rest(Qt::gray);
    const QColor accent(Qt::blue);
    EXPECT_EQ(fieldBorder(0, rest, accent).width, 1.0);
    EXPECT_EQ(fieldBorder(0, rest, accent).color, rest);
    EXPECT_EQ(fieldBorder(1, rest, accent).width, 1.5);
    EXPECT_EQ(fieldBorder(1, rest, accent).color, accent);
    EXPECT_NEAR(easeInOut(0.5), 0.5, 1e-12);
    EXPECT_NEAR(easeInOut(0.25) + easeInOut(0.75), 1.0, 1e-12);
    EXPECT_EQ(glidePosition(100, 500, 0), 100);
    EXPECT_EQ(glidePosition(100, 500, 1), 500);
    EXPECT_EQ(glidePosition(100, 500, 0.5), 450);  // eased out: most of the way at half time
    EXPECT_EQ(glidePosition(500, 100, 1), 100);
}

struct Fixture {
    AIAnalyst analyst{AIAnalyst::Hooks{}};
    AssistantContext context() {
        AssistantContext c;
        c.analyst = &analyst;
        return c;
    }
};

// Motion as the case asks, back to the machine's own afterwards.
class MotionSwitch {
public:
    MotionSwitch(bool sceneActive, bool reduce) {
        design::Environment::setSceneActiveForTesting(sceneActive);
        design::SystemPrefs::instance().setReduceMotionForTesting(reduce);
    }
    ~MotionSwitch() {
        design::Environment::setSceneActiveForTesting(std::nullopt);
        design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
    }
};

// Pictures still on screen (an ended one hides at once, and is deleted later).
int ghosts(const QWidget& page) {
    int shown = 0;
    for (const auto* ghost : page.findChildren<PopGhost*>()) shown += ghost->isHidden() ? 0 : 1;
    return shown;
}

TEST(AssistantMotion, ThePillAndThePanelPopOnlyWhileMotionIsLive) {
    struct Case {
        const char* name;
        bool sceneActive;
        bool reduce;
        bool pops;
    };
    const Case cases[] = {
        {"live", true, false, true},
        {"reduce motion", true, true, false},
        {"inactive window", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MotionSwitch motion(c.sceneActive, c.reduce);
        Fixture f;
        QWidget page;
        page.resize(800, 600);
        page.show();
        AIAnalystHost host(&page, f.context());
        host.setAvailable(true);
        EXPECT_TRUE(host.button()->isVisible());
        EXPECT_EQ(PopEffect::of(host.button()) != nullptr, c.pops);

        f.analyst.setOpen(true);
        host.showIfOpen();
        ASSERT_NE(host.panel(), nullptr);
        // The state changes at once; only the pictures move.
        EXPECT_FALSE(host.button()->isVisible());
        // The panel comes under its picture, and the pill's picture goes.
        EXPECT_EQ(ghosts(page), c.pops ? 2 : 0);
        EXPECT_EQ(host.panel()->isVisible(), !c.pops);
        EXPECT_TRUE(qv::test::waitUntil([&] { return host.panel()->isVisible() && ghosts(page) == 0; }, 3000));

        f.analyst.setOpen(false);
        EXPECT_EQ(host.panel(), nullptr);
        EXPECT_TRUE(host.button()->isVisible());
        EXPECT_GE(ghosts(page), c.pops ? 1 : 0);  // the panel going

        // Once settled nothing is left: no picture, no effect.
        EXPECT_TRUE(
            qv::test::waitUntil([&] { return ghosts(page) == 0 && PopEffect::of(host.button()) == nullptr; }, 3000));
    }
}

TEST(AssistantMotion, AWindowLeftMidPopEndsItAtOnce) {
    MotionSwitch motion(true, false);
    Fixture f;
    QWidget page;
    page.resize(800, 600);
    page.show();
    AIAnalystHost host(&page, f.context());
    host.setAvailable(true);
    f.analyst.setOpen(true);
    host.showIfOpen();
    ASSERT_TRUE(PopEffect::of(host.button()) || !host.button()->isVisible());
    ASSERT_EQ(ghosts(page), 2);
    ASSERT_FALSE(host.panel()->isVisible());
    design::Environment::setSceneActiveForTesting(false);
    EXPECT_EQ(ghosts(page), 0);
    EXPECT_TRUE(host.panel()->isVisible());  // the panel itself, at once

    // The pill too: shown again mid-pop, it stands whole when the window is left.
    f.analyst.setOpen(false);
    design::Environment::setSceneActiveForTesting(true);
    f.analyst.setOpen(true);
    host.showIfOpen();
    f.analyst.setOpen(false);
    ASSERT_TRUE(PopEffect::of(host.button()));
    design::Environment::setSceneActiveForTesting(false);
    EXPECT_EQ(PopEffect::of(host.button())->frame(), PopFrame{});
    qv::test::waitUntil([] { return false; }, 20);  // the queued clean-up
    EXPECT_EQ(PopEffect::of(host.button()), nullptr);
    EXPECT_EQ(ghosts(page), 0);
}

TEST(AssistantMotion, APanelComingShowsThePageAroundItsPicture) {
    MotionSwitch motion(true, false);
    Fixture f;
    QWidget page;
    page.resize(800, 600);
    page.setAutoFillBackground(true);
    QPalette colors = page.palette();
    const QColor ground(200, 40, 40);
    colors.setColor(QPalette::Window, ground);
    page.setPalette(colors);
    page.show();
    AIAnalystHost host(&page, f.context());
    host.setAvailable(true);
    f.analyst.setOpen(true);
    host.showIfOpen();
    PopGhost* coming = nullptr;
    for (auto* ghost : page.findChildren<PopGhost*>())
        if (ghost->entering()) coming = ghost;
    ASSERT_TRUE(coming);
    const QRect panel = host.panel()->geometry();
    // Halfway through: the panel shows faded, the page around it whole.
    coming->holdAt(0.3);
    const QImage shot = page.grab().toImage();
    const auto near = [&](QPoint at) {
        const QColor seen = shot.pixelColor(at);
        return std::abs(seen.red() - ground.red()) + std::abs(seen.green() - ground.green()) +
                   std::abs(seen.blue() - ground.blue()) <=
               12;
    };
    EXPECT_TRUE(near(QPoint(panel.left() - 29, panel.top() + 100)));  // the shadow's far edge
    EXPECT_TRUE(near(QPoint(panel.left() + 1, panel.top() + 1)));     // past the rounded corner
    EXPECT_FALSE(near(panel.center()));
}

TEST(AssistantMotion, TheFieldBorderEasesAndTheLogGlidesOnlyWhileLive) {
    for (const bool live : {true, false}) {
        SCOPED_TRACE(live ? "live" : "reduce motion");
        MotionSwitch motion(true, !live);
        Fixture f;
        std::vector<AIMessage> many;
        for (int i = 0; i < 30; ++i) many.push_back(makeAssistantMessage("Line " + std::to_string(i)));
        f.analyst.setMessages(many);
        AIAnalystPanel panel(f.context(), {}, {});
        panel.show();
        ASSERT_TRUE(qv::test::waitUntil([&] { return panel.log()->verticalScrollBar()->maximum() > 0; }, 2000));

        // Send fades between whole and dimmed as the draft allows it.
        auto* send = panel.sendButton();
        EXPECT_NEAR(send->drawnOpacity(), 0.38, 1e-9);
        f.analyst.setDraft("lock it");
        EXPECT_EQ(send->drawnOpacity() < 1.0, live);
        EXPECT_TRUE(qv::test::waitUntil([&] { return send->drawnOpacity() == 1.0; }, 2000));
        f.analyst.setDraft("");
        EXPECT_TRUE(qv::test::waitUntil([&] { return send->drawnOpacity() == 0.38; }, 2000));

        panel.field()->setFocus();
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(panel.field(), &in);
        EXPECT_EQ(panel.fieldFocusShown(), !live);
        EXPECT_TRUE(qv::test::waitUntil([&] { return panel.fieldFocusShown(); }, 2000));

        QScrollBar* bar = panel.log()->verticalScrollBar();
        bar->setValue(0);
        AIMessage asking = makeAssistantMessage("The newest");
        AIChoice yes;
        yes.label = "Yes";
        asking.choices = {yes};
        many.push_back(asking);
        f.analyst.setMessages(many);
        QPointer<AIChoiceRow> replies = panel.logContent()->findChild<AIChoiceRow*>();
        ASSERT_TRUE(replies);
        EXPECT_EQ(replies->graphicsEffect() != nullptr, live);
        bool glided = false;
        EXPECT_TRUE(qv::test::waitUntil(
            [&] {
                glided = glided || panel.gliding();
                return !panel.gliding() && bar->value() > 0 && bar->value() == bar->maximum();
            },
            2000));
        EXPECT_EQ(glided, live);

        // The replies that came where there were none fade in, then draw plainly.
        EXPECT_TRUE(qv::test::waitUntil([&] { return !replies || replies->graphicsEffect() == nullptr; }, 2000));

        // Replies that go fade out where they stood (only while motion is live), then are gone.
        many.push_back(makeAssistantMessage("No more choices"));
        f.analyst.setMessages(many);
        EXPECT_FALSE(panel.logContent()->findChild<AIChoiceRow*>(QString(), Qt::FindDirectChildrenOnly) &&
                     panel.logContent()->findChild<AIChoiceRow*>()->isVisible());
        QPointer<LeavingPicture> leaving = panel.logContent()->findChild<LeavingPicture*>();
        EXPECT_EQ(leaving != nullptr, live);
        if (leaving) {
            EXPECT_TRUE(qv::test::waitUntil([&] { return leaving && leaving->opacity() < 1; }, 2000));
            EXPECT_TRUE(qv::test::waitUntil([&] { return !leaving; }, 2000));
        }
    }
}

}  // namespace assistant_motion_test
