#pragma once
// Two pieces side by side when the width allows, else one above the other:
//
//   wide                          narrow
//   ┌──────┐ ┌───────────────┐        ┌──────┐
//   │gauge │ │ column, the   │        │gauge │   centred
//   │      │ │ rest of width │        └──────┘
//   └──────┘ └───────────────┘    ┌──────────────┐
//                                 │ column, full │
//                                 └──────────────┘
// The height follows the width, so a card never overlaps what lies below.

#include <QLayout>
#include <QList>

namespace qv::app::pages {

class GaugeBesideLayout : public QLayout {
public:
    GaugeBesideLayout(int sideBySideWidth, int gap);
    ~GaugeBesideLayout() override;

    // The first item added is the gauge, the second the column.
    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

    bool sideBySide(int width) const { return width >= sideBySideWidth_; }

private:
    int columnHeight(int width) const;

    int sideBySideWidth_;
    int gap_;
    QList<QLayoutItem*> items_;
};

}  // namespace qv::app::pages
