#include "app/startup/LateLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QStringList>

namespace qv::startup {

namespace {

QStringList moduleFolders() {
    QStringList folders;
    if (QCoreApplication::instance()) {
        folders << QCoreApplication::applicationDirPath();
#ifdef QUORVEL_MODULE_BESIDE
        folders << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(QUORVEL_MODULE_BESIDE));
#endif
    }
#ifdef QUORVEL_MODULE_INSTALL_DIR
    folders << QStringLiteral(QUORVEL_MODULE_INSTALL_DIR);
#endif
#ifdef QUORVEL_MODULE_BUILD_DIR
    folders << QStringLiteral(QUORVEL_MODULE_BUILD_DIR);  // a program run from its build folder
#endif
    return folders;
}

}  // namespace

QFunctionPointer lateSymbol(const QString& name, const char* symbol, QString* error) {
    QStringList reasons;
    for (const QString& folder : moduleFolders()) {
        const QString path = QDir(folder).filePath(QStringLiteral("lib") + name + QStringLiteral(".so"));
        if (!QFile::exists(path)) continue;
        QLibrary library(path);
        if (QFunctionPointer found = library.resolve(symbol)) return found;
        reasons << library.errorString();
    }
    if (error)
        *error = reasons.isEmpty() ? QStringLiteral("The module %1 is not installed.").arg(name) : reasons.join(u'\n');
    return nullptr;
}

}  // namespace qv::startup
