// The doors between pages as the router keeps them: a page opened with its
// request, a settings anchor resolved through the section list, sub-pages
// pushed over a page and taken off by Back, and every door that leads nowhere
// refused with a reason and no change.

#include <gtest/gtest.h>

#include <QPointer>

#include "app/design/TextLink.h"
#include "app/model/AppModel.h"
#include "app/page/Page.h"
#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/page/SettingsSections.h"
#include "app/services/CarCommandService.h"
#include "app/shell/PageStack.h"
#include "app/shell/Router.h"
#include "app/shell/SubPageFrame.h"
#include "app/shell/WindowActions.h"
#include "support/TestHome.h"

namespace qv::app::shell {
namespace {

QWidget* plainPage(PageContext&, QWidget* parent) { return new Page(parent); }

class PageDoorsTest : public ::testing::Test {
protected:
    PageDoorsTest() {
        pages_.add({.id = "dashboard", .title = "Dashboard", .make = plainPage});
        pages_.add({.id = "alerts", .title = "Alerts", .make = plainPage, .accepts = {PageRequestKind::query}});
        pages_.add(
            {.id = "settings", .title = "Settings", .make = plainPage, .accepts = {PageRequestKind::settingsAnchor}});
        pages_.add({.id = "notifications",
                    .title = "Rules",
                    .make =
                        [this](PageContext&, QWidget* parent) {
                            ++rulesMade_;
                            return new Page(parent);
                        },
                    .refresh =
                        [this](QWidget*, RefreshCommand::Done done) {
                            ++rulesRefreshed_;
                            done();
                        },
                    .accepts = {PageRequestKind::settingsAnchor},
                    .parentPage = "alerts"});
        pages_.add({.id = "filter", .title = "Filter", .make = plainPage, .parentPage = "alerts"});
        pages_.add({.id = "drive", .title = "Driving", .make = plainPage, .fullWindow = true});
        pages_.add({.id = "signin", .title = "Sign in", .make = plainPage});
        sections_.add({.anchor = "antimold", .title = "Anti Mold"});
        sections_.add({.anchor = "rules", .title = "Notifications", .page = "notifications"});
    }

    // What the router shows and holds, as one text to compare.
    std::string state() const {
        std::string text = "dest=" + destId(router_.dest()).toStdString() + " pushed=";
        for (const QString& id : router_.pushed(Dest::alerts)) text += id.toStdString() + ",";
        return text;
    }

