// The chart widget: empty states, gaps, the cursor written from the pointer,
// charts that share one cursor, and the kept plot image that a cursor move
// never repaints.

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "app/charts/ChartCursor.h"
#include "app/charts/ChartLayout.h"
#include "app/charts/ChartView.h"
#include "app/charts/CrosshairCatcher.h"
#include "app/charts/NumberingChart.h"
#include "app/design/Palette.h"

namespace qv::design::charts {
namespace {

SharedSeries data(std::vector<double> t, std::vector<double> v) {
    return std::make_shared<SeriesData>(SeriesData{std::move(t), std::move(v), {}, {}});
}

ChartSpec lineSpec(SharedSeries series) {
    ChartSpec spec;
    SeriesStyle style;
    style.color = accent();
    spec.series.push_back({QStringLiteral("s"), std::move(series), style});
    spec.emptyText = QStringLiteral("no trend yet");
    return spec;
}

QImage paint(ChartView& view) {
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);  // no window background
    return image;
}

void hover(ChartView& view, double x) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), view.mapToGlobal(QPointF(x, 10)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
}

void leave(ChartView& view) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&view, &event);
}

TEST(ChartView, TooFewPointsShowTheEmptyState) {
    struct Case {
        const char* name;
        SharedSeries series;
        bool empty;
    };
    const Case cases[] = {
        {"no series data", nullptr, true},
        {"no points", data({}, {}), true},
        {"one point", data({1}, {5}), true},
        {"one valued point among gaps", data({1, 2, 3}, {NAN, 5, INFINITY}), true},
        {"two points", data({1, 2}, {5, 6}), false},
        {"two points at one instant", data({1, 1}, {5, 6}), false},
    };
    for (const Case& c : cases) {
        ChartView view;
        view.resize(300, 80);
        view.setSpec(lineSpec(c.series));
        EXPECT_EQ(view.showsEmptyState(), c.empty) << c.name;
        const QImage image = paint(view);  // painting never fails, whatever the data
        EXPECT_FALSE(image.isNull()) << c.name;
        const ChartLayout& layout = view.layout();
        EXPECT_TRUE(std::isfinite(layout.x.toPixel(1)) && std::isfinite(layout.y.toPixel(5))) << c.name;
    }
}

TEST(ChartView, AGapInTheValuesLeavesThePlotBlankThere) {
    ChartView view;
    view.resize(400, 100);
    std::vector<double> t, v;
    for (int i = 0; i <= 40; ++i) {
        t.push_back(i);
        v.push_back(i >= 15 && i <= 25 ? NAN : 50);  // a flat line with a hole in the middle
    }
    ChartSpec spec = lineSpec(data(t, v));
    spec.yScale = YScale::Fixed;
    spec.yDomain = Domain{0, 100};
    view.setSpec(spec);
    const QImage image = paint(view);
    const ChartLayout& layout = view.layout();
    const int y = static_cast<int>(std::round(layout.y.toPixel(50)));
    const auto inked = [&](double at) {
        return qAlpha(image.pixel(static_cast<int>(std::round(layout.x.toPixel(at))), y)) > 0;
    };
    EXPECT_TRUE(inked(5));
    EXPECT_FALSE(inked(20));  // neither joined across nor drawn to an edge
    EXPECT_TRUE(inked(35));
}

TEST(ChartView, PointerWritesTheCursorFromThePlotsEdge) {
    ChartView view;
    view.resize(400, 100);
    ChartSpec spec = lineSpec(data({0, 100}, {1, 2}));
    spec.valueAxis.shown = true;  // moves the plot away from the widget's left edge
    view.setSpec(spec);
    const ChartLayout& layout = view.layout();
    ASSERT_GT(layout.plot.left(), 0);
    hover(view, layout.plot.left() + layout.plot.width() / 4);
    ASSERT_TRUE(view.cursor().date());
    EXPECT_NEAR(*view.cursor().date(), 25, 1e-9);
    EXPECT_TRUE(view.dragging());
    leave(view);
    EXPECT_FALSE(view.cursor().date());
    EXPECT_FALSE(view.dragging());
}

TEST(ChartView, CursorMovesRepaintOnlyTheOverlay) {
    ChartView view;
    view.resize(400, 100);
    std::vector<double> t, v;
    for (int i = 0; i < 1000; ++i) t.push_back(i), v.push_back(std::sin(i / 30.0));
    view.setSpec(lineSpec(data(t, v)));
    paint(view);
    const int painted = view.plotPaintCount();
    hover(view, 100);
    const QImage first = paint(view);
    hover(view, 300);
    const QImage second = paint(view);
    EXPECT_EQ(view.plotPaintCount(), painted);  // the series were not painted again
    EXPECT_NE(first, second);                   // but the cursor moved
    view.resize(500, 100);
    paint(view);
    EXPECT_EQ(view.plotPaintCount(), painted + 1);  // a new width paints the plot again
}

