#include "app/kit/FlowLayout.h"

#include <QWidget>
#include <cmath>

namespace qv::design {

FlowLayout::FlowLayout(QWidget* parent, FlowSpec spec) : QLayout(parent), spec_(spec) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (auto* item = takeAt(0)) delete item;
}

void FlowLayout::setSpec(const FlowSpec& spec) {
    spec_ = spec;
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

std::vector<PieceSize> FlowLayout::pieceSizes() const {
    std::vector<PieceSize> sizes;
    for (auto* item : items_) {
        if (item->isEmpty()) {
            sizes.push_back({});
            continue;
        }
        QSize hint = item->sizeHint();
        sizes.push_back({double(hint.width()), double(hint.height())});
    }
    return sizes;
}

int FlowLayout::heightForWidth(int width) const {
    auto margins = contentsMargins();
    double inner = width - margins.left() - margins.right();
    auto size = measureFlow(pieceSizes(), inner, spec_);
    return static_cast<int>(std::ceil(size.height)) + margins.top() + margins.bottom();
}

QSize FlowLayout::sizeHint() const {
    auto margins = contentsMargins();
    auto size = measureFlow(pieceSizes(), std::nullopt, spec_);
    return QSize(static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height))) +
           QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::minimumSize() const {
    // Narrow enough for the widest single piece; the height follows the width.
    QSize smallest;
    for (auto* item : items_) smallest = smallest.expandedTo(item->minimumSize());
    auto margins = contentsMargins();
    return smallest + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    QRect inner = rect.marginsRemoved(contentsMargins());
    auto frames = placeFlow(pieceSizes(), inner.width(), spec_);
    for (int i = 0; i < items_.size(); ++i) {
        const auto& frame = frames[static_cast<std::size_t>(i)];
        items_[i]->setGeometry(QRect(
            inner.x() + static_cast<int>(std::lround(frame.x)), inner.y() + static_cast<int>(std::lround(frame.y)),
            static_cast<int>(std::lround(frame.width)), static_cast<int>(std::lround(frame.height))));
    }
}

}  // namespace qv::design
