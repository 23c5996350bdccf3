#include "app/controls/QuickTileGrid.h"

#include <algorithm>

namespace qv::app::pages {

namespace {
constexpr int kTileColumnMin = 150;
constexpr int kTileHeight = 106;
constexpr int kTileGap = 10;
constexpr int kTileGridHintWidth = 640;

int columnsFor(int width) { return std::max(1, (width + kTileGap) / (kTileColumnMin + kTileGap)); }
}  // namespace

QuickTileGrid::QuickTileGrid(QWidget* parent) : QWidget(parent) {}

void QuickTileGrid::addTile(QWidget* tile) {
    tile->setParent(this);
    tiles_.push_back(tile);
}

int QuickTileGrid::heightForWidth(int width) const {
    const int columns = columnsFor(width);
    const int rows = (int(tiles_.size()) + columns - 1) / columns;
    return rows <= 0 ? 0 : rows * kTileHeight + (rows - 1) * kTileGap;
}

QSize QuickTileGrid::sizeHint() const { return {kTileGridHintWidth, heightForWidth(kTileGridHintWidth)}; }

void QuickTileGrid::resizeEvent(QResizeEvent*) {
    const int columns = columnsFor(width());
    const int cell = (width() - (columns - 1) * kTileGap) / columns;
    for (std::size_t i = 0; i < tiles_.size(); ++i)
        tiles_[i]->setGeometry(int(i % columns) * (cell + kTileGap), int(i / columns) * (kTileHeight + kTileGap), cell,
                               kTileHeight);
}

}  // namespace qv::app::pages
