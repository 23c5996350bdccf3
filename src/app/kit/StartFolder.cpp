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

}  // namespace qv::design
