#include "ShareWindow.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/design/Palette.h"
#include "app/services/share/SharedDrop.h"
#include "app/shared/DestinationShareView.h"

namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 570;

}  // namespace

ShareWindow::ShareWindow(const std::optional<qv::SharedDestination>& destination) {
    setWindowTitle(QStringLiteral("Send to car"));
    setAcceptDrops(true);
    resize(kWidth, kHeight);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    showPanel(destination);
}

void ShareWindow::showPanel(const std::optional<qv::SharedDestination>& destination) {
    if (panel_) {
        // Never while a place is being sent: the member must see how it went.
        if (panel_->sending()) return;
        panel_->deleteLater();
    }
    panel_ = new qv::app::DestinationShareView(
        destination.value_or(qv::SharedDestination{}), true, [] { QApplication::quit(); }, this);
    layout_->addWidget(panel_);
    panel_->show();
}

void ShareWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData() && qv::app::share::offersPlace(*event->mimeData())) event->acceptProposedAction();
}

void ShareWindow::dropEvent(QDropEvent* event) {
    if (!event->mimeData()) return;
    const auto place = qv::app::share::readDrop(*event->mimeData(), "drop");
    event->acceptProposedAction();
    showPanel(place);
}

void ShareWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(qv::design::cardFill()));
}
