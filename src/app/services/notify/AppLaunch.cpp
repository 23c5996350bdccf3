#include "app/services/notify/AppLaunch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace qv::app::notify {

QString applicationProgram() {
    const QString here = QCoreApplication::applicationDirPath();
    // Installed: one bin folder. Built: src/widgets/ and src/notify/ beside src/app/.
    for (const QString& candidate :
         {QDir(here).filePath(QStringLiteral("quorvel")), QDir(here).filePath(QStringLiteral("../app/quorvel"))}) {
        const QFileInfo program(candidate);
        if (program.isFile() && program.isExecutable()) return program.canonicalFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("quorvel"));
}

bool openInApplication(const QString& link) {
    const QString program = applicationProgram();
    return !program.isEmpty() && QProcess::startDetached(program, {link});
}

}  // namespace qv::app::notify
