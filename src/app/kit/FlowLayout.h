#pragma once
// A layout that wraps its items into lines like words (chips, presets,
// badges, links). Items keep their ideal size (size hint); gaps are the
// layout's own, not the items' spacing preferences.

#include <QLayout>
#include <QList>

#include "app/kit/FlowLayoutModel.h"

namespace qv::design {

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, FlowSpec spec = {});
    ~FlowLayout() override;

    const FlowSpec& spec() const { return spec_; }
    void setSpec(const FlowSpec& spec);

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    std::vector<PieceSize> pieceSizes() const;

    FlowSpec spec_;
    QList<QLayoutItem*> items_;
};

}  // namespace qv::design
