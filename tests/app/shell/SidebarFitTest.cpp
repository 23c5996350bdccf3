// The sidebar at every height: a short window scrolls the page list in the
// design's look without squeezing or cutting rows, a badge that comes or
// goes moves no row, and the foot shows the member's address as plain text.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextDocument>

#include "app/design/Appearance.h"
#include "app/design/NavRow.h"
#include "app/design/QuietScrollArea.h"
#include "app/model/AppModel.h"
#include "app/shell/Sidebar.h"
#include "app/support/EventLoop.h"
#include "core/model/User.h"
#include "support/TestHome.h"

namespace qv::app::shell {
namespace {
using design::Appearance;
using design::ScopedAppearance;

const Appearance kAppearances[] = {Appearance::Light, Appearance::Dark, Appearance::Auto, Appearance::Art,
                                   Appearance::Space};

class SidebarFitTest : public ::testing::Test {
protected:
    std::unique_ptr<Sidebar> make(int height) {
        auto sidebar = std::make_unique<Sidebar>(model_, router_);
        sidebar->resize(220, height);
        sidebar->show();
        qv::test::settle(20);
        return sidebar;
    }
    // The list of the showing look.
    design::QuietScrollArea* list(const Sidebar& sidebar) const {
        for (auto* area : sidebar.findChildren<design::QuietScrollArea*>())
            if (area->isVisible()) return area;
        return nullptr;
    }

    qv::test::TestHome home_;
    AppModel model_;
    Router router_;
};

// A window too short even for the tight list scrolls it; the rows keep the
// tight list's height, never squeezed further.
TEST_F(SidebarFitTest, AVeryShortWindowScrollsTheRowsAtTheirOwnHeight) {
    for (Appearance appearance : kAppearances) {
        SCOPED_TRACE(std::string(design::appearanceName(appearance)));
        ScopedAppearance scoped(appearance);
        auto small = make(575);
        auto shortOne = make(420);
        auto* area = list(*shortOne);
        ASSERT_TRUE(area);
        EXPECT_TRUE(area->overflows());
        // No stock bar takes the width; the design's indicator shows instead.
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
        EXPECT_FALSE(area->indicatorRect().isEmpty());
        for (Dest page : kAllDests) {
            EXPECT_EQ(shortOne->row(page)->height(), small->row(page)->height()) << destTitle(page).toStdString();
            EXPECT_GE(shortOne->row(page)->height(), 24);
        }
        // The last row can be scrolled fully into view.
        auto* settings = shortOne->row(Dest::settings);
        area->ensureWidgetVisible(settings, 0, 0);
        const int bottom = settings->mapTo(area->viewport(), QPoint(0, settings->height())).y();
        EXPECT_LE(bottom, area->viewport()->height());
    }
}

// An 800 × 600 window (575 points below the menu bar) shows every page,
// Automations and Settings included, without scrolling; a tall one keeps the
// roomy rows.
TEST_F(SidebarFitTest, ASmallWindowShowsEveryPageWithoutScrolling) {
    User user;
    user.email = "driver@quorvel.test";  // the foot's account row takes its room too
    model_.setUser(user);
    for (Appearance appearance : kAppearances) {
        SCOPED_TRACE(std::string(design::appearanceName(appearance)));
        ScopedAppearance scoped(appearance);
        auto small = make(575);
        auto tall = make(900);
        EXPECT_FALSE(list(*small)->overflows());
        EXPECT_FALSE(list(*tall)->overflows());
        EXPECT_TRUE(small->compact());
        EXPECT_FALSE(tall->compact());
        EXPECT_GE(tall->row(Dest::settings)->height(), 28);
        for (Dest page : {Dest::automations, Dest::settings}) {
            auto* row = small->row(page);
            const int bottom = row->mapTo(list(*small)->viewport(), QPoint(0, row->height())).y();
            EXPECT_LE(bottom, list(*small)->viewport()->height()) << destTitle(page).toStdString();
        }
    }
}

TEST_F(SidebarFitTest, TheAlertBadgeMovesNoRow) {
    for (Appearance appearance : {Appearance::Art, Appearance::Space}) {
        SCOPED_TRACE(std::string(design::appearanceName(appearance)));
        ScopedAppearance scoped(appearance);
        model_.setAlertBadge(0);
        auto sidebar = make(900);
        auto* alerts = sidebar->row(Dest::alerts);
        auto* below = sidebar->row(Dest::automations);
        const int height = alerts->height();
        const int belowY = below->mapTo(sidebar.get(), QPoint()).y();
        model_.setAlertBadge(12);
        qv::test::settle(20);
        EXPECT_EQ(static_cast<design::NavRow*>(alerts)->badge(), 12);
        EXPECT_EQ(alerts->height(), height);
        EXPECT_EQ(below->mapTo(sidebar.get(), QPoint()).y(), belowY);
    }
    model_.setAlertBadge(0);
}

TEST_F(SidebarFitTest, TheAccountTooltipIsTheAddressAsTyped) {
    const std::string address = "<b>bold</b>&amp;<i>@quorvel.test";
    User user;
    user.email = address;
    model_.setUser(user);
    auto sidebar = make(900);
    auto* account = sidebar->findChild<QWidget*>("qv.sidebarAccount");
    ASSERT_TRUE(account);
    // What a tooltip shows: markup when Qt reads it as such, else the text.
    const QString tip = account->toolTip();
    QString shown = tip;
    if (Qt::mightBeRichText(tip)) {
        QTextDocument document;
        document.setHtml(tip);
        shown = document.toPlainText();
    }
    EXPECT_EQ(shown.toStdString(), address);
}

}  // namespace
}  // namespace qv::app::shell
