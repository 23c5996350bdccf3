#include <gtest/gtest.h>

#include "app/design/StatGridLayout.h"

namespace qv::design::statgrid {
namespace {

std::vector<int> spans(int count, int columns) {
    std::vector<int> out;
    for (const Cell& c : cells(count, columns)) out.push_back(c.span);
    return out;
}

TEST(StatGridLayout, ColumnsFollowTheWidth) {
    const std::pair<double, int> cases[] = {{0, 2}, {469, 2}, {470, 3}, {639, 3}, {640, 4}, {2000, 4}};
    for (const auto& [width, columns] : cases) EXPECT_EQ(columnsForWidth(width), columns) << width;
}

TEST(StatGridLayout, LastStatOfARowFillsTheRest) {
    EXPECT_EQ(spans(5, 4), (std::vector<int>{1, 1, 1, 1, 4}));
    EXPECT_EQ(spans(6, 4), (std::vector<int>{1, 1, 1, 1, 1, 3}));
    EXPECT_EQ(spans(7, 4), (std::vector<int>{1, 1, 1, 1, 1, 1, 2}));
    EXPECT_EQ(spans(4, 2), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(spans(1, 3), (std::vector<int>{3}));
    EXPECT_TRUE(cells(0, 4).empty());
    EXPECT_EQ(rowCount(0, 4), 0);
    EXPECT_EQ(rowCount(5, 4), 2);

    const auto grid = cells(6, 4);
    EXPECT_EQ(grid[4].row, 1);
    EXPECT_EQ(grid[4].column, 0);
    EXPECT_EQ(grid[5].column, 1);
    EXPECT_EQ(grid[5].index, 5);
}

TEST(StatGridLayout, PlacesShareTheWidthWithTenPointGaps) {
    // 4 columns in 430 points: units of 100 with 10 between.
    const auto grid = cells(6, 4);
    const Span first = place(grid[0], 4, 430);
    EXPECT_DOUBLE_EQ(first.x, 0);
    EXPECT_DOUBLE_EQ(first.width, 100);
    EXPECT_DOUBLE_EQ(place(grid[3], 4, 430).x, 330);
    const Span wide = place(grid[5], 4, 430);  // second of its row, spanning 3
    EXPECT_DOUBLE_EQ(wide.x, 110);
    EXPECT_DOUBLE_EQ(wide.width, 320);
    EXPECT_DOUBLE_EQ(wide.x + wide.width, 430);        // a short row still fills the width
    EXPECT_DOUBLE_EQ(place(grid[0], 4, 10).width, 0);  // too narrow: no negative widths
}

}  // namespace
}  // namespace qv::design::statgrid
