#include "app/design/StatGridLayout.h"

#include <algorithm>

namespace qv::design::statgrid {

int columnsForWidth(double width) {
    if (width >= 640) return 4;
    if (width >= 470) return 3;
    return 2;
}

int rowCount(int count, int columns) {
    if (count <= 0 || columns <= 0) return 0;
    return (count + columns - 1) / columns;
}

std::vector<Cell> cells(int count, int columns) {
    std::vector<Cell> result;
    if (count <= 0 || columns <= 0) return result;
    result.reserve(static_cast<std::size_t>(count));
    for (int start = 0, row = 0; start < count; start += columns, ++row) {
        const int inRow = std::min(columns, count - start);
        for (int k = 0; k < inRow; ++k) {
            const bool last = k == inRow - 1;
            result.push_back({start + k, row, k, last ? columns + 1 - inRow : 1});
        }
    }
    return result;
}

Span place(const Cell& cell, int columns, double width, double spacing) {
    const double unit = std::max((width - (columns - 1) * spacing) / columns, 0.0);
    return {cell.column * (unit + spacing), cell.span * unit + (cell.span - 1) * spacing};
}

}  // namespace qv::design::statgrid
