#include "app/kit/TileGridModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::design {

int tileColumns(int tileCount, double width, const TileSpec& spec) {
    if (tileCount <= 0 || !std::isfinite(width) || width <= 0) return std::max(tileCount, 1);
    double fit = std::floor((width + spec.spacing) / (spec.minimum + spec.spacing));
    // A zero or negative minimum would divide into an unbounded count.
    constexpr double kMostColumns = 10000;
    if (!std::isfinite(fit) || fit > kMostColumns) fit = kMostColumns;
    int columns = std::max(1, static_cast<int>(std::max(fit, 1.0)));
    if (spec.balanced && tileCount > columns) {
        const int rows = (tileCount + columns - 1) / columns;
        columns = (tileCount + rows - 1) / rows;
    }
    return spec.fill ? columns : std::min(columns, tileCount);
}

std::vector<TileSlot> tileSlots(const std::vector<int>& spans, int columns) {
    columns = std::max(columns, 1);
    std::vector<TileSlot> placements;
    placements.reserve(spans.size());
    int row = 0;
    int position = 0;
    for (int wish : spans) {
        int span = std::min(std::max(wish, 1), columns);
        if (position + span > columns) {
            ++row;
            position = 0;
        }
        placements.push_back({row, position, span});
        position += span;
        if (position >= columns) {
            ++row;
            position = 0;
        }
    }
    return placements;
}

double tileWidth(int span, double columnWidth, double spacing) { return span * columnWidth + (span - 1) * spacing; }

TileArrangement arrangeTiles(const std::vector<int>& spans, std::optional<double> width, const TileSpec& spec,
                             const std::function<double(int, double)>& heightFor) {
    TileArrangement result;
    if (width && std::isfinite(*width)) {
        result.width = *width;
    } else {
        double totalSpans = 0;
        for (int span : spans) totalSpans += std::max(span, 1);
        result.width = totalSpans * spec.minimum + std::max(totalSpans - 1, 0.0) * spec.spacing;
    }
    int count = static_cast<int>(std::min<std::size_t>(spans.size(), std::numeric_limits<int>::max()));
    result.columns = tileColumns(count, result.width, spec);
    result.columnWidth = (result.width - (result.columns - 1) * spec.spacing) / result.columns;
    result.placements = tileSlots(spans, result.columns);

    for (std::size_t i = 0; i < result.placements.size(); ++i) {
        const auto& slot = result.placements[i];
        if (static_cast<std::size_t>(slot.row) >= result.rowHeights.size()) result.rowHeights.resize(slot.row + 1, 0);
        double height = heightFor(static_cast<int>(i), tileWidth(slot.span, result.columnWidth, spec.spacing));
        result.rowHeights[slot.row] = std::max(result.rowHeights[slot.row], height);
    }
    double top = 0;
    for (double rowHeight : result.rowHeights) {
        result.rowTops.push_back(top);
        top += rowHeight + spec.spacing;
    }
    result.height = result.rowHeights.empty() ? 0 : top - spec.spacing;
    return result;
}

}  // namespace qv::design
