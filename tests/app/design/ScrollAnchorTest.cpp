// A scrolled view keeps what it shows in place while rows above it change
// height, and keeps nothing at the very top, where a new row is meant to be
// seen.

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

// Twenty rows of 100 in a view of 300.
Page makePage() {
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
    page.window.reset(page.area);
    new ScrollAnchor(page.area);
    page.area->resize(400, 300);
    page.area->show();
    settle();
    return page;
}

int shownAt(const Page& page, int row) { return page.rows[row]->mapTo(page.area->viewport(), QPoint(0, 0)).y(); }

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

// At the top nothing is kept; once the member scrolls, the view keeps what
// it shows from there.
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

}  // namespace scroll_anchor_test
