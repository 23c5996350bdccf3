#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>

#include "app/design/Appearance.h"
#include "app/design/Environment.h"
#include "app/kit/AlertSheet.h"
#include "app/model/AccountSettings.h"
#include "app/model/ModelFixture.h"
#include "app/page/PageIds.h"
#include "app/shell/AccountLabel.h"
#include "app/shell/App.h"
#include "app/shell/DemoBanner.h"
#include "app/shell/MainWindow.h"
#include "app/shell/NoticeToasts.h"
#include "app/shell/PageStack.h"
#include "app/shell/RootContent.h"
#include "app/shell/RootView.h"
#include "app/shell/Router.h"
#include "app/shell/SearchPalette.h"
#include "app/shell/ShellNotices.h"
#include "app/shell/SidebarFoot.h"
#include "app/shell/Toast.h"
#include "app/shell/UrlHandler.h"
#include "app/shell/WindowActions.h"
#include "app/support/EventLoop.h"
#include "core/model/OnDemandReader.h"

namespace qv::app::shell {
namespace {

using app::test::kComet;
using Gate = RootView::Gate;

class RootViewTest : public app::test::ModelFixture {
protected:
    void TearDown() override {
        root_.reset();
        ModelFixture::TearDown();
    }
    void signedIn() {
        signIn();
        refreshAndWait();
        ASSERT_TRUE(model_->authed());
    }
    RootView& root() {
        if (!root_) {
            root_ = std::make_unique<RootView>(*model_, router_);
            root_->resize(1000, 700);
        }
        return *root_;
    }
    bool sawRequest(const std::string& path) const {
        for (const auto& entry : server_.requests())
            if (entry["path"].get<std::string>() == path) return true;
        return false;
    }

    Router router_;
    std::unique_ptr<RootView> root_;
};

TEST_F(RootViewTest, TheFirstLaunchShowsTheIntroEvenWithAStoredSession) {
    signedIn();
    EXPECT_EQ(root().gate(), Gate::intro);
    EXPECT_FALSE(design::chromeShowsCars(root().content()));
    root().finishIntro(true);  // already signed in: no demo
    EXPECT_EQ(root().gate(), Gate::main);
    EXPECT_TRUE(Store::shared().boolean("hasSeenIntro"));
    qv::test::settle(100);
    EXPECT_FALSE(sawRequest("/demo"));
    EXPECT_TRUE(design::chromeShowsCars(root().visiblePage()));
    EXPECT_TRUE(root().periodicRefreshTimer()->isActive());
    EXPECT_EQ(root().periodicRefreshTimer()->interval(), 300 * 1000);
}

TEST_F(RootViewTest, SignedOutTheGateWaitsForASignIn) {
    Store::shared().set("hasSeenIntro", true);
    EXPECT_EQ(root().gate(), Gate::signIn);
    EXPECT_FALSE(root().periodicRefreshTimer()->isActive());
    signIn();
    model_->bootstrap();
    ASSERT_TRUE(qv::test::waitUntil([&] { return root().gate() == Gate::main; }, 5000));
    model_->clearSession();
    EXPECT_EQ(root().gate(), Gate::signIn);
    EXPECT_FALSE(root().periodicRefreshTimer()->isActive());  // the loop ends with the main window
}

TEST_F(RootViewTest, TheIntroStartsTheDemoWhenSignedOut) {
    EXPECT_EQ(root().gate(), Gate::intro);
    root().finishIntro(true);
    EXPECT_EQ(root().gate(), Gate::signIn);  // until the demo sign-in lands
    ASSERT_TRUE(qv::test::waitUntil([&] { return root().gate() == Gate::main; }, 5000));
    EXPECT_TRUE(sawRequest("/demo"));

    // The demo says so, and names its visitor rather than a made-up address.
    ASSERT_TRUE(qv::test::waitUntil([&] { return model_->isDemo(); }, 5000));
    auto* banner = root().findChild<DemoBanner*>();
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->isVisibleTo(root().mainWindow()));
    auto* foot = root().findChild<SidebarFoot*>();
    ASSERT_TRUE(foot && foot->accountRow());
    QStringList names;
    for (QWidget* part : foot->accountRow()->findChildren<QWidget*>()) names << part->accessibleName();
    EXPECT_TRUE(names.contains("Demo visitor")) << names.join(", ").toStdString();

