#include "app/startup/InstanceSocket.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

namespace qv::startup {

QString runtimeFolder() {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty()) return xdg;
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

QString instanceSocketPath(const QString& programId) {
    QString name = programId;
    const QByteArray home = qgetenv("QUORVEL_HOME");
    if (!home.isEmpty())
        name += '-' + QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(12));
    return QDir(runtimeFolder()).filePath(name);
}

}  // namespace qv::startup
