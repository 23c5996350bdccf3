#pragma once
// The share handler's window: the send-to-car panel for the place it was
// handed, and a drop target for more (links, contact cards, texts), which
// replace the place with what the drop carried.

#include <QWidget>
#include <optional>

#include "app/services/share/SharedItems.h"

class QVBoxLayout;

namespace qv::app {
class DestinationShareView;
}

class ShareWindow : public QWidget {
public:
    explicit ShareWindow(const std::optional<qv::SharedDestination>& destination);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showPanel(const std::optional<qv::SharedDestination>& destination);

    QVBoxLayout* layout_ = nullptr;
    qv::app::DestinationShareView* panel_ = nullptr;
};
