#include "app/services/transfer/ShowInFolder.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QUrl>

#include "app/design/OpenLink.h"

namespace qv::app::transfer {
namespace {

std::function<bool(const std::filesystem::path&)>& folderOpener() {
    static std::function<bool(const std::filesystem::path&)> opener;
    return opener;
}

QUrl folderUrl(const std::filesystem::path& folder) {
    return QUrl::fromLocalFile(QString::fromStdString(folder.string()));
}

// The desktop's own way to open a folder; a desktop without a file manager
// opens nothing and says nothing, so the member hears of it here.
void openFolder(const std::filesystem::path& folder, const std::function<void(const QString&)>& failed) {
    const bool opened = folderOpener() ? folderOpener()(folder) : QDesktopServices::openUrl(folderUrl(folder));
    if (opened) return;
    if (failed) {
        failed(folderNotOpenedText(folder));
        return;
    }
    // As for an address no program opened: on the clipboard, and said in the window.
    if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(QString::fromStdString(folder.string()));
    if (design::openlink::failureHandler()) design::openlink::failureHandler()(folderUrl(folder));
}

}  // namespace

QString folderNotOpenedText(const std::filesystem::path& folder) {
    return QStringLiteral("No file manager opened the folder. The file is in %1.")
        .arg(QString::fromStdString(folder.string()));
}

void setFolderOpenerForTesting(std::function<bool(const std::filesystem::path&)> opener) {
    folderOpener() = std::move(opener);
}

void showInFolder(const std::filesystem::path& file, std::function<void(const QString& why)> failed) {
    const auto folder = file.parent_path();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder(folder, failed);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                       "org.freedesktop.FileManager1", "ShowItems");
    const QString uri = QUrl::fromLocalFile(QString::fromStdString(file.string())).toString(QUrl::FullyEncoded);
    call << QStringList{uri} << QString();
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                     [folder, failed = std::move(failed)](QDBusPendingCallWatcher* done) {
                         if (done->isError()) openFolder(folder, failed);
                         done->deleteLater();
                     });
}

}  // namespace qv::app::transfer
