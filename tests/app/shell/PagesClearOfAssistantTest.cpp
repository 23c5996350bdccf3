// The assistant's pill floats over every page: scrolled to its end, no page
// leaves a row of its content under the pill, where the member could neither
// see nor click it. Pages make room for the pill only while it shows.

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <cmath>
#include <sstream>

#include "app/assistant/AIAnalystHost.h"
#include "app/assistant/AIAskButton.h"
#include "app/design/PageFrame.h"
#include "app/design/QuietScrollArea.h"
#include "app/mapview/MapView.h"
#include "app/model/ModelFixture.h"
#include "app/model/ViewPreferences.h"
#include "app/page/PageIds.h"
#include "app/page/RefreshCommand.h"
#include "app/services/assistant/AIAnalyst.h"
#include "app/shell/MainWindow.h"
#include "app/shell/PageStack.h"
#include "app/shell/RootView.h"
#include "app/shell/Router.h"
#include "app/support/EventLoop.h"

namespace qv::app::shell {
namespace {

using pages::assistant::AIAnalystHost;
using pages::assistant::AIAskButton;

QRect inWindow(const QWidget* widget, const QRect& rect) {
    return {widget->mapTo(widget->window(), rect.topLeft()), rect.size()};
}

// The pill as drawn, in the window.
QRect pillRect(const AIAskButton* pill) { return inWindow(pill, pill->capsule().toRect()); }

std::vector<QScrollArea*> scrollAreasOf(const QWidget* page) {
    std::vector<QScrollArea*> areas;
    for (auto* area : page->findChildren<QScrollArea*>())
        if (area->isVisible() && area->widget()) areas.push_back(area);
    return areas;
}

// What the page shows of its content: the visible widgets without visible
// children of their own, in its scroll areas.
std::vector<const QWidget*> contentLeaves(const QWidget* page) {
    std::vector<const QWidget*> leaves;
    for (const QScrollArea* area : scrollAreasOf(page)) {
        for (const QWidget* widget : area->widget()->findChildren<QWidget*>()) {
            if (!widget->isVisible() || widget->width() <= 0 || widget->height() <= 0) continue;
            // A layer that lets the pointer through (a flash over a card) is no row.
            if (widget->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
            bool leaf = true;
            for (const QObject* child : widget->children())
                if (auto* inner = qobject_cast<const QWidget*>(child); inner && inner->isVisible()) leaf = false;
            if (leaf) leaves.push_back(widget);
        }
    }
    return leaves;
}

bool stillLoading(const QWidget* page) {
    for (const auto* slot : page->findChildren<design::PageStateSlot*>())
        if (slot->isVisible() && slot->state() == design::PageStateSlot::State::loading) return true;
    return false;
}

std::string describe(const QWidget* widget, const QRect& rect) {
    std::ostringstream out;
    out << widget->metaObject()->className();
    if (!widget->objectName().isEmpty()) out << " " << widget->objectName().toStdString();
    if (!widget->accessibleName().isEmpty()) out << " \"" << widget->accessibleName().toStdString() << "\"";
    out << " at " << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
    return out.str();
}

class PagesClearOfAssistantTest : public app::test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        Store::shared().set("hasSeenIntro", true);
        signIn();
        refreshAndWait();
        root_ = std::make_unique<RootView>(*model_, router_);
        root_->resize(800, 600);
        root_->show();
        host_ = root_->findChild<AIAnalystHost*>();
        ASSERT_TRUE(host_);
        ASSERT_TRUE(qv::test::waitUntil([&] { return host_->button()->isVisible(); }, 5000));
    }
    void TearDown() override {
        root_.reset();
        ModelFixture::TearDown();
    }

    // Shows the page with its data: a page that loads is refreshed, and waited for.
    void show(const char* id) {
        while (router_.canGoBack()) router_.goBack();
        ASSERT_TRUE(router_.open(QString::fromLatin1(id), std::nullopt).ok()) << id;
        if (!root_->refreshVisiblePage()) return;
        const PageStack* stack = root_->mainWindow()->pageStack();
        ASSERT_TRUE(qv::test::waitUntil([&] { return !stack->currentRefresh()->isRunning(); }, 5000)) << id;
    }

