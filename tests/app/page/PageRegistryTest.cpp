// The application's page list as the shell builds from it, and the
// registry's own rules.

#include <gtest/gtest.h>

#include <set>

#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/shell/Dest.h"
#include "app/shell/PageList.h"
#include "app/shell/WindowActions.h"

namespace qv::app {
namespace {

using shell::Dest;

TEST(PageRegistry, EverySidebarPageIsRegisteredOnceBesideSignInAndIntro) {
    const PageRegistry& pages = shell::pageRegistry();
    std::set<QString> ids;
    for (const PageEntry& entry : pages.entries()) {
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.id.toStdString();
        EXPECT_TRUE(entry.make) << entry.id.toStdString();
    }
    for (Dest dest : shell::kAllDests) {
        const PageEntry* entry = pages.find(shell::destId(dest));
        ASSERT_TRUE(entry) << shell::destId(dest).toStdString();
        EXPECT_NE(entry->section, PageSection::none) << entry->id.toStdString();
        EXPECT_FALSE(entry->title.isEmpty());
        EXPECT_FALSE(entry->symbol.isEmpty());
    }
    // The gates, and the pages that other pages open: none is in the sidebar.
    for (const char* outside :
         {"signin", "intro", "notifications", "watchpairing", "drivinglayout", "drive", "telemetry", "tunnel",
          "systemlog", "usage", "storage", "teslaaccounts", "accesslog", "access", "dashboardcars"}) {
        ASSERT_TRUE(pages.find(outside)) << outside;
        EXPECT_EQ(pages.find(outside)->section, PageSection::none) << outside;
    }
    EXPECT_EQ(ids.size(), shell::kAllDests.size() + 15);
}

TEST(PageRegistry, OrderSectionsAndKeysOfTheSidebarAndTheGoMenu) {
    struct Expected {
        const char* id;
        PageSection section;
        QKeySequence key;
    };
    const Expected expected[] = {
        {"dashboard", PageSection::main, QKeySequence(Qt::CTRL | Qt::Key_1)},
        {"map", PageSection::main, QKeySequence(Qt::CTRL | Qt::Key_2)},
        {"controls", PageSection::main, QKeySequence(Qt::CTRL | Qt::Key_3)},
        {"diagnosis", PageSection::main, QKeySequence(Qt::CTRL | Qt::Key_4)},
        {"charges", PageSection::history, QKeySequence(Qt::CTRL | Qt::Key_5)},
        {"drives", PageSection::history, QKeySequence(Qt::CTRL | Qt::Key_6)},
        {"graphs", PageSection::history, QKeySequence(Qt::CTRL | Qt::Key_7)},
        {"data", PageSection::history, QKeySequence(Qt::CTRL | Qt::Key_8)},
        {"alerts", PageSection::watch, QKeySequence(Qt::CTRL | Qt::Key_9)},
        {"automations", PageSection::watch, QKeySequence()},  // the tenth has no digit left
        {"settings", PageSection::settings, QKeySequence(Qt::CTRL | Qt::Key_Comma)},
    };
    const auto& entries = shell::pageRegistry().entries();
    ASSERT_GE(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(entries[i].id, expected[i].id);
        EXPECT_EQ(entries[i].section, expected[i].section);
        EXPECT_EQ(entries[i].shortcut, expected[i].key);
    }
    const std::vector<Dest> go = {Dest::dashboard, Dest::map,    Dest::controls, Dest::diagnosis, Dest::charges,
                                  Dest::drives,    Dest::graphs, Dest::data,     Dest::alerts};
    EXPECT_EQ(shell::WindowActions::goPages(shell::pageRegistry()), go);
}

TEST(PageRegistry, WhoTakesWhichRequest) {
    struct Case {
        const char* id;
        std::set<PageRequestKind> accepts;
    };
    const Case cases[] = {
        {"data", {PageRequestKind::query}},
        {"alerts", {PageRequestKind::query}},
        {"notifications", {PageRequestKind::settingsAnchor}},  // the rules' section: "rules", "rule:<key>"
        {"charges", {PageRequestKind::query}},
        {"drives", {PageRequestKind::query}},
        {"controls", {PageRequestKind::command}},
        {"settings", {PageRequestKind::settingsAnchor}},
        {"dashboard", {}},
        {"map", {PageRequestKind::command}},  // a drive to replay, sent by the drives page
        {"graphs", {}},
        {"diagnosis", {}},
        {"automations", {}},
        {"signin", {}},
    };
    for (const Case& c : cases) {
        for (PageRequestKind kind : {PageRequestKind::query, PageRequestKind::command, PageRequestKind::settingsAnchor})
            EXPECT_EQ(shell::pageRegistry().accepts(c.id, kind), c.accepts.count(kind) == 1) << c.id;
    }
    EXPECT_FALSE(shell::pageRegistry().accepts("nowhere", PageRequestKind::query));
}

TEST(PageRegistry, AnIdIsTakenOnce) {
    PageRegistry pages;
    EXPECT_TRUE(pages.add({.id = "dashboard", .title = "First"}));
    EXPECT_FALSE(pages.add({.id = "dashboard", .title = "Second"}));
    EXPECT_FALSE(pages.add({.id = "", .title = "Nameless"}));
    ASSERT_EQ(pages.entries().size(), 1u);
    EXPECT_EQ(pages.find("dashboard")->title, "First");
}

}  // namespace
}  // namespace qv::app
