#include "app/kit/StartFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qv::design {

QString startFolderOf(const QString& downloads, const QString& home) {
    return !downloads.isEmpty() && QFileInfo(downloads).isDir() ? downloads : home;
}

QString startFolder() {
    return startFolderOf(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), QDir::homePath());
}

QString startPath(const QString& name) { return QDir(startFolder()).filePath(name); }

namespace {
QString& remembered() {
    static QString folder;  // main thread only, like the dialogs
    return folder;
}
}  // namespace

QString lastFolder() {
    const QString folder = remembered();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : startFolder();
}

void rememberFolderOf(const QString& file) {
    if (!file.isEmpty()) remembered() = QFileInfo(file).absolutePath();
}

}  // namespace qv::design
