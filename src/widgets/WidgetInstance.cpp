#include "WidgetInstance.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QThread>

#include "app/startup/InstanceSocket.h"

namespace {

Q_LOGGING_CATEGORY(lcWidgetInstance, "quorvel.widgets")

// The running program takes its lock just before it listens: a start that
// comes in between tries again for a while.
constexpr int kHandOverMs = 3000;
constexpr int kRetryMs = 50;
constexpr qint64 kLongestLine = 256;  // "sync" is all a start says

}  // namespace

QString WidgetInstance::defaultSocketPath() {
    return qv::startup::instanceSocketPath(QStringLiteral("com.quorvel.widgets"));
}

WidgetInstance::WidgetInstance(const QString& socketPath, QObject* parent)
    : QObject(parent), path_(socketPath), lock_(socketPath + QStringLiteral(".lock")) {
    // Stale only when the program that holds it is gone, however long it ran.
    lock_.setStaleLockTime(0);
    connect(&server_, &QLocalServer::newConnection, this, &WidgetInstance::accept);
}

bool WidgetInstance::claim() {
    if (!lock_.tryLock(0)) return false;
    // A socket file left by a program that ended badly: the lock is ours, so is the name.
    QLocalServer::removeServer(path_);
    // Only this member's own programs may hand the running one a message.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(path_))
        qCWarning(lcWidgetInstance) << "the widgets run without hearing later starts:" << server_.errorString();
    return true;
}

bool WidgetInstance::handToRunning(const QByteArray& line) const {
    const QDeadlineTimer deadline(kHandOverMs);
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(path_);
        if (socket.waitForConnected(int(std::max<qint64>(1, deadline.remainingTime())))) {
            socket.write(line + '\n');
            const bool sent = socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime())));
            socket.disconnectFromServer();
            return sent;
        }
        if (deadline.hasExpired()) return false;
        QThread::msleep(kRetryMs);
    }
}

void WidgetInstance::accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) emit received(socket->readLine(kLongestLine).trimmed());
            // More than any start says without ending its line: not one of ours.
            if (socket->bytesAvailable() > kLongestLine) socket->abort();
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}