    // Scrolls every scroll area of the page to its end (or its start) and
    // names the content under the pill, once the page has loaded and stands
    // still; "loading" while it has not.
    std::string coveredAt(bool end) {
        QWidget* page = root_->visiblePage();
        if (!page || stillLoading(page)) return "loading";
        std::vector<int> ends;
        for (QScrollArea* area : scrollAreasOf(page)) {
            QScrollBar* bar = area->verticalScrollBar();
            bar->setValue(end ? bar->maximum() : bar->minimum());
            ends.push_back(bar->maximum());
        }
        const bool still = ends == lastEnds_;
        lastEnds_ = ends;
        if (!still) return "moving";
        const QRect pill = pillRect(host_->button());
        const std::vector<const QWidget*> leaves = contentLeaves(page);
        if (leaves.empty()) return "no content";
        std::string covered;
        for (const QWidget* leaf : leaves) {
            const QRect rect = inWindow(leaf, leaf->rect());
            if (rect.intersects(pill)) covered += (covered.empty() ? "" : "; ") + describe(leaf, rect);
        }
        return covered;
    }

    Router router_;
    std::unique_ptr<RootView> root_;
    AIAnalystHost* host_ = nullptr;
    std::vector<int> lastEnds_;
};

const char* const kPages[] = {
    pageid::settings,  pageid::watchPairing, pageid::drivingLayout, pageid::teslaAccounts, pageid::dashboardCars,
    pageid::access,    pageid::storage,      pageid::usage,         pageid::accessLog,     pageid::telemetry,
    pageid::tunnel,    pageid::systemLog,    pageid::notifications, pageid::dashboard,     pageid::controls,
    pageid::diagnosis, pageid::charges,      pageid::drives,        pageid::graphs,        pageid::data,
    pageid::alerts,    pageid::automations,
};

TEST_F(PagesClearOfAssistantTest, NoPageEndsUnderThePill) {
    for (const char* id : kPages) {
        show(id);
        lastEnds_.clear();
        std::string covered;
        qv::test::waitUntil(
            [&] {
                covered = coveredAt(true);
                return covered.empty();
            },
            4000);
        EXPECT_EQ(covered, "") << id << ": under the pill at 800x600";
    }
}

// Dragged to the upper half, the pill stands over the pages' titles and
// first rows: scrolled to the top, none of them is under it.
TEST_F(PagesClearOfAssistantTest, NoPageStartsUnderThePillInTheUpperHalf) {
    ASSERT_TRUE(ViewPreferences::setAssistantButtonPlace(0.5, 0.1).ok());
    ASSERT_TRUE(qv::test::waitUntil([&] { return pillRect(host_->button()).bottom() < root_->height() / 2; }, 3000));
    for (const char* id : kPages) {
        show(id);
        lastEnds_.clear();
        std::string covered;
        qv::test::waitUntil(
            [&] {
                covered = coveredAt(false);
                return covered.empty();
            },
            4000);
        EXPECT_EQ(covered, "") << id << ": under the pill in the upper half at 800x600";
    }
}

// The map fills its page down to the pill's corner: the tiles' attribution,
// which must stay readable, is drawn where the pill is not.
TEST_F(PagesClearOfAssistantTest, TheMapsAttributionIsClearOfThePill) {
    for (const QSize size : {QSize(800, 600), QSize(1000, 700), QSize(1600, 1000)}) {
        root_->resize(size);
        show(pageid::map);
        const design::MapView* map = nullptr;
        ASSERT_TRUE(qv::test::waitUntil(
            [&] {
                map = nullptr;
                for (const auto* view : root_->visiblePage()->findChildren<design::MapView*>())
                    if (view->isVisible() && (!map || view->height() > map->height())) map = view;
                return map && !map->attributionRect().isEmpty() &&
                       pillRect(host_->button()).bottom() > size.height() / 2;
            },
            5000));
        const QRect chip = inWindow(map, map->attributionRect().toAlignedRect());
        EXPECT_FALSE(chip.intersects(pillRect(host_->button())))
            << size.width() << "x" << size.height() << ": " << describe(map, chip);
    }
}

// The page's own scroll area: the tallest one on screen.
const design::QuietScrollArea* pageScroll(const QWidget* page) {
    const design::QuietScrollArea* tallest = nullptr;
    for (const auto* area : page->findChildren<design::QuietScrollArea*>())
        if (area->isVisible() && (!tallest || area->height() > tallest->height())) tallest = area;
    return tallest;
}

TEST_F(PagesClearOfAssistantTest, PagesMakeRoomOnlyWhileThePillStandsOverTheirEnd) {
    show(pageid::settings);
    const design::QuietScrollArea* scroll = pageScroll(root_->visiblePage());
    ASSERT_TRUE(scroll);
    ASSERT_TRUE(qv::test::waitUntil([&] { return scroll->floatingRoom() > 0; }, 3000));

    // The panel open: the pill is hidden, and the page ends as it would without it.
    AIAnalyst& analyst = AIAnalyst::of(*model_);
    analyst.setOpen(true);
    EXPECT_TRUE(qv::test::waitUntil([&] { return host_->button()->isHidden() && scroll->floatingRoom() == 0; }, 3000));
    analyst.setOpen(false);
    EXPECT_TRUE(qv::test::waitUntil([&] { return scroll->floatingRoom() > 0; }, 3000));

    // Dropped in the upper half of the page: the end of the page is not under it.
    ASSERT_TRUE(ViewPreferences::setAssistantButtonPlace(0.5, 0.2).ok());
    EXPECT_TRUE(qv::test::waitUntil([&] { return scroll->floatingRoom() == 0; }, 3000));
}

// Whether some position of the page's scroll shows `leaf` whole in the
// viewport and clear of the pill (both in the viewport's coordinates): the
// member can read or press it by scrolling.
bool seenWholeAndClear(const QScrollArea* area, const QWidget* leaf, const QRect& pill) {
    const int viewHeight = area->viewport()->height();
    const QRect at(leaf->mapTo(area->widget(), QPoint(0, 0)), leaf->size());
    const int left = at.x() - area->horizontalScrollBar()->value();
    const bool besidePill = left > pill.right() || left + at.width() <= pill.left();
    const int lowest = std::max(0, at.y() + at.height() - viewHeight);
    const int highest = std::min(area->verticalScrollBar()->maximum(), at.y());
    for (int scroll = lowest; scroll <= highest; ++scroll) {
        const int top = at.y() - scroll;
        const int bottom = top + at.height();  // one past its last row
        if (besidePill || bottom <= pill.top() || top > pill.bottom()) return true;
    }
    return false;
}

// Whether `widget` lies inside another scroll area within `area` (a list of
// its own): that list's scrolling decides what it shows.
bool insideInnerScroll(const QWidget* widget, const QScrollArea* area) {
    for (const QWidget* up = widget->parentWidget(); up && up != area; up = up->parentWidget())
        if (qobject_cast<const QScrollArea*>(up)) return true;
    return false;
}

// At the window's usual size, with the pill where it rests when the member
// never moved it: every control and value of every page can be scrolled into
// view whole, clear of the pill.
TEST_F(PagesClearOfAssistantTest, EveryControlAndValueCanBeSeenClearOfThePillAtRest) {
    root_->resize(1000, 700);
    const AIAskButton* pill = host_->button();
    // At rest: its trailing edge 22 from the page's and its bottom 28 above the page's foot.
    ASSERT_TRUE(qv::test::waitUntil(
        [&] {
            const QWidget* layer = pill->parentWidget();
            const QRect drawn(pill->mapTo(layer, pill->capsule().toRect().topLeft()), pill->capsule().toRect().size());
            return std::abs(layer->width() - (drawn.right() + 1) - 22) <= 1 &&
                   std::abs(layer->height() - (drawn.bottom() + 1) - 28) <= 1;
        },
        3000))
        << "the pill does not rest in the bottom trailing corner";
    for (const char* id : kPages) {
        show(id);
        QWidget* page = root_->visiblePage();
        ASSERT_TRUE(page) << id;
        qv::test::waitUntil([&] { return !stillLoading(page); }, 4000);
        const design::QuietScrollArea* scroll = pageScroll(page);
        if (!scroll || !scroll->widget()) continue;
        // The page has taken its room at the foot once its end stops moving.
        int lastEnd = -1;
        qv::test::waitUntil(
            [&] {
                const int end = scroll->verticalScrollBar()->maximum();
                const bool still = end == lastEnd;
                lastEnd = end;
                return still;
            },
            4000);
        const QRect pillInView(
            scroll->viewport()->mapFrom(root_.get(), inWindow(pill, pill->capsule().toRect()).topLeft()),
            pill->capsule().toRect().size());
        std::string hidden;
        for (const QWidget* widget : scroll->widget()->findChildren<QWidget*>()) {
            if (!widget->isVisible() || widget->width() <= 0 || widget->height() <= 0) continue;
            if (widget->testAttribute(Qt::WA_TransparentForMouseEvents) || insideInnerScroll(widget, scroll)) continue;
            bool leaf = true;
            for (const QObject* child : widget->children())
                if (auto* inner = qobject_cast<const QWidget*>(child); inner && inner->isVisible()) leaf = false;
            if (!leaf || widget->height() > scroll->viewport()->height()) continue;
            if (!seenWholeAndClear(scroll, widget, pillInView))
                hidden += (hidden.empty() ? "" : "; ") + describe(widget, inWindow(widget, widget->rect()));
        }
        EXPECT_EQ(hidden, "") << id << ": never clear of the pill at 1000x700";
    }
}

}  // namespace
}  // namespace qv::app::shell
