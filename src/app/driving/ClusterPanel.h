#pragma once
// The reading cells beside the cluster gauge, two to a row, as many rows as
// the height holds; the value size grows as the rows get fewer.

#include <QStringList>
#include <QWidget>

#include "app/driving/ClusterPanelModel.h"

namespace qv::app::pages {

class ClusterPanel : public QWidget {
    Q_OBJECT
public:
    explicit ClusterPanel(QWidget* parent = nullptr);
    void setItems(std::vector<PanelItem> items);
    const std::vector<PanelItem>& items() const { return items_; }
    // The rows drawn at the current height.
    std::vector<std::vector<PanelItem>> rows() const { return clusterPanelRows(items_, height()); }
    QSize sizeHint() const override { return {360, 240}; }
    // The values as last painted, cut where they did not fit.
    const QStringList& paintedValues() const { return painted_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<PanelItem> items_;
    QStringList painted_;
};

}  // namespace qv::app::pages