    // Settings loaded on their own (the Settings page opens) name the same visitor: still the demo.
    bool reloaded = false;
    model_->account().reload(nullptr, [&] { reloaded = true; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return reloaded; }, 5000));
    EXPECT_TRUE(model_->isDemo());
    EXPECT_TRUE(banner->isVisibleTo(root().mainWindow()));
}

TEST(AccountLabel, TheDemoReadsAsItsVisitor) {
    struct Case {
        const char* user;
        std::optional<std::string> label;
    };
    const Case cases[] = {
        {R"({"email": "driver@quorvel.test", "name": "Alex"})", "driver@quorvel.test"},
        {R"({"email": "demo-8f3a@quorvel.test", "name": "Demo visitor", "demo": true})", "Demo visitor"},
        {R"({"email": "demo-8f3a@quorvel.test", "name": "", "demo": true})", "Live demo"},
        {R"({"name": "Alex"})", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(accountLabel(decode<User>(c.user)), c.label) << c.user;
    EXPECT_EQ(accountLabel(std::nullopt), std::nullopt);
}

// The member learns why the window went back to the sign-in page; the
// notice stays there until the next sign-in, unlike a passing failure.
TEST_F(RootViewTest, ASessionTheServerEndedIsExplainedOverTheSignInPage) {
    Store::shared().set("hasSeenIntro", true);
    signedIn();
    root().show();
    model_->postNotice({.kind = Notice::Kind::failure, .text = "Couldn't save your settings.", .detail = "Disk full"});
    ASSERT_TRUE(root().notices()->overlay()->current());
    EXPECT_EQ(root().notices()->overlay()->current()->item().detail, "Disk full");
    EXPECT_TRUE(root().notices()->overlay()->current()->item().isError);
    EXPECT_TRUE(root().notices()->leavesBySelf());

    answer("/api/app/summary", R"({"error":"unauthorized"})", 401);
    refreshAndWait();
    EXPECT_EQ(root().gate(), Gate::signIn);
    Toast* toast = root().notices()->overlay()->current();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->item().text, "Your session ended. Sign in again.");
    EXPECT_TRUE(toast->isVisible());
    EXPECT_FALSE(root().notices()->leavesBySelf());
    ASSERT_TRUE(toast->actionButton());
    EXPECT_EQ(toast->actionButton()->text(), "OK");
    // It leaves the page's footer links free to click: the page keeps them
    // clear of toasts, which rise above them where they would stand over them.
    const auto* links = root().findChild<QWidget*>(QStringLiteral("login-legal"));
    ASSERT_TRUE(links);
    ASSERT_TRUE(qv::test::waitUntil([&] { return links->isVisible(); }, 5000));
    const std::vector<QRect> kept = design::keptClearOfToasts(&root());
    EXPECT_NE(std::find(kept.begin(), kept.end(), QRect(links->mapTo(&root(), QPoint(0, 0)), links->size())),
              kept.end());

    server_.clearFaults();
    signIn();
    model_->bootstrap();
    ASSERT_TRUE(qv::test::waitUntil([&] { return root().gate() == Gate::main; }, 5000));
    EXPECT_FALSE(root().notices()->current());
}

TEST_F(RootViewTest, TheWindowTitleNamesThePageAndTheGoMenuWaitsForASignIn) {
    Store::shared().set("hasSeenIntro", true);
    App app;
    auto pagesAvailable = [&] {
        bool all = app.actions().goMenu()->isEnabled() && app.actions().settingsAction()->isEnabled() &&
                   app.actions().refreshAction()->isEnabled() && app.actions().searchAction()->isEnabled();
        for (QAction* action : app.actions().goActions()) all = all && action->isEnabled();
        return all;
    };
    auto noneAvailable = [&] {
        bool none = !app.actions().goMenu()->isEnabled() && !app.actions().settingsAction()->isEnabled();
        for (QAction* action : app.actions().goActions()) none = none && !action->isEnabled();
        return none;
    };
    EXPECT_EQ(app.window().windowTitle(), QString::fromUtf8("Sign in \u2014 Quorvel"));
    EXPECT_TRUE(noneAvailable());

    signIn();
    app.model().bootstrap();
    ASSERT_TRUE(qv::test::waitUntil([&] { return app.content().rootView()->gate() == Gate::main; }, 5000));
    EXPECT_EQ(app.window().windowTitle(), QString::fromUtf8("Dashboard \u2014 Quorvel"));
    EXPECT_TRUE(pagesAvailable());
    app.router().go(Dest::charges);
    EXPECT_EQ(app.window().windowTitle(), QString::fromUtf8("Charges \u2014 Quorvel"));
    // The driving view, opened by its link, fills the window: its title, until it goes.
    ASSERT_TRUE(app.router().handleURL(QStringLiteral("quorvel://go/drive")));
    ASSERT_NE(app.content().rootView()->fullWindowPage(), nullptr);
    EXPECT_EQ(app.window().windowTitle(), QString::fromUtf8("Full-screen drive view \u2014 Quorvel"));
    app.router().go(Dest::alerts);
    EXPECT_EQ(app.window().windowTitle(), QString::fromUtf8("Full-screen drive view \u2014 Quorvel"));
    delete app.content().rootView()->fullWindowPage();
    EXPECT_EQ(app.window().windowTitle(), QString::fromUtf8("Alerts \u2014 Quorvel"));

    app.model().logout();
    EXPECT_EQ(app.window().windowTitle(), QString::fromUtf8("Sign in \u2014 Quorvel"));
    EXPECT_TRUE(noneAvailable());
}

// The launch's links are opened as the window is shown, and the window ends
// up the active one, with the keyboard (it asks once its first frame is out).
TEST_F(RootViewTest, AStartOpensItsLinksAndLeavesTheWindowActive) {
    Store::shared().set("hasSeenIntro", true);
    signIn();
    App app;
    app.start({QStringLiteral("quorvel://go/alerts")});
    EXPECT_EQ(app.router().dest(), Dest::alerts);
    EXPECT_TRUE(app.window().isVisible());
    EXPECT_TRUE(qv::test::waitUntil([&] { return app.window().isActiveWindow(); }, 4000));
}

TEST_F(RootViewTest, AStartsWindowIsMadeInTheApplicationsColoursNotToldOfThemAfter) {
    Store::shared().set("hasSeenIntro", true);
    signIn();
    const QPalette before = QApplication::palette();
    const auto restored = qScopeGuard([&before] { QApplication::setPalette(before); });
    QApplication::setPalette(QPalette(Qt::darkRed));
    qv::test::settle(50);

    struct ApplicationPaletteChanges : QObject {
        int seen = 0;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::ApplicationPaletteChange && watched->isWidgetType()) ++seen;
            return false;
        }
    } changes;  // each made the window and its widgets resolve their colours again
    App app;
    qApp->installEventFilter(&changes);
    app.start({});
    qv::test::settle(100);
    qApp->removeEventFilter(&changes);
    EXPECT_NE(QApplication::palette().color(QPalette::Window), QColor(Qt::darkRed));
    EXPECT_EQ(changes.seen, 0);
}

