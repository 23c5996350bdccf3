// The quiet scroll area keeps its content at the height its width asks for:
// a layout pass that changes nothing must neither resize nor repaint it.
// Under a control floating over its lower part, the content ends with room
// for the control on top of the page's own margins, and only while it floats.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/design/Environment.h"
#include "app/design/FloatingRoom.h"
#include "app/design/QuietScrollArea.h"

namespace quiet_scroll_area_test {

// Counts the content's resizes and paints.
class Watch : public QObject {
public:
    int resizes = 0;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) ++resizes;
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A row whose height follows its width, told only through the virtuals (as
// the design's own wrapped texts and grids do), not through its size policy.
class FlowRow : public QLabel {
public:
    using QLabel::QLabel;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return QLabel::heightForWidth(width); }
    QSize sizeHint() const override { return {40, 20}; }
    QSize minimumSizeHint() const override { return {40, 20}; }
};

// A row whose least height is above the height its width asks (a row that
// keeps room for a control): the least height wins.
class RoomyRow : public FlowRow {
public:
    using FlowRow::FlowRow;
    QSize minimumSizeHint() const override { return {40, 160}; }
};

// Rows of wrapped text: taller at the view's width than their least size says.
QWidget* wrappedRows(std::vector<QLabel*>& labels) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    for (int i = 0; i < 12; ++i) {
        auto* label = new FlowRow(QString("Row %1: ").arg(i) + QString("words that wrap ").repeated(12));
        label->setWordWrap(true);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        column->addWidget(label);
        labels.push_back(label);
    }
    column->addStretch(1);
    return content;
}

void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

}  // namespace quiet_scroll_area_test

