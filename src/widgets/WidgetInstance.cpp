#include "WidgetInstance.h"

#include <QLocalSocket>
#include <QLoggingCategory>

#include "app/startup/InstanceSocket.h"

namespace {

Q_LOGGING_CATEGORY(lcWidgetInstance, "quorvel.widgets")

constexpr qint64 kLongestLine = 256;  // "sync" is all a start says

}  // namespace

QString WidgetInstance::defaultSocketPath() {
    return qv::startup::instanceSocketPath(QStringLiteral("com.quorvel.widgets"));
}

WidgetInstance::WidgetInstance(const QString& socketPath, QObject* parent)
    : QObject(parent), path_(socketPath), lock_(socketPath) {
    connect(&server_, &QLocalServer::newConnection, this, &WidgetInstance::accept);
}

bool WidgetInstance::claim() {
    if (!lock_.claim()) return false;
    // A socket file left by a program that ended badly: the lock is ours, so is the name.
    QLocalServer::removeServer(path_);
    // Only this member's own programs may hand the running one a message.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(path_))
        qCWarning(lcWidgetInstance) << "the widgets run without hearing later starts:" << server_.errorString();
    return true;
}

bool WidgetInstance::handToRunning(const QByteArray& line) const {
    // Once connected, the line goes once, whatever comes of it.
    bool sent = false;
    const bool answered = qv::startup::InstanceLock::handOver([&](int remainingMs) {
        QLocalSocket socket;
        socket.connectToServer(path_);
        if (!socket.waitForConnected(remainingMs)) return false;
        socket.write(line + '\n');
        sent = socket.waitForBytesWritten(remainingMs);
        socket.disconnectFromServer();
        return true;
    });
    return answered && sent;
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
