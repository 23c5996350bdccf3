#pragma once
// The quick tiles as a grid as wide as the page allows, each column at least
// 150 wide, every tile equally tall.

#include <QWidget>
#include <vector>

namespace qv::app::pages {

class QuickTileGrid : public QWidget {
    Q_OBJECT
public:
    explicit QuickTileGrid(QWidget* parent = nullptr);
    void addTile(QWidget* tile);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QWidget*> tiles_;
};

}  // namespace qv::app::pages
