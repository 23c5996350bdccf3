#include "app/shell/SingleInstance.h"

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>

#include "app/shell/AppInfo.h"

namespace qv::app::shell {

namespace {

Q_LOGGING_CATEGORY(lcInstance, "quorvel.instance")

constexpr int kReadTimeoutMs = 3000;  // a peer that says nothing is dropped
constexpr const char* kDropped = "qvDropped";

// Ends a connection without taking anything it sent.
void drop(QLocalSocket* socket) {
    socket->setProperty(kDropped, true);
    socket->abort();
}

// The user id of the process at the other end of a connected socket.
std::optional<uid_t> peerUser(QLocalSocket* socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return std::nullopt;
    return credentials.uid;
}

}  // namespace

SingleInstance::SingleInstance(const QString& socketName, QObject* parent) : QObject(parent) {
    path_ = QDir::isAbsolutePath(socketName) ? socketName : QDir(runtimeFolder()).filePath(socketName);
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
}

// A profile of its own (QUORVEL_HOME: tests, `make run`) is an instance of
// its own, so that it never hands its links to the member's application.
QString SingleInstance::defaultSocketName() {
    QString name = QString::fromLatin1(kApplicationId);
    const QByteArray home = qgetenv("QUORVEL_HOME");
    if (!home.isEmpty())
        name += '-' + QString::fromLatin1(QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(12));
    return QDir(runtimeFolder()).filePath(name);
}

QString SingleInstance::runtimeFolder() {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty()) return xdg;
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

bool SingleInstance::isPrivateFolder(const QString& folder, QString* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = QString::fromLatin1(reason);
        return false;
    };
    if (folder.isEmpty()) return fail("no runtime folder");
    const QFileInfo info(folder);
    if (!info.exists() || !info.isDir()) return fail("the runtime folder is missing");
    if (info.ownerId() != ::getuid()) return fail("the runtime folder belongs to another user");
    const auto open = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (info.permissions() & open) return fail("the runtime folder is open to other users");
    return true;
}

bool SingleInstance::isLinkText(const QString& text) {
    if (text.isEmpty() || text.toUtf8().size() > kMaxLineBytes) return false;
    if (!text.startsWith(QStringLiteral("quorvel:"), Qt::CaseInsensitive)) return false;
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QStringList SingleInstance::linksAmong(const QStringList& arguments) {
    QStringList links;
    for (const QString& argument : arguments)
        if (isLinkText(argument) && links.size() < kMaxLines) links << argument;
    return links;
}

bool SingleInstance::forward(const QStringList& links, int timeoutMs) {
    if (!isPrivateFolder(QFileInfo(path_).absolutePath())) return false;
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    QByteArray message;
    for (const QString& link : linksAmong(links)) message += link.toUtf8() + '\n';
    if (message.isEmpty()) message = "\n";  // nothing to open: just show the window
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
    return true;
}

bool SingleInstance::listen() {
    const QString folder = QFileInfo(path_).absolutePath();
    QString why;
    if (!isPrivateFolder(folder, &why)) {
        qCWarning(lcInstance) << "running without a single-instance socket:" << why;
        return false;
    }
    // Qt's listen replaces a socket file that is in the way, so ask first
    // whether an instance answers on it; a file nobody answers on was left
    // by an instance that ended badly.
    QLocalSocket probe;
    probe.connectToServer(path_);
    if (probe.waitForConnected(500)) {
        qCWarning(lcInstance) << "another instance answers on" << path_;
        return false;
    }
    QLocalServer::removeServer(path_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path_)) {
        qCWarning(lcInstance) << "cannot listen on" << path_ << server_->errorString();
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return true;
}

bool SingleInstance::listening() const { return server_ && server_->isListening(); }

void SingleInstance::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (peerUser(socket) != ::getuid()) {
            qCWarning(lcInstance) << "refused a connection from another user";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setReadBufferSize(kMaxLines * (kMaxLineBytes + 1));
        auto* timeout = new QTimer(socket);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, socket, [socket] { drop(socket); });
        timeout->start(kReadTimeoutMs);
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            read(socket);
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, this, [socket] {
            // More than any honest message: drop the peer.
            if (socket->bytesAvailable() > kMaxLines * (kMaxLineBytes + 1)) drop(socket);
        });
        if (socket->state() == QLocalSocket::UnconnectedState) {
            read(socket);
            socket->deleteLater();
        }
    }
}

void SingleInstance::read(QLocalSocket* socket) {
    if (socket->property(kDropped).toBool()) return;
    const QByteArray all = socket->readAll();
    if (all.size() > kMaxLines * (kMaxLineBytes + 1)) return;
    QStringList links;
    for (const QByteArray& line : all.split('\n')) {
        if (line.isEmpty()) continue;
        const QString text = QString::fromUtf8(line).trimmed();
        if (!isLinkText(text) || links.size() >= kMaxLines) continue;
        links << text;
    }
    if (all.isEmpty()) return;  // a probe or an aborted peer: not a launch
    emit linksReceived(links);
}

}  // namespace qv::app::shell
