#pragma once
// A layout of tiles in equal columns whose number follows the width. A
// tile widget may ask to span columns with the dynamic property
// "qvTileSpan" (1 when unset).

#include <QLayout>
#include <QList>

#include "app/kit/TileGridModel.h"

namespace qv::design {

inline constexpr const char* kTileSpanProperty = "qvTileSpan";

class TileGrid : public QLayout {
public:
    explicit TileGrid(QWidget* parent = nullptr, TileSpec spec = {});
    ~TileGrid() override;

    const TileSpec& spec() const { return spec_; }
    void setSpec(const TileSpec& spec);

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    std::vector<int> spans() const;
    TileArrangement arrange(std::optional<double> width) const;

    TileSpec spec_;
    QList<QLayoutItem*> items_;
};

}  // namespace qv::design
