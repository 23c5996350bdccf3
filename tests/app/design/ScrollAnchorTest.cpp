// A scrolled view keeps what it shows in place while rows above it change
// height or the view itself moves in its window, at the very top as well;
// only a notice that comes at the top is shown there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/design/QuietScrollArea.h"
#include "app/design/ScrollAnchor.h"

namespace scroll_anchor_test {

using qv::design::QuietScrollArea;
using qv::design::ScrollAnchor;

// Every layout pass and queued call the last change brought has run.
void settle() {
    for (int pass = 0; pass < 8; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct Page {
    QuietScrollArea* area = nullptr;
    std::vector<QWidget*> rows;
    std::unique_ptr<QWidget> window;
};

// Twenty rows of 100 in a view of 300, under a banner of 115 when one is asked for.
Page makePage(QWidget** banner = nullptr) {
    Page page;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (int i = 0; i < 20; ++i) {
        auto* row = new QWidget(content);
        row->setFixedHeight(100);
        column->addWidget(row);
        page.rows.push_back(row);
    }
    column->addStretch(1);
    page.area = new QuietScrollArea(content);
    page.area->anchor();
    if (banner) {
        page.window = std::make_unique<QWidget>();
        auto* window = new QVBoxLayout(page.window.get());
        window->setContentsMargins(0, 0, 0, 0);
        window->setSpacing(0);
        *banner = new QWidget(page.window.get());
        (*banner)->setFixedHeight(115);
        window->addWidget(*banner);
        window->addWidget(page.area);
        page.window->resize(400, 415);
    } else {
        page.window.reset(page.area);
        page.area->resize(400, 300);
    }
    page.window->show();
    settle();
    return page;
}

int shownAt(const Page& page, int row) { return page.rows[row]->mapTo(page.area->viewport(), QPoint(0, 0)).y(); }

QWidget* insertRow(Page& page, int at, int height) {
    auto* added = new QWidget;
    added->setFixedHeight(height);
    static_cast<QVBoxLayout*>(page.area->widget()->layout())->insertWidget(at, added);
    return added;
}

TEST(ScrollAnchorTest, RowsAboveTheViewChangeWithoutMovingIt) {
    const struct {
        const char* name;
        std::function<void(Page&)> change;  // to rows 1 and 2, above the view
    } cases[] = {
        {"a row goes", [](Page& page) { page.rows[1]->hide(); }},
        {"a row grows", [](Page& page) { page.rows[2]->setFixedHeight(370); }},
        {"a row comes",
         [](Page& page) {
             auto* added = new QWidget;
             added->setFixedHeight(270);
             static_cast<QVBoxLayout*>(page.area->widget()->layout())->insertWidget(1, added);
         }},
        {"one goes, one grows",
         [](Page& page) {
             page.rows[1]->hide();
             page.rows[2]->setFixedHeight(250);
         }},
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.name);
        Page page = makePage();
        page.area->verticalScrollBar()->setValue(800);  // row 7 at the top of the view
        settle();
        const int before = shownAt(page, 8);
        change.change(page);
        settle();
        EXPECT_EQ(shownAt(page, 8), before);
    }
}

// At the top a row that goes lets the next one come up; once the member
// scrolls, the view keeps what it shows from there.
TEST(ScrollAnchorTest, TheTopKeepsNothingAndAScrollTakesANewPlace) {
    Page page = makePage();
    page.rows[0]->hide();
    settle();
    EXPECT_EQ(shownAt(page, 1), 0) << "the row below came up into the view";

    page.area->verticalScrollBar()->setValue(330);
    settle();
    const int before = shownAt(page, 5);
    page.rows[0]->show();
    settle();
    EXPECT_EQ(shownAt(page, 5), before);
}

// A live strip that comes above the first row while the view is at the top
// leaves that row where it was; a notice (an error) that comes there shows.
TEST(ScrollAnchorTest, AtTheTopARowThatComesWaitsAboveButANoticeShows) {
    Page page = makePage();
    insertRow(page, 0, 270);
    settle();
    EXPECT_EQ(shownAt(page, 0), 0) << "the first row stays at the top of the view";

    Page noticed = makePage();
    auto* anchor = noticed.area->findChild<ScrollAnchor*>();
    ASSERT_NE(anchor, nullptr);
    QWidget* notice = insertRow(noticed, 0, 80);
    notice->hide();
    anchor->addNotice(notice);
    settle();
    notice->show();
    settle();
    EXPECT_EQ(notice->mapTo(noticed.area->viewport(), QPoint(0, 0)).y(), 0) << "the notice is in view";
    EXPECT_EQ(shownAt(noticed, 0), 90);
}

// A banner above the view goes (the page's area grows upwards) and comes
// back: what the view shows keeps its place in the window, as far as the
// scroll range allows, from the very top as well.
TEST(ScrollAnchorTest, TheViewMovingInItsWindowLeavesTheContentInPlace) {
    for (const int scrolled : {800, 60, 0}) {
        SCOPED_TRACE(scrolled);
        QWidget* banner = nullptr;
        Page page = makePage(&banner);
        page.area->verticalScrollBar()->setValue(scrolled);
        settle();
        const auto inWindow = [&] { return page.rows[8]->mapTo(page.window.get(), QPoint(0, 0)).y(); };
        const int before = inWindow();
        banner->hide();
        settle();
        const int gone = before - std::max(0, 115 - scrolled);
        EXPECT_EQ(inWindow(), gone);
        banner->show();
        settle();
        EXPECT_EQ(inWindow(), gone) << "the banner that came pushed the content down";
        banner->hide();
        settle();
        EXPECT_EQ(inWindow(), gone);
    }
}

// A banner that comes over a page at its top leaves the content where the
// member sees it: the page's first rows go up behind the banner instead.
TEST(ScrollAnchorTest, ABannerThatComesOverThePageAtItsTopLeavesTheContentInPlace) {
    QWidget* banner = nullptr;
    Page page = makePage(&banner);
    banner->hide();
    settle();
    ASSERT_EQ(page.area->verticalScrollBar()->value(), 0);
    const auto inWindow = [&] { return page.rows[3]->mapTo(page.window.get(), QPoint(0, 0)).y(); };
    const int before = inWindow();
    banner->show();
    settle();
    EXPECT_EQ(inWindow(), before);
    banner->hide();
    settle();
    EXPECT_EQ(inWindow(), before);
    EXPECT_EQ(page.area->verticalScrollBar()->value(), 0) << "the page's top is back at the top of its view";
}

}  // namespace scroll_anchor_test
