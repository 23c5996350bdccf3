#include "app/services/transfer/ShowInFolder.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QUrl>

namespace qv::app::transfer {
namespace {

std::function<void(const std::filesystem::path&)>& folderOpener() {
    static std::function<void(const std::filesystem::path&)> opener;
    return opener;
}

void openFolder(const std::filesystem::path& folder) {
    if (folderOpener()) {
        folderOpener()(folder);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}

}  // namespace

void setFolderOpenerForTesting(std::function<void(const std::filesystem::path&)> opener) {
    folderOpener() = std::move(opener);
}

void showInFolder(const std::filesystem::path& file) {
    const auto folder = file.parent_path();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder(folder);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                       "org.freedesktop.FileManager1", "ShowItems");
    const QString uri = QUrl::fromLocalFile(QString::fromStdString(file.string())).toString(QUrl::FullyEncoded);
    call << QStringList{uri} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [folder](QDBusPendingCallWatcher* done) {
        if (done->isError()) openFolder(folder);
        done->deleteLater();
    });
}

}  // namespace qv::app::transfer
