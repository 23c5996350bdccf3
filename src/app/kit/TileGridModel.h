#pragma once
// Equal-column tile arrangement, apart from any widget. The number of
// columns follows the width; a tile may span several columns.
//
//   ├─ k ─┤sp├─ k ─┤sp├─ k ─┤     k = (W − (C − 1) × spacing) ÷ C
//   ┌─────┐  ┌─────┐  ┌─────┐
//   │ 0,0 │  │ 0,1 │  │ 0,2 │     row height: its highest tile
//   └─────┘  └─────┘  └─────┘
//   ┌────────────────┐            a tile of span 2
//   │ 1,0            │

#include <functional>
#include <optional>
#include <vector>

namespace qv::design {

struct TileSpec {
    double minimum = 0;     // narrowest column unless the whole width is narrower
    double spacing = 0;     // between columns and rows
    bool fill = false;      // keep empty columns when there are few tiles
    bool balanced = false;  // tiles that wrap fill their rows evenly (8 where 6 fit: 4 + 4, not 6 + 2)
};

struct TileSlot {
    int row = 0;
    int col = 0;
    int span = 1;
    bool operator==(const TileSlot&) const = default;
};

int tileColumns(int tileCount, double width, const TileSpec& spec);

// Slots for tiles of the given spans (each raised to 1 and held to the columns).
std::vector<TileSlot> tileSlots(const std::vector<int>& spans, int columns);

// Width of a tile that spans `span` columns of width `columnWidth`.
double tileWidth(int span, double columnWidth, double spacing);

struct TileArrangement {
    int columns = 1;
    double columnWidth = 0;
    double width = 0;
    double height = 0;
    std::vector<TileSlot> placements;
    std::vector<double> rowHeights;
    std::vector<double> rowTops;  // from 0
};

// `heightFor(index, width)`: the tile's height under a proposed width.
// Without a (finite) width the grid takes the width all tiles need side by side.
TileArrangement arrangeTiles(const std::vector<int>& spans, std::optional<double> width, const TileSpec& spec,
                             const std::function<double(int, double)>& heightFor);

}  // namespace qv::design
