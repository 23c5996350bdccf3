#include "app/dashboard/cards/GaugeBesideLayout.h"

#include <algorithm>

namespace qv::app::pages {

GaugeBesideLayout::GaugeBesideLayout(int sideBySideWidth, int gap) : sideBySideWidth_(sideBySideWidth), gap_(gap) {
    setContentsMargins(0, 0, 0, 0);
}

GaugeBesideLayout::~GaugeBesideLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void GaugeBesideLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* GaugeBesideLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* GaugeBesideLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int GaugeBesideLayout::columnHeight(int width) const {
    if (items_.size() < 2) return 0;
    QLayoutItem* column = items_.at(1);
    return column->hasHeightForWidth() ? column->heightForWidth(width) : column->sizeHint().height();
}

int GaugeBesideLayout::heightForWidth(int width) const {
    if (items_.isEmpty()) return 0;
    const QSize gauge = items_.at(0)->sizeHint();
    if (sideBySide(width)) return std::max(gauge.height(), columnHeight(std::max(0, width - gauge.width() - gap_)));
    return gauge.height() + (items_.size() > 1 ? gap_ + columnHeight(width) : 0);
}

QSize GaugeBesideLayout::sizeHint() const { return {sideBySideWidth_, heightForWidth(sideBySideWidth_)}; }

QSize GaugeBesideLayout::minimumSize() const {
    const int gauge = items_.isEmpty() ? 0 : items_.at(0)->sizeHint().width();
    return {gauge, 0};
}

void GaugeBesideLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    if (items_.isEmpty()) return;
    const QSize gauge = items_.at(0)->sizeHint();
    if (sideBySide(rect.width())) {
        const int columnWidth = std::max(0, rect.width() - gauge.width() - gap_);
        const int height = heightForWidth(rect.width());
        items_.at(0)->setGeometry(
            QRect(rect.left(), rect.top() + (height - gauge.height()) / 2, gauge.width(), gauge.height()));
        if (items_.size() > 1) {
            const int column = columnHeight(columnWidth);
            items_.at(1)->setGeometry(
                QRect(rect.left() + gauge.width() + gap_, rect.top() + (height - column) / 2, columnWidth, column));
        }
        return;
    }
    items_.at(0)->setGeometry(
        QRect(rect.left() + (rect.width() - gauge.width()) / 2, rect.top(), gauge.width(), gauge.height()));
    if (items_.size() > 1)
        items_.at(1)->setGeometry(
            QRect(rect.left(), rect.top() + gauge.height() + gap_, rect.width(), columnHeight(rect.width())));
}

}  // namespace qv::app::pages