TEST(ChartView, ChartsSharingACursorMoveTogether) {
    ChartCursor shared;
    ChartView a, b;
    for (ChartView* view : {&a, &b}) {
        view->resize(300, 80);
        view->setSpec(lineSpec(data({0, 10, 20}, {1, 3, 2})));
        view->shareCursor(&shared);
    }
    hover(a, 290);
    ASSERT_TRUE(shared.date());
    const auto marksA = a.cursorMarks();
    const auto marksB = b.cursorMarks();
    ASSERT_TRUE(marksA && marksB);
    EXPECT_EQ(marksB->x, marksA->x);
    EXPECT_EQ(marksB->dots.size(), 1u);

    // Not linked: the other chart shows the cursor only while the pointer is over it.
    ChartSpec unlinked = lineSpec(data({0, 10, 20}, {1, 3, 2}));
    unlinked.scrub.linked = false;
    b.setSpec(unlinked);
    EXPECT_FALSE(b.cursorMarks());
    hover(b, 10);
    EXPECT_TRUE(b.cursorMarks());
}

TEST(ChartView, ScrubMarksTheNearestValuedPointWithItsChip) {
    ChartView view;
    view.resize(400, 100);
    ChartSpec spec = lineSpec(data({0, 10, 20, 30}, {1, NAN, 3, 4}));
    spec.scrub.format = [](double value) { return QString::number(value) + QStringLiteral(" kWh"); };
    view.setSpec(spec);
    view.cursor().setDate(11);  // nearest is 10, which has no value
    auto marks = view.cursorMarks();
    ASSERT_TRUE(marks);
    EXPECT_DOUBLE_EQ(marks->x, view.layout().x.toPixel(20));
    EXPECT_TRUE(marks->chip.startsWith(QStringLiteral("3 kWh  \u00b7  "))) << marks->chip.toStdString();

    // A series without any value draws no marks, but the cursor is still tracked.
    view.setSpec(lineSpec(data({0, 10}, {NAN, NAN})));
    view.cursor().setDate(5);
    EXPECT_FALSE(view.cursorMarks());
    EXPECT_EQ(view.cursor().date(), 5);
}

TEST(CrosshairCatcher, FlagRisesOnMovesAndFallsBeforeTheCursorClears) {
    ChartCursor cursor;
    bool dragging = false;
    std::vector<std::string> log;
    QObject::connect(&cursor, &ChartCursor::changed, [&] {
        log.push_back(std::string(cursor.date() ? "date" : "cleared") + (dragging ? " dragging" : " still"));
    });
    CrosshairCatcher catcher(cursor, &dragging);
    const LinearMap time({0, 100}, 50, 250);
    catcher.move(0, std::nullopt, time);  // no plot: nothing changes
    EXPECT_FALSE(dragging);
    catcher.move(150, QRectF(50, 0, 200, 50), time);
    EXPECT_EQ(cursor.date(), 50);
    catcher.move(150, QRectF(50, 0, 200, 50), time);  // the same date again: nobody hears of it
    catcher.end();
    EXPECT_EQ(log, (std::vector<std::string>{"date dragging", "cleared still"}));
}

// A chart of module numbers reads as numbers: dots at whole numbers, no line
// or band between them, and no value between two numbers on its axis.
TEST(ChartView, ModuleNumbersAreDotsOnWholeNumbers) {
    ChartSpec spec = lineSpec(data({0, 3600, 7200, 10800}, {1, 3, 2, 1}));  // the coolest module over a day
    spec.series.front().style.bandFill = accent();
    spec.valueAxis.shown = true;
    spec.valueAxis.desiredTicks = 5;
    showAsNumbers(spec);

    const SeriesStyle& shown = spec.series.front().style;
    EXPECT_FALSE(shown.line) << "no line between modules";
    EXPECT_FALSE(shown.bandFill) << "no band between modules";
    EXPECT_GT(shown.pointDiameter, 0);

    const ChartLayout layout = layoutChart(spec, QRectF(0, 0, 400, 200), QFontMetricsF(QFont()));
    ASSERT_FALSE(layout.valueTicks.empty());
    for (std::size_t i = 0; i < layout.valueTicks.size(); ++i) {
        const double tick = layout.valueTicks[i];
        const QString label = layout.valueTickLabels[qsizetype(i)];
        if (tick == std::round(tick))
            EXPECT_EQ(label, QString::number(qint64(tick)));
        else
            EXPECT_TRUE(label.isEmpty()) << tick << " names no module: " << label.toStdString();
    }
    EXPECT_EQ(spec.scrub.format(2.0), QStringLiteral("2"));
}

}  // namespace
}  // namespace qv::design::charts
