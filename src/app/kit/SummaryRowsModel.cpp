#include "app/kit/SummaryRowsModel.h"

#include <algorithm>
#include <cmath>

#include "core/text/DateText.h"

namespace qv::design {

std::vector<SummaryCell> compactSummaryCells(const std::vector<std::optional<SummaryCell>>& cells) {
    std::vector<SummaryCell> present;
    for (const auto& cell : cells)
        if (cell) present.push_back(*cell);
    return present;
}

TileColumns tileColumns(qreal width, qreal minimum, qreal spacing, int tiles, bool fill) {
    width = std::max<qreal>(0, width);
    int columns =
        std::max(1, static_cast<int>(std::floor((width + spacing) / (std::max<qreal>(1, minimum) + spacing))));
    if (!fill && tiles > 0) columns = std::min(columns, tiles);
    const qreal tileWidth = std::max<qreal>(0, (width - spacing * (columns - 1)) / columns);
    return {columns, tileWidth};
}

TileColumns balancedTileColumns(qreal width, qreal minimum, qreal spacing, int tiles) {
    const TileColumns fit = tileColumns(width, minimum, spacing, tiles, false);
    if (tiles <= fit.columns) return fit;
    const int rows = (tiles + fit.columns - 1) / fit.columns;
    const int columns = (tiles + rows - 1) / rows;
    return {columns, std::max<qreal>(0, (std::max<qreal>(0, width) - spacing * (columns - 1)) / columns)};
}

std::pair<QString, QString> dateCellLines(std::optional<double> ms, const FormatContext& context) {
    if (!ms || !std::isfinite(*ms)) return {QStringLiteral("\u2014"), QString()};
    return {QString::fromStdString(formatMonthDay(ms, context)),
            QString::fromStdString(formatTwoDigitTime(ms, context))};
}

}  // namespace qv::design
