#include "app/services/share/SharedDrop.h"

#include <QMimeData>
#include <QUrl>

#include "core/store/WidgetBookkeeping.h"

namespace qv::app::share {

namespace {

const char* const kCardTypes[] = {"text/vcard", "text/x-vcard", "text/directory"};

}  // namespace

bool offersPlace(const QMimeData& data) {
    for (const char* type : kCardTypes)
        if (data.hasFormat(QString::fromLatin1(type))) return true;
    return data.hasUrls() || data.hasText();
}

std::vector<SharedItem> itemsOfDrop(const QMimeData& data) {
    std::vector<SharedItem> items;
    for (const char* type : kCardTypes) {
        if (data.hasFormat(QString::fromLatin1(type))) {
            items.push_back({SharedKind::card, data.data(QString::fromLatin1(type)).toStdString(), "text/vcard"});
            return items;
        }
    }
    if (data.hasUrls()) {
        for (const QUrl& url : data.urls()) {
            if (items.size() >= kSharedItemLimit) break;
            const std::string text = url.toString(QUrl::FullyEncoded).toStdString();
            if (auto item = itemFromArgument(text)) items.push_back(std::move(*item));
        }
        return items;
    }
    if (data.hasText()) items.push_back({SharedKind::text, data.text().toStdString(), "text/plain"});
    return items;
}

std::optional<SharedDestination> readDrop(const QMimeData& data, const std::string& via) {
    const auto read = readSharedItems(itemsOfDrop(data), std::chrono::steady_clock::now() + kSharedReadBudget);
    store::recordShare(read.types, via, "received, reading the location");
    return destinationFrom(read);
}

}  // namespace qv::app::share
