#pragma once
// The logic of the history pages' summary band and log rows: which tiles a
// band shows, how its tiles fall into columns, and the two lines of a date
// column.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "core/text/FormatContext.h"

namespace qv::design {

struct SummaryCell {
    QString value;
    std::optional<QString> unit;
    QString label;  // also the tile's identity within its band
    bool operator==(const SummaryCell&) const = default;
};

// Keeps the present cells in their order.
std::vector<SummaryCell> compactSummaryCells(const std::vector<std::optional<SummaryCell>>& cells);

// Columns of a tile band: as many tiles of at least `minimum` as fit, never
// fewer than one; with `fill` the count holds even for fewer tiles.
struct TileColumns {
    int columns = 1;
    qreal tileWidth = 0;
};
TileColumns tileColumns(qreal width, qreal minimum, qreal spacing, int tiles, bool fill);
// A band whose tiles take the whole row, its rows evened out: as few rows as
// the columns that fit allow, each as full as the next (8 tiles where 7 fit:
// 4 + 4, not 7 + 1).
TileColumns balancedTileColumns(qreal width, qreal minimum, qreal spacing, int tiles);

// The two lines of a date column in the member's locale: "Dec 15" over
// "09:41 PM" in US English, "15 Dec" over "21:41" in British English; "—"
// over nothing for no time stamp. A stamp of 0 is a real time.
std::pair<QString, QString> dateCellLines(std::optional<double> ms, const FormatContext& context = {});

}  // namespace qv::design