namespace qv::design::test {
namespace {
using namespace quiet_scroll_area_test;

TEST(QuietScrollArea, ALayoutPassThatChangesNothingLeavesTheContentAlone) {
    std::vector<QLabel*> labels;
    QWidget* content = wrappedRows(labels);
    QuietScrollArea area(content);
    area.resize(300, 200);
    area.show();
    settle();
    const QSize fitted = content->size();
    ASSERT_GT(fitted.height(), area.viewport()->height());
    ASSERT_EQ(fitted.height(), content->heightForWidth(fitted.width()));

    Watch watch;
    content->installEventFilter(&watch);
    // A row told the text it already shows, or its layout asked again.
    const struct {
        const char* what;
        std::function<void()> poke;
    } pokes[] = {
        {"same text", [&] { labels[3]->setText(labels[3]->text() + " "); }},
        {"layout asked again", [&] { content->layout()->invalidate(); }},
        {"geometry updated", [&] { labels[5]->updateGeometry(); }},
    };
    for (const auto& p : pokes) {
        watch.resizes = 0;
        watch.paints = 0;
        p.poke();
        settle();
        EXPECT_EQ(content->size(), content->size().expandedTo(fitted)) << p.what;
        EXPECT_EQ(watch.resizes, 0) << p.what;
        EXPECT_EQ(watch.paints, 0) << p.what;
    }

    // A real change of height still fits the content anew.
    labels[0]->setText(labels[0]->text().repeated(4));
    settle();
    EXPECT_GT(content->height(), fitted.height());
    EXPECT_EQ(content->height(), content->heightForWidth(content->width()));
}

// A list growing by batches of rows: each batch fits the content anew with
// one resize, straight to its new height (never to another height first and
// back, which lays every row out twice), whether the rows' least heights or
// their heights for the width are the taller.
TEST(QuietScrollArea, RowsAddedGrowTheContentWithOneResize) {
    struct Case {
        const char* name;
        std::function<QLabel*(const QString&)> make;
    };
    const Case cases[] = {
        {"heights for the width", [](const QString& text) { return new FlowRow(text); }},
        {"least heights", [](const QString& text) { return new RoomyRow(text); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QLabel*> labels;
        QWidget* content = wrappedRows(labels);
        auto* column = static_cast<QVBoxLayout*>(content->layout());
        QuietScrollArea area(content);
        area.resize(300, 200);
        area.show();
        settle();
        Watch watch;
        content->installEventFilter(&watch);
        for (int batch = 0; batch < 3; ++batch) {
            SCOPED_TRACE(batch);
            const int before = content->height();
            watch.resizes = 0;
            for (int i = 0; i < 4; ++i) {
                QLabel* label = c.make(QString("Added %1: ").arg(i) + QString("words that wrap ").repeated(12));
                label->setWordWrap(true);
                label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                column->insertWidget(column->count() - 1, label);
            }
            settle();
            EXPECT_GT(content->height(), before);
            EXPECT_EQ(content->height(),
                      std::max(content->heightForWidth(content->width()), content->minimumSizeHint().height()));
            EXPECT_EQ(watch.resizes, 1);
        }
    }
}

TEST(FloatingRoom, RoomFromTheControlsTopEdgeDownLessWhatTheContentLeaves) {
    const QRect view(0, 0, 400, 300);
    const struct {
        const char* what;
        QRect control;
        int alreadyLeft;
        int room;
    } cases[] = {
        // 72 from the pill's top edge to the view's bottom, and the gap above it.
        {"resting at the bottom corner", {280, 228, 104, 44}, 14, 72 + kFloatingControlGap - 14},
        {"content that leaves enough already", {280, 228, 104, 44}, 100, 0},
        {"no control", {}, 14, 0},
        {"beside the view", {420, 228, 104, 44}, 14, 0},
        {"below the view", {280, 310, 104, 44}, 14, 0},
        // The end of the content never lies under a control in the upper half.
        {"dragged to the top", {280, 20, 104, 44}, 14, 0},
        {"across the view's bottom edge", {280, 280, 104, 44}, 14, 20 + kFloatingControlGap - 14},
    };
    for (const auto& c : cases) EXPECT_EQ(floatingControlRoom(view, c.control, c.alreadyLeft), c.room) << c.what;
}

TEST(FloatingRoom, RoomAboveFromTheViewsTopDownToTheControlsBottomEdge) {
    const QRect view(0, 0, 400, 300);
    const struct {
        const char* what;
        QRect control;
        int alreadyLeft;
        int room;
    } cases[] = {
        // 64 from the view's top to the pill's bottom edge, and the gap below it.
        {"dragged to the top", {280, 20, 104, 44}, 14, 64 + kFloatingControlGap - 14},
        {"content that leaves enough already", {280, 20, 104, 44}, 100, 0},
        {"no control", {}, 14, 0},
        {"beside the view", {420, 20, 104, 44}, 14, 0},
        {"above the view", {280, -60, 104, 44}, 14, 0},
        // The lower half is the foot's: the room goes below the content there.
        {"resting at the bottom corner", {280, 228, 104, 44}, 14, 0},
        {"across the view's top edge", {280, -20, 104, 44}, 14, 24 + kFloatingControlGap - 14},
    };
    for (const auto& c : cases) EXPECT_EQ(floatingControlRoomAbove(view, c.control, c.alreadyLeft), c.room) << c.what;
}

// A page region with a scroll area of rows filling it, as the window's pages are.
struct FloatedPage {
    QWidget region;
    QWidget* content = new QWidget;
    QVBoxLayout* column = new QVBoxLayout(content);
    QuietScrollArea* area = new QuietScrollArea(content);
    QLabel* last = nullptr;

    FloatedPage() {
        column->setContentsMargins(14, 14, 14, 14);
        for (int i = 0; i < 30; ++i) column->addWidget(last = new QLabel(QString("Row %1").arg(i)));
        column->addStretch(1);
        auto* fill = new QVBoxLayout(&region);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(area);
        region.resize(400, 300);
        region.show();
        settle();
    }
    // The last row's bottom edge in the region, scrolled to the end.
    int lastRowBottomAtTheEnd() {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        return last->mapTo(&region, QPoint(0, last->height())).y();
    }
};

TEST(QuietScrollArea, EndsWithRoomForAControlFloatingOverItsLowerPart) {
    FloatedPage page;
    const QRect pill(280, 228, 104, 44);
    ASSERT_GT(page.lastRowBottomAtTheEnd(), pill.top());  // the last row ends under it

    setFloatingControl(&page.region, pill);
    settle();
    EXPECT_EQ(page.area->floatingRoom(), 72 + kFloatingControlGap - 14);
    EXPECT_LE(page.lastRowBottomAtTheEnd(), pill.top() - kFloatingControlGap);

    // The page sets its content's margins afresh: the room goes on top of them.
    page.content->setContentsMargins(0, 0, 0, 20);
    settle();
    EXPECT_EQ(page.content->contentsMargins().bottom(), 20 + page.area->floatingRoom());
    EXPECT_LE(page.lastRowBottomAtTheEnd(), pill.top() - kFloatingControlGap);

    // Moved up, then gone: no room, the page's own margins as it set them.
    setFloatingControl(&page.region, pill.translated(0, -200));
    settle();
    EXPECT_EQ(page.area->floatingRoom(), 0);
    setFloatingControl(&page.region, pill);
    settle();
    setFloatingControl(&page.region, {});
    settle();
    EXPECT_EQ(page.area->floatingRoom(), 0);
    EXPECT_EQ(page.content->contentsMargins(), QMargins(0, 0, 0, 20));
}

TEST(QuietScrollArea, StartsWithRoomForAControlFloatingOverItsUpperPart) {
    FloatedPage page;
    QLabel* first = page.content->findChild<QLabel*>();
    const auto firstRowTopAtTheStart = [&] {
        page.area->verticalScrollBar()->setValue(0);
        return first->mapTo(&page.region, QPoint(0, 0)).y();
    };
    const QRect pill(280, 20, 104, 44);
    ASSERT_LT(firstRowTopAtTheStart(), pill.bottom());  // the first row starts under it

    setFloatingControl(&page.region, pill);
    settle();
    EXPECT_EQ(page.area->floatingRoomAbove(), 64 + kFloatingControlGap - 14);
    EXPECT_EQ(page.area->floatingRoom(), 0);
    EXPECT_GE(firstRowTopAtTheStart(), pill.bottom() + kFloatingControlGap);

    // Back at the foot: the room moves to the end, the start is the page's own.
    setFloatingControl(&page.region, pill.translated(0, 208));
    settle();
    EXPECT_EQ(page.area->floatingRoomAbove(), 0);
    EXPECT_GT(page.area->floatingRoom(), 0);
    setFloatingControl(&page.region, {});
    settle();
    EXPECT_EQ(page.content->contentsMargins(), QMargins());
}

TEST(QuietScrollArea, LeavesTheRoomToTheScrollAreaAroundIt) {
    FloatedPage page;
    auto* innerRows = new QWidget;
    (new QVBoxLayout(innerRows))->addWidget(new QLabel("Inner row"));
    auto* inner = new QuietScrollArea(innerRows);
    inner->setFixedHeight(80);
    page.column->insertWidget(page.column->count() - 1, inner);
    // A window of its own (a pop-up) over the region is not under the control.
    QWidget popUp(&page.region, Qt::Popup);
    auto* popUpArea = new QuietScrollArea(new QLabel("Choice"), &popUp);
    popUp.resize(400, 300);
    popUpArea->resize(400, 300);
    popUp.show();
    settle();

    setFloatingControl(&page.region, QRect(280, 228, 104, 44));
    settle();
    EXPECT_GT(page.area->floatingRoom(), 0);
    EXPECT_EQ(inner->floatingRoom(), 0);
    setFloatingControl(&page.region, QRect(280, 20, 104, 44));
    settle();
    EXPECT_GT(page.area->floatingRoomAbove(), 0);
    EXPECT_EQ(inner->floatingRoomAbove(), 0);
    EXPECT_TRUE(floatingControl(popUpArea).isNull());
    EXPECT_EQ(popUpArea->floatingRoom(), 0);
}

}  // namespace
}  // namespace qv::design::test