// `--server` is never stored: the intro's demo must still find the server
// this run was pointed at, instead of saying that none is configured.
TEST_F(RootViewTest, TheDemoStartsOnTheServerThisRunWasGiven) {
    Store::setServerURL(std::nullopt);
    Store::setServerOverride(server_.url());
    root().finishIntro(true);
    const bool reachedMain = qv::test::waitUntil([&] { return root().gate() == Gate::main; }, 5000);
    Store::setServerOverride(std::nullopt);
    EXPECT_TRUE(reachedMain);
    EXPECT_FALSE(root().demoError().has_value());
    EXPECT_TRUE(sawRequest("/demo"));
}

// The demo's failure in the design's alert: the reason as a sentence, the
// transfer's own words below it.
// The demo's own answer signs the member in: the window opens without
// waiting for the sign-in check that follows (here it never answers).
TEST_F(RootViewTest, TheDemoSignsInWithoutWaitingForTheSignInCheck) {
    server_.fault(Json{{"path", "/api/auth"}, {"mode", "stall"}, {"ms", 60000}});
    // The newest fault wins: the demo's own look at its session answers at once.
    server_.fault(Json{{"path", "/api/auth"},
                       {"mode", "status"},
                       {"status", 200},
                       {"body", Json{{"authed", true}, {"user", {{"name", "Demo visitor"}}}}},
                       {"count", 1}});
    root().finishIntro(true);
    ASSERT_TRUE(qv::test::waitUntil([&] { return root().gate() == Gate::main; }, 5000));
    EXPECT_TRUE(model_->authed());
    EXPECT_FALSE(root().demoError().has_value());
    server_.clearFaults();
}

