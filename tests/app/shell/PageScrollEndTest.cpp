// Scrolled to its end, no page shows more empty room below its last row
// than its own bottom margin and the room it keeps for the assistant's pill:
// a card whose least height outgrows what it shows would leave screens of
// nothing to scroll through. Nor is any page wider than its view, where it
// would be cut at the right edge.

#include <gtest/gtest.h>

#include <QLayout>
#include <QScrollBar>
#include <sstream>

#include "app/design/Appearance.h"
#include "app/design/PageFrame.h"
#include "app/design/QuietScrollArea.h"
#include "app/model/ModelFixture.h"
#include "app/page/PageIds.h"
#include "app/page/RefreshCommand.h"
#include "app/shell/MainWindow.h"
#include "app/shell/PageStack.h"
#include "app/shell/RootView.h"
#include "app/shell/Router.h"
#include "app/support/EventLoop.h"

namespace qv::app::shell {
namespace scroll_end {

bool stillLoading(const QWidget* page) {
    for (const auto* slot : page->findChildren<design::PageStateSlot*>())
        if (slot->isVisible() && slot->state() == design::PageStateSlot::State::loading) return true;
    return false;
}

// The page's own scroll area: the tallest one on screen.
design::QuietScrollArea* pageScroll(const QWidget* page) {
    design::QuietScrollArea* tallest = nullptr;
    for (auto* area : page->findChildren<design::QuietScrollArea*>())
        if (area->isVisible() && (!tallest || area->height() > tallest->height())) tallest = area;
    return tallest;
}

// The lowest edge of what the content shows: its visible widgets without
// visible children of their own.
int lastRowBottom(const QWidget* content) {
    int bottom = 0;
    for (const QWidget* widget : content->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->width() <= 0 || widget->height() <= 0) continue;
        bool leaf = true;
        for (const QObject* child : widget->children())
            if (auto* inner = qobject_cast<const QWidget*>(child); inner && inner->isVisible()) leaf = false;
        if (leaf) bottom = std::max(bottom, widget->mapTo(content, QPoint(0, widget->height())).y());
    }
    return bottom;
}

int marginBelow(const design::QuietScrollArea* area) {
    const QWidget* content = area->widget();
    return content->contentsMargins().bottom() +
           (content->layout() ? content->layout()->contentsMargins().bottom() : 0);
}

const char* const kPages[] = {
    pageid::dashboard,    pageid::controls,      pageid::diagnosis,     pageid::charges,       pageid::drives,
    pageid::graphs,       pageid::data,          pageid::alerts,        pageid::automations,   pageid::settings,
    pageid::watchPairing, pageid::drivingLayout, pageid::teslaAccounts, pageid::dashboardCars, pageid::access,
    pageid::storage,      pageid::usage,         pageid::accessLog,     pageid::telemetry,     pageid::tunnel,
    pageid::systemLog,    pageid::notifications,
};

struct WindowSize {
    int width;
    int height;
};

class PageScrollEndTest : public app::test::ModelFixture, public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        Store::shared().set("hasSeenIntro", true);
        signIn();
        refreshAndWait();
        root_ = std::make_unique<RootView>(*model_, router_);
        root_->resize(GetParam().width, GetParam().height);
        root_->show();
    }
    void TearDown() override {
        root_.reset();
        ModelFixture::TearDown();
    }

    void show(const char* id) {
        while (router_.canGoBack()) router_.goBack();
        ASSERT_TRUE(router_.open(QString::fromLatin1(id), std::nullopt).ok()) << id;
        if (!root_->refreshVisiblePage()) return;
        const PageStack* stack = root_->mainWindow()->pageStack();
        ASSERT_TRUE(qv::test::waitUntil([&] { return !stack->currentRefresh()->isRunning(); }, 5000)) << id;
    }

    // The empty room below the last row, scrolled to the end, beyond the
    // page's own margin and the pill's room, once the page stands still;
    // a negative number while it loads or moves.
    int excessAtTheEnd() {
        QWidget* page = root_->visiblePage();
        if (!page || stillLoading(page)) return -1;
        design::QuietScrollArea* area = pageScroll(page);
        if (!area) return 0;
        QScrollBar* bar = area->verticalScrollBar();
        bar->setValue(bar->maximum());
        const int end = bar->maximum();
        const bool still = end == lastEnd_;
        lastEnd_ = end;
        if (!still) return -1;
        if (end == 0) return 0;
        const int room = area->widget()->height() - lastRowBottom(area->widget());
        return std::max(0, room - marginBelow(area) - area->floatingRoom());
    }

    Router router_;
    std::unique_ptr<RootView> root_;
    int lastEnd_ = -1;
};

TEST_P(PageScrollEndTest, NoPageScrollsPastItsLastRow) {
    for (const char* id : kPages) {
        show(id);
        lastEnd_ = -1;
        int excess = -1;
        qv::test::waitUntil(
            [&] {
                excess = excessAtTheEnd();
                return excess == 0;
            },
            10000);
        EXPECT_EQ(excess, 0) << id << ": empty room past the last row at " << GetParam().width << "x"
                             << GetParam().height;
    }
}

// No page's content is wider than its view, also after the window was
// wider a moment ago: nothing scrolls sideways, so a wider one would be cut
// at the right edge.
TEST_P(PageScrollEndTest, NoPageIsWiderThanItsView) {
    const QSize size(GetParam().width, GetParam().height);
    for (design::Appearance appearance :
         {design::Appearance::Light, design::Appearance::Art, design::Appearance::Space}) {
        const design::ScopedAppearance scoped(appearance);
        for (const char* id : kPages) {
            show(id);
            QWidget* page = root_->visiblePage();
            ASSERT_TRUE(page) << id;
            qv::test::waitUntil([&] { return !stillLoading(page); }, 10000);
            for (const char* when : {"shown", "narrowed"}) {
                if (std::string(when) == "narrowed") {
                    root_->resize(1600, 1000);
                    qv::test::settle(20);
                    root_->resize(size);
                }
                qv::test::settle(20);
                design::QuietScrollArea* area = pageScroll(page);
                if (!area) continue;
                EXPECT_LE(area->widget()->width(), area->viewport()->width())
                    << id << " " << when << " in " << design::appearanceName(appearance) << " at " << size.width()
                    << "x" << size.height() << ": least width " << area->widget()->minimumSizeHint().width();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, PageScrollEndTest,
                         ::testing::Values(WindowSize{800, 600}, WindowSize{1000, 700}, WindowSize{1600, 1000}),
                         [](const auto& size) {
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace scroll_end
}  // namespace qv::app::shell
