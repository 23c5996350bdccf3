// Every administrator page carries its own title: in the window's title bar
// while it shows, and as the heading over its content.

#include <gtest/gtest.h>

#include <QMainWindow>

#include "app/design/PageChrome.h"
#include "app/kit/CardTitle.h"
#include "app/model/ModelFixture.h"
#include "app/page/PageIds.h"
#include "app/shell/App.h"
#include "app/shell/RootContent.h"
#include "app/shell/RootView.h"
#include "app/shell/Router.h"
#include "app/support/EventLoop.h"

namespace qv::app::shell {
namespace {

class AdminPageTitlesTest : public app::test::ModelFixture {};

// The heading a page shows over its content: an administrator frame's title,
// or the card title the accounts page heads its card with.
QString headingOf(QWidget* page, const QString& title) {
    if (auto* heading = page->findChild<design::PageIntro*>(QStringLiteral("qv.page.title")))
        return heading->isVisible() ? heading->titleLabel()->text() : QString();
    for (auto* cardTitle : page->findChildren<design::QVCardTitle*>())
        if (cardTitle->isVisible() && cardTitle->text() == title) return title;
    return {};
}

TEST_F(AdminPageTitlesTest, EachAdministratorPageIsTitledInTheWindowAndOverItsContent) {
    struct Case {
        const char* id;
        const char* title;
    };
    const Case cases[] = {
        {pageid::teslaAccounts, "Tesla accounts"},
        {pageid::dashboardCars, "Cars on my dashboard"},
        {pageid::access, "Access & sharing"},
        {pageid::accessLog, "Access log"},
        {pageid::storage, "Storage"},
        {pageid::usage, "API & AI usage"},
        {pageid::telemetry, "Live telemetry"},
        {pageid::tunnel, "Tunnel"},
        {pageid::systemLog, "System log"},
    };
    Store::shared().set("hasSeenIntro", true);
    signIn();
    App app;
    app.window().resize(1000, 700);
    app.window().show();
    app.model().bootstrap();
    ASSERT_TRUE(qv::test::waitUntil([&] { return app.content().rootView()->gate() == RootView::Gate::main; }, 5000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QString title = QString::fromUtf8(c.title);
        ASSERT_TRUE(app.router().open(QString::fromLatin1(c.id), std::nullopt).ok());
        EXPECT_EQ(app.window().windowTitle(), title + QString::fromUtf8(" \u2014 Quorvel"));
        QWidget* shown = app.content().rootView()->visiblePage();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(qv::test::waitUntil([&] { return headingOf(shown, title) == title; }, 5000))
            << headingOf(shown, title).toStdString();
    }
    // Back on the settings (each page was pushed over the last), the window
    // names the settings again.
    ASSERT_TRUE(app.router().back(QString::fromLatin1(cases[0].id)).ok());
    EXPECT_EQ(app.window().windowTitle(), QString::fromUtf8("Settings \u2014 Quorvel"));
}

}  // namespace
}  // namespace qv::app::shell
