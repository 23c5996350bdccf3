#include "app/kit/TileGrid.h"

#include <QWidget>
#include <cmath>

namespace qv::design {

namespace {
int ceilInt(double value) { return static_cast<int>(std::ceil(value)); }

double itemHeight(QLayoutItem* item, double width) {
    if (item->hasHeightForWidth()) return item->heightForWidth(static_cast<int>(std::floor(width)));
    return item->sizeHint().height();
}
}  // namespace

TileGrid::TileGrid(QWidget* parent, TileSpec spec) : QLayout(parent), spec_(spec) { setContentsMargins(0, 0, 0, 0); }

TileGrid::~TileGrid() {
    while (auto* item = takeAt(0)) delete item;
}

void TileGrid::setSpec(const TileSpec& spec) {
    spec_ = spec;
    invalidate();
}

void TileGrid::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* TileGrid::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* TileGrid::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

std::vector<int> TileGrid::spans() const {
    std::vector<int> result;
    for (auto* item : items_) {
        int span = 1;
        if (auto* widget = item->widget()) {
            bool ok = false;
            int wish = widget->property(kTileSpanProperty).toInt(&ok);
            if (ok) span = wish;
        }
        result.push_back(span);
    }
    return result;
}

TileArrangement TileGrid::arrange(std::optional<double> width) const {
    return arrangeTiles(spans(), width, spec_,
                        [this](int index, double tileWidth) { return itemHeight(items_.at(index), tileWidth); });
}

int TileGrid::heightForWidth(int width) const {
    auto margins = contentsMargins();
    auto arrangement = arrange(double(width - margins.left() - margins.right()));
    return ceilInt(arrangement.height) + margins.top() + margins.bottom();
}

QSize TileGrid::sizeHint() const {
    auto margins = contentsMargins();
    auto arrangement = arrange(std::nullopt);
    return QSize(ceilInt(arrangement.width) + margins.left() + margins.right(),
                 ceilInt(arrangement.height) + margins.top() + margins.bottom());
}

QSize TileGrid::minimumSize() const {
    auto margins = contentsMargins();
    return QSize(ceilInt(spec_.minimum) + margins.left() + margins.right(), margins.top() + margins.bottom());
}

void TileGrid::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    QRect inner = rect.marginsRemoved(contentsMargins());
    auto arrangement = arrange(double(inner.width()));
    for (int i = 0; i < items_.size(); ++i) {
        const auto& slot = arrangement.placements[static_cast<std::size_t>(i)];
        double x = inner.x() + slot.col * (arrangement.columnWidth + spec_.spacing);
        double y = inner.y() + arrangement.rowTops[static_cast<std::size_t>(slot.row)];
        double width = tileWidth(slot.span, arrangement.columnWidth, spec_.spacing);
        double height = arrangement.rowHeights[static_cast<std::size_t>(slot.row)];
        items_[i]->setGeometry(QRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                                     static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height))));
    }
}

}  // namespace qv::design
