#include "app/services/notify/AppLaunch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace qv::app::notify {

QString siblingProgram(const QString& name, const QString& buildFolder) {
    const QDir here(QCoreApplication::applicationDirPath());
    // Installed: one bin folder. Built: src/app/, src/widgets/, src/notify/ side by side.
    for (const QString& candidate :
         {here.filePath(name), here.filePath(QStringLiteral("../%1/%2").arg(buildFolder, name))}) {
        const QFileInfo program(candidate);
        if (program.isFile() && program.isExecutable()) return program.canonicalFilePath();
    }
    return QStandardPaths::findExecutable(name);
}

bool startSibling(const QString& name, const QString& buildFolder, const QStringList& arguments) {
    const QString program = siblingProgram(name, buildFolder);
    return !program.isEmpty() && QProcess::startDetached(program, arguments);
}

bool openInApplication(const QString& link) {
    return startSibling(QStringLiteral("quorvel"), QStringLiteral("app"), {link});
}

bool syncDesktopWidgets() {
    // A start beside a running one hands it "sync" and ends.
    return startSibling(QStringLiteral("quorvel-widgets"), QStringLiteral("widgets"), {});
}

}  // namespace qv::app::notify