    qv::test::TestHome home_;
    PageRegistry pages_;
    SettingsSections sections_;
    Router router_{pages_, sections_};
    int rulesMade_ = 0;
    int rulesRefreshed_ = 0;
};

TEST_F(PageDoorsTest, APageOpensWithItsRequestHandedFirst) {
    EXPECT_TRUE(router_.open("alerts", PageRequest::query("Sentry")));
    EXPECT_EQ(state(), "dest=alerts pushed=");
    EXPECT_EQ(router_.requests().standing("alerts", PageRequestKind::query)->text, "Sentry");
}

TEST_F(PageDoorsTest, ASettingsAnchorOpensThePageThatHoldsItsSection) {
    EXPECT_TRUE(router_.openSettings("antimold"));
    EXPECT_EQ(state(), "dest=settings pushed=");
    EXPECT_EQ(router_.requests().standing("settings", PageRequestKind::settingsAnchor)->text, "antimold");

    // A rule is its section's: the rules page opens over its parent, anchor and all.
    EXPECT_TRUE(router_.openSettings("rule:lowBattery"));
    EXPECT_EQ(state(), "dest=alerts pushed=notifications,");
    EXPECT_EQ(router_.requests().standing("notifications", PageRequestKind::settingsAnchor)->text, "rule:lowBattery");
}

TEST_F(PageDoorsTest, PushingAgainShowsThePushedPageAndBackTakesItOff) {
    int changes = 0;
    QObject::connect(&router_, &Router::pushedChanged, [&] { ++changes; });
    EXPECT_TRUE(router_.push("alerts", "notifications"));
    EXPECT_TRUE(router_.push("alerts", "filter"));
    EXPECT_EQ(state(), "dest=alerts pushed=notifications,filter,");
    EXPECT_TRUE(router_.push("alerts", "notifications"));  // what lay over it goes
    EXPECT_EQ(state(), "dest=alerts pushed=notifications,");
    EXPECT_TRUE(router_.push("alerts", "notifications"));  // on top already: nothing changes
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(router_.back("notifications"));
    EXPECT_EQ(state(), "dest=alerts pushed=");
}

// A request is for the page itself: what was pushed over it goes, so the
// page that takes it is the one on screen. Shown without one, the page keeps
// its sub-pages.
TEST_F(PageDoorsTest, ARequestShowsThePageItselfNotWhatWasPushedOverIt) {
    ASSERT_TRUE(router_.push("alerts", "notifications"));
    router_.go(Dest::dashboard);
    EXPECT_TRUE(router_.open("alerts", std::nullopt));
    EXPECT_EQ(state(), "dest=alerts pushed=notifications,");
    EXPECT_TRUE(router_.open("alerts", PageRequest::query("tyres")));
    EXPECT_EQ(state(), "dest=alerts pushed=");

    ASSERT_TRUE(router_.push("alerts", "filter"));
    router_.go(Dest::alerts, PageRequest::query("doors"));
    EXPECT_EQ(state(), "dest=alerts pushed=");
}

TEST_F(PageDoorsTest, AFullWindowPageIsAskedOfTheWindow) {
    std::vector<QString> asked;
    QObject::connect(&router_, &Router::fullWindowRequested, [&](const QString& id) { asked.push_back(id); });
    EXPECT_TRUE(router_.open("drive", std::nullopt));
    EXPECT_EQ(asked, std::vector<QString>{"drive"});
    EXPECT_EQ(state(), "dest=dashboard pushed=");

    // Its "go" link asks the same; a page pushed over another has no such link.
    EXPECT_TRUE(router_.handleURL("quorvel://go/drive"));
    EXPECT_EQ(asked, (std::vector<QString>{"drive", "drive"}));
    EXPECT_FALSE(router_.handleURL("quorvel://go/filter"));
    EXPECT_FALSE(router_.handleURL("quorvel://go/Drive"));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(state(), "dest=dashboard pushed=");
}

TEST_F(PageDoorsTest, ADoorThatLeadsNowhereIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<DoorResult(Router&)> door;
    };
    const Case cases[] = {
        {"unknown page", [](Router& r) { return r.open("nowhere", std::nullopt); }},
        {"request not taken", [](Router& r) { return r.open("dashboard", PageRequest::query("x")); }},
        {"page outside the window", [](Router& r) { return r.open("signin", std::nullopt); }},
        {"unknown anchor", [](Router& r) { return r.openSettings("units"); }},
        {"rule without key", [](Router& r) { return r.openSettings("rule:"); }},
        {"push over unknown page", [](Router& r) { return r.push("nowhere", "notifications"); }},
        {"push of unknown page", [](Router& r) { return r.push("alerts", "nowhere"); }},
        {"push of a window page", [](Router& r) { return r.push("alerts", "settings"); }},
        {"push of a full-window page", [](Router& r) { return r.push("alerts", "drive"); }},
        {"back from nothing pushed", [](Router& r) { return r.back("notifications"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Router router{pages_, sections_};
        int asked = 0;
        QObject::connect(&router, &Router::fullWindowRequested, [&] { ++asked; });
        const DoorResult result = c.door(router);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(router.dest(), Dest::dashboard);
        EXPECT_TRUE(router.pushed(Dest::alerts).empty());
        EXPECT_FALSE(router.requests().standing("dashboard", PageRequestKind::query));
        EXPECT_EQ(asked, 0);
    }
}

TEST_F(PageDoorsTest, APageAloneHasNoDoors) {
    AppModel model;
    CarCommandService commands(model);
    const PageContext alone{model, router_.requests(), commands};
    EXPECT_FALSE(alone.openPage("alerts"));
    EXPECT_FALSE(alone.openSettings("antimold"));
    EXPECT_FALSE(alone.pushPage("alerts", "notifications"));
    EXPECT_FALSE(alone.back("notifications"));
    EXPECT_EQ(state(), "dest=dashboard pushed=");
}

// The page stack makes a pushed page through the registry, shows it in its
// page's place with its own Refresh, and lets it go on Back.
TEST_F(PageDoorsTest, ThePageStackShowsThePushedPageInItsPagesPlace) {
    AppModel model;
    CarCommandService commands(model);
    PageContext context{model, router_.requests(), commands, {}, &router_};
    std::set<Dest> visited;
    PageStack stack(context, router_, visited, pages_);
    router_.go(Dest::alerts);
    QWidget* alerts = stack.currentPage();
    ASSERT_NE(alerts, nullptr);
    EXPECT_EQ(stack.currentRefresh(), nullptr);

    ASSERT_TRUE(context.pushPage("alerts", "notifications"));
    EXPECT_EQ(rulesMade_, 1);
    QWidget* rules = stack.currentPage();
    EXPECT_NE(rules, alerts);
    EXPECT_EQ(stack.page(Dest::alerts), alerts);
    EXPECT_TRUE(stack.refreshCurrent());
    EXPECT_EQ(rulesRefreshed_, 1);

    // Away and back: the pushed page is still the one shown, not made again.
    router_.go(Dest::dashboard);
    EXPECT_EQ(stack.currentRefresh(), nullptr);
    router_.go(Dest::alerts);
    EXPECT_EQ(stack.currentPage(), rules);
    EXPECT_EQ(rulesMade_, 1);

    QPointer<QWidget> gone(rules);
    ASSERT_TRUE(context.back("notifications"));
    EXPECT_EQ(stack.currentPage(), alerts);
    EXPECT_FALSE(stack.refreshCurrent());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

// Every pushed page shows under a link back to what lies beneath it, and the
// window's Back (Alt+Left, Ctrl+[) takes the top one off; with nothing pushed
// over the page on screen, Back is disabled and refused.
TEST_F(PageDoorsTest, TheWayBackIsALinkAboveThePushedPageAndTheWindowsBack) {
    AppModel model;
    CarCommandService commands(model);
    PageContext context{model, router_.requests(), commands, {}, &router_};
    std::set<Dest> visited;
    QWidget window;
    PageStack stack(context, router_, visited, pages_, &window);
    WindowActions actions(&window, router_, {}, pages_);
    QAction* back = actions.backAction();
    EXPECT_EQ(back->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key_Left),
                                                      QKeySequence(Qt::CTRL | Qt::Key_BracketLeft)}));
    router_.go(Dest::alerts);
    QWidget* alerts = stack.currentPage();
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(router_.goBack());

    // The link names what each sub-page lies over: the page, then the sub-page below.
    auto linkOf = [&] {
        auto* frame = qobject_cast<SubPageFrame*>(stack.currentPage()->parentWidget());
        return frame ? frame->backLink() : nullptr;
    };
    ASSERT_TRUE(router_.push("alerts", "notifications"));
    ASSERT_NE(linkOf(), nullptr);
    EXPECT_EQ(linkOf()->text(), QStringLiteral("\u2039 Alerts"));
    EXPECT_EQ(linkOf()->accessibleName(), QStringLiteral("Back to Alerts"));
    QWidget* rules = stack.currentPage();
    ASSERT_TRUE(router_.push("alerts", "filter"));
    EXPECT_EQ(linkOf()->text(), QStringLiteral("\u2039 Rules"));
    EXPECT_TRUE(back->isEnabled());

    linkOf()->click();
    EXPECT_EQ(stack.currentPage(), rules);
    EXPECT_EQ(state(), "dest=alerts pushed=notifications,");

    // Back follows the page on screen: away from the alerts it has nothing to take off.
    router_.go(Dest::dashboard);
    EXPECT_FALSE(back->isEnabled());
    back->trigger();
    EXPECT_EQ(state(), "dest=dashboard pushed=notifications,");
    router_.go(Dest::alerts);
    EXPECT_TRUE(back->isEnabled());
    back->trigger();
    EXPECT_EQ(state(), "dest=alerts pushed=");
    EXPECT_EQ(stack.currentPage(), alerts);
    EXPECT_FALSE(back->isEnabled());

    // Outside the signed-in window the command is off whatever is pushed.
    ASSERT_TRUE(router_.push("alerts", "notifications"));
    actions.setPagesAvailable(false);
    EXPECT_FALSE(back->isEnabled());
    actions.setPagesAvailable(true);
    EXPECT_TRUE(back->isEnabled());
}

TEST(SubPageFrameTest, TheLinkSaysBackWhenWhatLiesBeneathHasNoTitle) {
    EXPECT_EQ(backLinkText(QStringLiteral("Settings")), QStringLiteral("\u2039 Settings"));
    EXPECT_EQ(backLinkText({}), QStringLiteral("\u2039 Back"));
}

}  // namespace
}  // namespace qv::app::shell
