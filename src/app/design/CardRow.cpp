#include "app/design/CardRow.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

#include "app/design/CardStyle.h"

namespace qv::design {

std::vector<CardSlot> cardRowSlots(qreal width, int columns, qreal spacing, const std::vector<int>& spans) {
    const int c = std::max(columns, 1);
    const qreal unit = std::max((std::max(width, 0.0) - (c - 1) * spacing) / c, 0.0);
    std::vector<CardSlot> places;
    places.reserve(spans.size());
    qreal x = 0;
    for (int span : spans) {
        const int n = std::min(std::max(span, 1), c);
        const qreal w = (n - 1) * spacing + n * unit;
        places.push_back({x, w});
        x += w + spacing;
    }
    return places;
}

CardRowLayout::CardRowLayout(int columns, qreal spacing, QWidget* parent)
    : QLayout(parent), columns_(std::max(columns, 1)), spacing_(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

CardRowLayout::~CardRowLayout() {
    for (auto& entry : items_) delete entry.item;
}

void CardRowLayout::addWidget(QWidget* widget, int span) {
    addChildWidget(widget);
    items_.push_back({new QWidgetItem(widget), span});
    invalidate();
}

void CardRowLayout::setCardsFillRow(bool fill) {
    cardsFillRow_ = fill;
    invalidate();
}

void CardRowLayout::addItem(QLayoutItem* item) { items_.push_back({item, 1}); }

QLayoutItem* CardRowLayout::itemAt(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return items_[static_cast<std::size_t>(index)].item;
}

QLayoutItem* CardRowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[static_cast<std::size_t>(index)].item;
    items_.erase(items_.begin() + index);
    return item;
}

std::vector<int> CardRowLayout::spans() const {
    std::vector<int> result;
    for (const auto& entry : items_) result.push_back(entry.span);
    return result;
}

int CardRowLayout::itemHeight(const QLayoutItem* item, int width) const {
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

int CardRowLayout::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const auto places = cardRowSlots(width - m.left() - m.right(), columns_, spacing_, spans());
    int tallest = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        tallest = std::max(tallest, itemHeight(items_[i].item, static_cast<int>(std::floor(places[i].width))));
    }
    return tallest + m.top() + m.bottom();
}

QSize CardRowLayout::sizeHint() const {
    int width = 0;
    for (const auto& entry : items_) width += entry.item->sizeHint().width();
    width += static_cast<int>(spacing_) * std::max(count() - 1, 0);
    return {width, heightForWidth(width)};
}

QSize CardRowLayout::minimumSize() const { return {0, heightForWidth(sizeHint().width())}; }

void CardRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const auto places = cardRowSlots(inner.width(), columns_, spacing_, spans());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        QLayoutItem* item = items_[i].item;
        const int x = inner.left() + static_cast<int>(std::round(places[i].x));
        const int w =
            static_cast<int>(std::round(places[i].x + places[i].width)) - static_cast<int>(std::round(places[i].x));
        const auto* card = qobject_cast<const Card*>(item->widget());
        const int h = card && (cardsFillRow_ || card->fillsRow()) ? inner.height()
                                                                  : std::min(itemHeight(item, w), inner.height());
        item->setGeometry(QRect(x, inner.top(), w, h));
    }
}

}  // namespace qv::design
