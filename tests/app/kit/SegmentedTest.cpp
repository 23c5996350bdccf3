#include <gtest/gtest.h>

#include <QCoreApplication>

#include "KitTestEvents.h"
#include "app/design/Appearance.h"
#include "app/kit/Segmented.h"
#include "app/kit/SegmentedModel.h"

namespace qv::design {
namespace {

using design::Appearance;

TEST(SegmentedModel, SelectionMatchesByValueAndPosition) {
    struct Case {
        const char* why;
        std::vector<QVariant> values;
        QVariant selection;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {"one match", {1, 2, 3}, 2, {false, true, false}},
        {"equal values are both selected",
         {QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b")},
         QStringLiteral("a"),
         {true, true, false}},
        {"no match selects nothing", {1, 2}, 7, {false, false}},
        {"an unset selection selects nothing", {QVariant(), 1}, QVariant(), {false, false}},
        {"empty options", {}, 1, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(selectedFlags(c.values, c.selection), c.expected) << c.why;
}

TEST(SegmentedModel, ThemeSwitchWritesOnlyChanges) {
    EXPECT_EQ(themeSwitchWrite(QStringLiteral("art"), QStringLiteral("art")), std::nullopt);
    EXPECT_EQ(themeSwitchWrite(QStringLiteral("art"), QStringLiteral("dark")), QStringLiteral("dark"));
    // An unknown stored value is not an option, so every option is a change.
    EXPECT_EQ(themeSwitchWrite(QStringLiteral("sepia"), QStringLiteral("space")), QStringLiteral("space"));
    ASSERT_EQ(themeOptions().size(), 5u);
    EXPECT_EQ(themeOptions().front().id, QStringLiteral("space"));
    EXPECT_EQ(themeOptions().back().title, QStringLiteral("Auto"));
}

TEST(SegmentedModel, RadiiByAppearance) {
    EXPECT_EQ(frameRadius(Appearance::Space), 9);
    EXPECT_EQ(frameRadius(Appearance::Art), 7);
    EXPECT_EQ(frameRadius(Appearance::Dark), 11);
    EXPECT_EQ(pillRadius(Appearance::Art), 5);
    EXPECT_EQ(pillRadius(Appearance::Space), 9);
}

TEST(SegmentedModel, EqualWidthSharesTheInnerWidth) {
    // 200 - 2×2 padding - 2 gaps = 194, in three shares.
    const auto widths = rowWidths({30, 50, 40}, 200, true);
    ASSERT_EQ(widths.size(), 3u);
    for (qreal w : widths) EXPECT_NEAR(w, 194.0 / 3, 1e-9);
    EXPECT_EQ(rowWidths({30, 50}, 200, false), (std::vector<qreal>{30, 50}));
    // Too narrow: the shares never go below what the titles need together.
    for (qreal w : rowWidths({60, 60}, 50, true)) EXPECT_EQ(w, 60);
}

TEST(Segment, ClickWritesTheValueEvenWhenAlreadyChosen) {
    Segment segment({{1, QStringLiteral("One")}, {2, QStringLiteral("Two")}}, false);
    segment.setSelection(2);
    segment.resize(segment.sizeHint());
    std::vector<int> written;
    QObject::connect(&segment, &Segment::selectionWritten, [&](const QVariant& v) { written.push_back(v.toInt()); });
    const auto rects = segment.optionRects(segment.width());
    test::click(&segment, rects[1].center());
    test::click(&segment, rects[0].center());
    EXPECT_EQ(written, (std::vector<int>{2, 1}));
    EXPECT_TRUE(segment.isSelected(0));
    EXPECT_FALSE(segment.isSelected(1));
}

TEST(Segment, HeightsAndWidthsFollowEqualWidth) {
    Segment natural({{1, QStringLiteral("One")}, {2, QStringLiteral("Two")}}, false);
    Segment equal({{1, QStringLiteral("One")}, {2, QStringLiteral("A longer one")}}, true);
    EXPECT_EQ(natural.sizeHint().height(), 30);  // 26 + padding
    EXPECT_EQ(equal.sizeHint().height(), 34);    // 30 + padding
    const auto rects = equal.optionRects(400);
    EXPECT_DOUBLE_EQ(rects[0].width(), rects[1].width());
    EXPECT_DOUBLE_EQ(rects[1].right() + 2, 400);
    Segment empty({}, false);
    EXPECT_EQ(empty.sizeHint(), QSize(4, 4));  // only the track's padding
}

TEST(ThemeSwitch, ClickingTheChosenOptionWritesNothing) {
    ThemeSwitch theme;
    theme.setSelection(QStringLiteral("space"));
    theme.resize(theme.sizeHint());
    QStringList written;
    QObject::connect(&theme, &ThemeSwitch::selectionWritten, [&](const QString& id) { written << id; });
    const auto rects = theme.optionRects(theme.width());
    test::click(&theme, rects[0].center());
    EXPECT_TRUE(written.isEmpty());
    test::click(&theme, rects[3].center());
    EXPECT_EQ(written, QStringList{QStringLiteral("dark")});
}

TEST(ThemeSwitch, WrapsIntoThreeRowsWhenNarrow) {
    ThemeSwitch theme(10.5, 25, 12.5);
    const int oneRow = theme.sizeHint().width();
    EXPECT_FALSE(theme.isWrappedAt(oneRow));
    EXPECT_EQ(theme.heightForWidth(oneRow), 29);
    ASSERT_TRUE(theme.isWrappedAt(oneRow - 1));
    EXPECT_EQ(theme.heightForWidth(oneRow - 1), 3 * 25 + 2 + 4);
    const auto rects = theme.optionRects(oneRow - 1);
    ASSERT_EQ(rects.size(), 5u);
    EXPECT_EQ(rects[0].top(), rects[1].top());         // Space, Art
    EXPECT_EQ(rects[2].top(), rects[0].bottom() + 1);  // Light, Dark
    EXPECT_EQ(rects[4].left(), rects[0].left());       // Auto alone in the last row
    EXPECT_EQ(rects[4].top(), rects[2].bottom() + 1);
}

// A change of appearance changes the titles' face, so the switch asks to be
// measured again: the sidebar never keeps the three rows of a wider face (or
// one row of a narrower) from the appearance before.
TEST(ThemeSwitch, AsksForANewLayoutWhenTheAppearanceChanges) {
    struct LayoutRequestCounter : QObject {
        int requests = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::LayoutRequest) ++requests;
            return false;
        }
    };
    QWidget host;
    new ThemeSwitch(10.5, 25, 12.5, &host);
    host.show();
    QCoreApplication::sendPostedEvents();
    LayoutRequestCounter counter;
    host.installEventFilter(&counter);
    {
        const ScopedAppearance art(Appearance::Art);
        QCoreApplication::sendPostedEvents(&host, QEvent::LayoutRequest);
    }
    EXPECT_GE(counter.requests, 1);
}

}  // namespace
}  // namespace qv::design
