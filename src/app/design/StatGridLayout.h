#pragma once
// How a stat grid places its cards: the column count follows the grid's own
// width, rows are consecutive runs of that many stats, and the last stat of
// a row widens so that a short row still fills the width.
//
//   c = 4, five stats:   [ 1 ][ 2 ][ 3 ][ 4 ]
//                        [        5         ]

#include <vector>

namespace qv::design::statgrid {

inline constexpr double kSpacing = 10.0;

// 4 from 640 points, 3 from 470, else 2 (a width of 0, before the first
// measurement, gives 2).
int columnsForWidth(double width);

struct Cell {
    int index = 0;  // into the stats
    int row = 0;
    int column = 0;
    int span = 1;
};
std::vector<Cell> cells(int count, int columns);
int rowCount(int count, int columns);

struct Span {
    double x = 0;
    double width = 0;
};
// Horizontal place of a cell in a grid of the given width.
Span place(const Cell& cell, int columns, double width, double spacing = kSpacing);

}  // namespace qv::design::statgrid