TEST_F(RootViewTest, AFailedDemoSaysWhyAndLeavesTheGate) {
    struct Case {
        const char* what;
        Json fault;
        std::string message;
        std::string detail;
    };
    const Case cases[] = {
        {"refused",
         Json{{"path", "/demo"}, {"mode", "status"}, {"status", 503}, {"body", R"({"error":"demo_unavailable"})"}},
         "The demo isn't set up on this server yet.", "HTTP 503"},
        {"dropped", Json{{"path", "/demo"}, {"mode", "drop"}}, "The connection to the server broke.",
         "Empty reply from server"},
    };
    Store::shared().set("hasSeenIntro", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.fault(c.fault);
        root().startDemo();
        ASSERT_TRUE(qv::test::waitUntil([&] { return root().demoError().has_value(); }, 5000));
        EXPECT_EQ(root().gate(), Gate::signIn);
        auto* alert = root().findChild<design::AlertSheet*>("qv.demoErrorAlert");
        ASSERT_TRUE(alert);
        EXPECT_TRUE(alert->isOpen());
        EXPECT_EQ(alert->title(), QString::fromUtf8("The demo couldn\u2019t start"));
        EXPECT_EQ(alert->message().toStdString(), c.message);
        EXPECT_EQ(alert->detail().toStdString(), c.detail);
        EXPECT_EQ(root().demoError()->toStdString(), c.message);
        alert->button(0)->click();
        EXPECT_FALSE(root().demoError());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(root().findChild<design::AlertSheet*>("qv.demoErrorAlert"));
        server_.clearFaults();
    }
}

TEST_F(RootViewTest, VisitedPagesStayAliveAndOnlyTheCurrentOneIsActive) {
    Store::shared().set("hasSeenIntro", true);
    signedIn();
    PageStack* stack = root().mainWindow()->pageStack();
    EXPECT_EQ(stack->keptPages(), std::vector<Dest>{Dest::dashboard});

    router_.go(Dest::map);
    EXPECT_EQ(stack->keptPages(), (std::vector<Dest>{Dest::dashboard, Dest::map}));
    QWidget* dashboard = stack->page(Dest::dashboard);
    QWidget* map = stack->page(Dest::map);
    EXPECT_FALSE(design::pageActive(dashboard));
    EXPECT_TRUE(design::pageActive(map));
    EXPECT_FALSE(dashboard->isVisibleTo(stack));

    // The pages of today have no refresh of their own: Ctrl+R is the window's.
    EXPECT_FALSE(root().refreshVisiblePage());
    router_.go(Dest::dashboard);
    EXPECT_EQ(stack->page(Dest::dashboard), dashboard);  // switching back made nothing new

    // Signed out and in again: every page visited before is made at once.
    model_->clearSession();
    signedIn();
    EXPECT_EQ(root().mainWindow()->pageStack()->keptPages(), (std::vector<Dest>{Dest::dashboard, Dest::map}));
}

