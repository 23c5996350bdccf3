#pragma once
// A row of cards in equal columns; each card spans one or more columns.
//
//   |<-unit->| s |<-unit->| s |<-unit->|
//   [ span 1 ]   [      span 2        ]
//
// unit = max((W - (c - 1) × s) / c, 0); a card of span n is
// (n - 1) × s + n × unit wide. Spans are clamped to 1…c; there is no
// wrapping, so spans past c columns run beyond the right edge.

#include <QLayout>
#include <QList>
#include <vector>

namespace qv::design {

struct CardSlot {
    qreal x = 0;
    qreal width = 0;
};
std::vector<CardSlot> cardRowSlots(qreal width, int columns, qreal spacing, const std::vector<int>& spans);

// The layout. A card (design::Card) with fillsRow, or every card when the
// row says so (the dashboard), takes the row's height; every other item
// keeps its own height, aligned to the top. Cards nested inside a card are
// not affected.
class CardRowLayout : public QLayout {
    Q_OBJECT
public:
    explicit CardRowLayout(int columns, qreal spacing = 12, QWidget* parent = nullptr);
    ~CardRowLayout() override;

    void addWidget(QWidget* widget, int span);
    void setCardsFillRow(bool fill);
    bool cardsFillRow() const { return cardsFillRow_; }
    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        int span;
    };
    std::vector<int> spans() const;
    int itemHeight(const QLayoutItem* item, int width) const;
    int columns_;
    qreal spacing_;
    bool cardsFillRow_ = false;
    std::vector<Entry> items_;
};

}  // namespace qv::design
