// The sidebar: pages in their sections, both looks, selection through the
// router, the alert badge, and the foot's search, appearance and sign-out.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <algorithm>

#include "app/design/Appearance.h"
#include "app/design/NavRow.h"
#include "app/kit/Segmented.h"
#include "app/model/AppModel.h"
#include "app/shell/Sidebar.h"
#include "app/shell/SidebarFoot.h"
#include "app/support/EventLoop.h"
#include "core/model/User.h"
#include "core/store/AppearanceSetting.h"
#include "core/store/Store.h"
#include "support/TestHome.h"

namespace qv::app::shell {
namespace {
using design::Appearance;
using design::ScopedAppearance;

User withEmail(std::optional<std::string> email) {
    User user;
    user.email = std::move(email);
    return user;
}

void click(QWidget* widget, QPointF at) {
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

class SidebarTest : public ::testing::Test {
protected:
    std::unique_ptr<Sidebar> make() {
        auto sidebar = std::make_unique<Sidebar>(model_, router_);
        sidebar->resize(232, 760);
        sidebar->show();
        return sidebar;
    }
    // The rows of the showing look, top to bottom.
    std::vector<Dest> rowOrder(const Sidebar& sidebar) const {
        std::vector<std::pair<int, Dest>> placed;
        for (Dest page : kAllDests) placed.push_back({sidebar.row(page)->mapTo(&sidebar, QPoint()).y(), page});
        std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Dest> order;
        for (const auto& [y, page] : placed) order.push_back(page);
        return order;
    }

    qv::test::TestHome home_;
    AppModel model_;
    Router router_;
};

// The page order of the sidebar and of the "Go" menu.
const std::vector<Dest> kPageOrder = {Dest::dashboard, Dest::map,         Dest::controls, Dest::diagnosis,
                                      Dest::charges,   Dest::drives,      Dest::graphs,   Dest::data,
                                      Dest::alerts,    Dest::automations, Dest::settings};

TEST_F(SidebarTest, ListsEveryPageOnceInItsSectionInBothLooks) {
    std::vector<Dest> flattened;
    for (const auto& section : sidebarSections())
        flattened.insert(flattened.end(), section.pages.begin(), section.pages.end());
    EXPECT_TRUE(std::equal(flattened.begin(), flattened.end(), kPageOrder.begin(), kPageOrder.end()));

    for (Appearance appearance :
         {Appearance::Light, Appearance::Dark, Appearance::Auto, Appearance::Art, Appearance::Space}) {
        ScopedAppearance scoped(appearance);
        auto sidebar = make();
        const bool navRows = appearance == Appearance::Art || appearance == Appearance::Space;
        EXPECT_EQ(sidebar->usesNavRows(), navRows);
        EXPECT_EQ(sidebar->sectionTitles(), (QStringList{"History", "Watch"}));
        qv::test::settle(20);
        const auto order = rowOrder(*sidebar);
        EXPECT_TRUE(std::equal(order.begin(), order.end(), kPageOrder.begin(), kPageOrder.end()))
            << design::appearanceName(appearance);
        for (Dest page : kAllDests) EXPECT_EQ(sidebar->row(page)->text(), destTitle(page));
    }
}

TEST_F(SidebarTest, SelectionFollowsTheRouterAcrossLooks) {
    ScopedAppearance light(Appearance::Light);
    auto sidebar = make();
    EXPECT_TRUE(sidebar->row(Dest::dashboard)->isChecked());

    // The standard list binds its selection straight to the page.
    sidebar->row(Dest::data)->click();
    EXPECT_EQ(router_.dest(), Dest::data);
    EXPECT_EQ(router_.moreDest(), MoreDest::settings);
    EXPECT_TRUE(sidebar->row(Dest::data)->isChecked());
    EXPECT_FALSE(sidebar->row(Dest::dashboard)->isChecked());

    router_.go(Dest::charges);
    EXPECT_TRUE(sidebar->row(Dest::charges)->isChecked());
    EXPECT_FALSE(sidebar->row(Dest::data)->isChecked());

    ScopedAppearance space(Appearance::Space);
    ASSERT_TRUE(sidebar->usesNavRows());
    auto* charges = static_cast<design::NavRow*>(sidebar->row(Dest::charges));
    EXPECT_TRUE(charges->selected());
    static_cast<design::NavRow*>(sidebar->row(Dest::graphs))->click();
    EXPECT_EQ(router_.dest(), Dest::graphs);
    EXPECT_EQ(router_.moreDest(), MoreDest::graphs);  // the rows go through `go`
    EXPECT_FALSE(charges->selected());
}

// The look not in use is not built until the appearance shows it; then it
// takes the selection and badge the window has.
TEST_F(SidebarTest, ALookIsBuiltWhenFirstShown) {
    ScopedAppearance light(Appearance::Light);
    auto sidebar = make();
    EXPECT_TRUE(sidebar->findChildren<design::NavRow*>().isEmpty());
    router_.go(Dest::charges);
    model_.setAlertBadge(3);

    ScopedAppearance space(Appearance::Space);
    ASSERT_TRUE(sidebar->usesNavRows());
    EXPECT_EQ(sidebar->findChildren<design::NavRow*>().size(), qsizetype(kAllDests.size()));
    EXPECT_TRUE(static_cast<design::NavRow*>(sidebar->row(Dest::charges))->selected());
    EXPECT_FALSE(static_cast<design::NavRow*>(sidebar->row(Dest::dashboard))->selected());
    EXPECT_EQ(static_cast<design::NavRow*>(sidebar->row(Dest::alerts))->badge(), 3);
}

TEST_F(SidebarTest, TheCurrentRowDoesNothingInTheNavRowLook) {
    ScopedAppearance art(Appearance::Art);
    auto sidebar = make();
    router_.setDest(Dest::data);  // moreDest stays "settings"
    int changes = 0;
    QObject::connect(&router_, &Router::moreDestChanged, [&] { ++changes; });
    sidebar->row(Dest::data)->click();
    EXPECT_EQ(router_.moreDest(), MoreDest::settings);  // `go` was not called
    EXPECT_EQ(changes, 0);
}

TEST_F(SidebarTest, OnlyTheAlertsRowCarriesTheBadge) {
    ScopedAppearance space(Appearance::Space);
    auto sidebar = make();
    model_.setAlertBadge(7);
    for (Dest page : kAllDests)
        EXPECT_EQ(static_cast<design::NavRow*>(sidebar->row(page))->badge(), page == Dest::alerts ? 7 : 0);
    model_.setAlertBadge(0);
    EXPECT_EQ(static_cast<design::NavRow*>(sidebar->row(Dest::alerts))->badge(), 0);
}

TEST_F(SidebarTest, FootOpensSearchOnceAndSwitchesTheAppearance) {
    auto sidebar = make();
    SidebarFoot* foot = sidebar->foot();
    int announced = 0;
    QObject::connect(&router_, &Router::showSearchChanged, [&] { ++announced; });
    foot->searchButton()->click();
    foot->searchButton()->click();
    EXPECT_TRUE(router_.showSearch());
    EXPECT_EQ(announced, 1);

    const QString before = design::AppearancePreference::instance().text();
    design::AppearancePreference::instance().set("light");
    auto* themes = foot->themeSwitch();
    EXPECT_EQ(themes->selection(), "light");
    qv::test::settle(20);
    const auto options = themes->optionRects(themes->width());
    ASSERT_EQ(options.size(), 5u);
    click(themes, options[1].center());  // "art"
    EXPECT_EQ(design::AppearancePreference::instance().text(), "art");
    EXPECT_EQ(qv::appearance::value(), "art");
    EXPECT_EQ(themes->selection(), "art");
    design::AppearancePreference::instance().set(before.toStdString());  // other tests expect the default
}

TEST_F(SidebarTest, AccountRowOnlyWithAnEmailAndSignOutAtOnce) {
    auto sidebar = make();
    SidebarFoot* foot = sidebar->foot();
    EXPECT_EQ(foot->accountRow(), nullptr);
    model_.setUser(withEmail(std::nullopt));
    EXPECT_EQ(foot->accountRow(), nullptr);
    model_.setUser(withEmail("a.very.long.address.for.one.line@quorvel.example"));
    ASSERT_NE(foot->accountRow(), nullptr);
    ASSERT_NE(foot->signOutButton(), nullptr);
    EXPECT_EQ(foot->signOutButton()->toolTip(), "Sign out");

    foot->signOutButton()->click();
    EXPECT_FALSE(model_.user());
    EXPECT_FALSE(model_.authed());
    EXPECT_EQ(foot->accountRow(), nullptr);
    qv::test::settle(20);  // the old row goes on the next turn of the loop
}

}  // namespace
}  // namespace qv::app::shell