// However a session ends, the next one starts on the dashboard, not on the
// page the last one showed (a member would meet "Admins only" there), and
// the sign-in page offers the ended account's e-mail again.
TEST_F(RootViewTest, TheNextSessionStartsOnTheDashboardAndTheSignInKeepsTheEmail) {
    Store::shared().set("hasSeenIntro", true);
    const struct Case {
        const char* name;
        std::function<void(AppModel&)> end;
    } cases[] = {
        {"sign-out", [](AppModel& model) { model.logout(); }},
        {"ended by the server", [](AppModel& model) { model.endSessionByServer(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signedIn();
        root();
        ASSERT_EQ(root().gate(), Gate::main);
        const QString email = QString::fromStdString(model_->user()->email.value_or(""));
        ASSERT_FALSE(email.isEmpty());
        router_.go(Dest::settings);
        ASSERT_TRUE(router_.push(pageid::settings, pageid::tunnel));
        c.end(*model_);
        ASSERT_EQ(root().gate(), Gate::signIn);
        auto* typed = root().content()->findChild<QLineEdit*>(QStringLiteral("login-email"));
        ASSERT_TRUE(typed);
        EXPECT_EQ(typed->text(), email);

        signedIn();
        EXPECT_EQ(router_.dest(), Dest::dashboard);
        EXPECT_TRUE(router_.pushed(Dest::settings).empty());
        EXPECT_EQ(root().visiblePage(), root().mainWindow()->pageStack()->page(Dest::dashboard));
    }
}

TEST_F(RootViewTest, ReplayingTheIntroReplacesTheMainWindow) {
    Store::shared().set("hasSeenIntro", true);
    signedIn();
    root();
    router_.go(Dest::alerts);
    emit ShellNotices::instance().showIntro();
    EXPECT_EQ(root().gate(), Gate::intro);
    EXPECT_FALSE(root().periodicRefreshTimer()->isActive());
    root().finishIntro(false);
    EXPECT_EQ(root().gate(), Gate::main);
    EXPECT_EQ(root().visiblePage(), root().mainWindow()->pageStack()->page(Dest::alerts));  // back where it was
}

TEST_F(RootViewTest, TheSearchPaletteOpensOverTheWindowAndClosesOnTheBackdrop) {
    Store::shared().set("hasSeenIntro", true);
    signedIn();
    root().show();
    router_.setShowSearch(true);
    ASSERT_TRUE(root().searchLayer());
    EXPECT_TRUE(root().searchLayer()->isVisible());
    const QPointF outside(5, root().height() - 5);
    QMouseEvent press(QEvent::MouseButtonPress, outside, root().searchLayer()->mapToGlobal(outside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(root().searchLayer(), &press);
    EXPECT_FALSE(router_.showSearch());
    EXPECT_FALSE(root().searchLayer()->isVisible());
}

// However small the window, the palette stays inside it (its rows scroll),
// and its question before a command dims the whole window, not the palette.
TEST_F(RootViewTest, TheSearchPaletteFitsTheWindowAndItsQuestionCoversIt) {
    Store::shared().set("hasSeenIntro", true);
    signedIn();
    root().show();
    router_.setShowSearch(true);
    auto* palette = root().findChild<SearchPalette*>();
    ASSERT_TRUE(palette);
    for (const QSize size : {QSize(800, 580), QSize(1000, 680), QSize(1600, 980), QSize(640, 400)}) {
        root().resize(size);
        const QRect placed(palette->mapTo(&root(), QPoint(0, 0)), palette->size());
        EXPECT_TRUE(root().rect().contains(placed)) << size.width() << "x" << size.height();
    }
    palette->askToConfirm(
        CommandSpec{.name = "door_lock", .label = "Lock", .group = {}, .confirm = {}, .scope = {}, .args = {}});
    ASSERT_TRUE(palette->confirmation());
    design::SheetLayer* layer = palette->confirmation()->layer();
    EXPECT_EQ(layer->parentWidget(), &root());
    EXPECT_EQ(layer->geometry(), root().rect());
    EXPECT_EQ(root().children().last(), layer);  // above the palette's own layer
    router_.setShowSearch(false);                // closing the palette drops its question
    EXPECT_FALSE(palette->confirmation());
    EXPECT_TRUE(layer->isHidden());
}

TEST_F(RootViewTest, FlashScopeIsTheSelectedCar) {
    EXPECT_EQ(design::flashScope(&root()), QString());  // no car yet
    signedIn();
    EXPECT_EQ(design::flashScope(&root()).toStdString(), *model_->selectedVIN());
    ASSERT_TRUE(model_->selectCar(kComet));
    EXPECT_EQ(design::flashScope(&root()).toStdString(), kComet);
}

TEST_F(RootViewTest, TheAccountDeletedAlertClearsTheFlagWhenDone) {
    Store::shared().set("hasSeenIntro", true);
    root();
    model_->setAccountDeletionCompleted(true);
    auto* alert = root().findChild<design::AlertSheet*>("qv.accountDeletedAlert");
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Account deleted");
    alert->button(0)->click();
    EXPECT_FALSE(model_->accountDeletionCompleted());
}

TEST_F(RootViewTest, TheNotificationArtworkFollowsTheSchemeOnlyInAuto) {
    auto& preference = design::AppearancePreference::instance();
    const std::string before = preference.text().toStdString();
    Store::shared().remove("notificationSystemAppearance");
    model_->applyAppearance("dark");
    root();
    EXPECT_FALSE(Store::shared().string("notificationSystemAppearance"));
    model_->applyAppearance("auto");
    EXPECT_TRUE(Store::shared().string("notificationSystemAppearance"));
    preference.set(before);  // the preference outlives this test
}

// The window's menu keys: one action per shortcut, page keys only in the main window.
TEST_F(RootViewTest, TheGoMenuAndSettingsCommand) {
    Store::shared().set("hasSeenIntro", true);
    signedIn();
    App app;
    Router& router = app.router();
    app.model().bootstrap();
    ASSERT_TRUE(qv::test::waitUntil([&] { return app.content().rootView()->gate() == Gate::main; }, 5000));
    const auto& go = app.actions().goActions();
    ASSERT_EQ(go.size(), 9u);
    const char* titles[] = {"Dashboard", "Map",    "Controls", "Diagnosis", "Charges",
                            "Drives",    "Graphs", "Data",     "Alerts"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(go[i]->text(), titles[i]);
        EXPECT_EQ(go[i]->shortcut(), QKeySequence(Qt::CTRL | (Qt::Key_1 + i)));
    }
    go[8]->trigger();
    EXPECT_EQ(router.dest(), Dest::alerts);
    app.actions().settingsAction()->trigger();
    EXPECT_EQ(router.dest(), Dest::settings);
    EXPECT_EQ(app.actions().settingsAction()->text(), QString::fromUtf8("Settings\u2026"));
    EXPECT_EQ(app.actions().settingsAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    app.actions().searchAction()->trigger();
    EXPECT_TRUE(router.showSearch());

    // No shortcut is claimed twice in the window.
    QList<QKeySequence> keys;
    for (QAction* action : app.window().findChildren<QAction*>())
        if (!action->shortcut().isEmpty()) keys << action->shortcut();
    for (const auto& key : keys) EXPECT_EQ(keys.count(key), 1) << key.toString().toStdString();
}

TEST_F(RootViewTest, TheSendPanelLetsThePlaceGoHoweverItCloses) {
    Store::shared().set("hasSeenIntro", true);
    App app;
    app.urls().handle("quorvel://navigate?destination=Main%20Street%201");
    ASSERT_TRUE(app.content().sendPanelOpen());
    EXPECT_EQ(app.content().sharedDestination()->value, "Main Street 1");
    // A sheet of the window, not a window of its own.
    QWidget* panel = app.content().sendPanel();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isWindow());
    EXPECT_EQ(panel->window(), &app.window());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(panel, &escape);  // dismissed, not closed by its button
    EXPECT_FALSE(app.content().sendPanelOpen());
    EXPECT_FALSE(app.content().sendPanel());
}

}  // namespace
}  // namespace qv::app::shell
