#include "ShareWindow.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include "app/design/Palette.h"
#include "app/shared/DestinationShareView.h"
#include "core/store/WidgetBookkeeping.h"

using qv::app::share::SharedItem;
using qv::app::share::SharedKind;

namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 570;
const char* const kCardTypes[] = {"text/vcard", "text/x-vcard", "text/directory"};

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

std::vector<SharedItem> ShareWindow::itemsOf(const QMimeData& data) {
    std::vector<SharedItem> items;
    for (const char* type : kCardTypes) {
        if (data.hasFormat(type)) {
            items.push_back({SharedKind::card, data.data(type).toStdString(), "text/vcard"});
            return items;
        }
    }
    if (data.hasUrls()) {
        for (const QUrl& url : data.urls()) {
            if (items.size() >= qv::app::share::kSharedItemLimit) break;
            const std::string text = url.toString(QUrl::FullyEncoded).toStdString();
            if (auto item = qv::app::share::itemFromArgument(text)) items.push_back(std::move(*item));
        }
        return items;
    }
    if (data.hasText()) items.push_back({SharedKind::text, data.text().toStdString(), "text/plain"});
    return items;
}

void ShareWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    if (data &&
        (data->hasUrls() || data->hasText() || data->hasFormat("text/vcard") || data->hasFormat("text/x-vcard")))
        event->acceptProposedAction();
}

void ShareWindow::dropEvent(QDropEvent* event) {
    if (!event->mimeData()) return;
    const auto read = qv::app::share::readSharedItems(
        itemsOf(*event->mimeData()), std::chrono::steady_clock::now() + qv::app::share::kSharedReadBudget);
    qv::store::recordShare(read.types, std::string("drop"), "received, reading the location");
    event->acceptProposedAction();
    showPanel(qv::app::share::destinationFrom(read));
}

void ShareWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(qv::design::cardFill()));
}
