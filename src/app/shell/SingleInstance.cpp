#include "app/shell/SingleInstance.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <optional>

#include "app/shell/AppInfo.h"
#include "app/startup/InstanceSocket.h"

namespace qv::app::shell {

namespace {

Q_LOGGING_CATEGORY(lcInstance, "quorvel.instance")

constexpr int kReadTimeoutMs = 3000;  // a peer that says nothing is dropped
constexpr int kBacklog = 8;
constexpr qsizetype kMostBytes = SingleInstance::kMaxLines * (SingleInstance::kMaxLineBytes + 1);

// The socket address of `path`; none when the path does not fit.
std::optional<sockaddr_un> addressOf(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (bytes.isEmpty() || std::size_t(bytes.size()) >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, bytes.constData(), std::size_t(bytes.size()));
    return address;
}

// A stream socket connected to `path`, or -1 when nobody answers there.
int connectTo(const QString& path, int timeoutMs) {
    const auto address = addressOf(path);
    if (!address) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The user id of the process at the other end of a connected socket.
std::optional<uid_t> peerUser(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return std::nullopt;
    return credentials.uid;
}

}  // namespace

// One launch talking to the running instance: read until it closes, dropped
// when it floods or says nothing for too long.
class SingleInstance::Connection : public QObject {
public:
    Connection(int fd, SingleInstance* owner) : QObject(owner), fd_(fd), owner_(owner) {
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { read(); });
        auto* timeout = new QTimer(this);
        timeout->setSingleShot(true);
        connect(timeout, &QTimer::timeout, this, [this] { end(); });
        timeout->start(kReadTimeoutMs);
    }
    ~Connection() override { ::close(fd_); }

private:
    void read() {
        char chunk[4096];
        for (;;) {
            const ssize_t got = ::read(fd_, chunk, sizeof chunk);
            if (got > 0) {
                received_.append(chunk, got);
                // More than any honest message: drop the peer.
                if (received_.size() > kMostBytes) return end();
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            // The peer closed (or failed): what it sent is its message.
            if (got == 0) owner_->take(received_);
            return end();
        }
    }
    void end() {
        notifier_->setEnabled(false);
        deleteLater();
    }

    int fd_;
    SingleInstance* owner_;
    QSocketNotifier* notifier_;
    QByteArray received_;
};

namespace {

QString socketPathOf(const QString& socketName) {
    return QDir::isAbsolutePath(socketName) ? socketName : QDir(SingleInstance::runtimeFolder()).filePath(socketName);
}

}  // namespace

SingleInstance::SingleInstance(const QString& socketName, QObject* parent)
    : QObject(parent), path_(socketPathOf(socketName)), lock_(path_) {}

SingleInstance::~SingleInstance() {
    if (listener_ < 0) return;
    ::close(listener_);
    ::unlink(QFile::encodeName(path_).constData());
}

QString SingleInstance::defaultSocketName() { return startup::instanceSocketPath(QString::fromLatin1(kApplicationId)); }

QString SingleInstance::runtimeFolder() { return startup::runtimeFolder(); }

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
    const int fd = connectTo(path_, timeoutMs);
    if (fd < 0) return false;
    return sendLinks(fd, links);
}

bool SingleInstance::sendLinks(int fd, const QStringList& links) {
    QByteArray message;
    for (const QString& link : linksAmong(links)) message += link.toUtf8() + '\n';
    if (message.isEmpty()) message = "\n";  // nothing to open: just show the window
    qsizetype sent = 0;
    while (sent < message.size()) {
        const ssize_t wrote = ::send(fd, message.constData() + sent, std::size_t(message.size() - sent), MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        sent += wrote;
    }
    ::close(fd);
    return sent == message.size();
}

SingleInstance::Launch SingleInstance::launch(const QStringList& links) {
    if (listen() || !heldElsewhere_) return Launch::runs;
    // Another launch runs, or is starting this very moment: it opens them.
    bool sent = false;
    const bool answered = startup::InstanceLock::handOver([&](int remainingMs) {
        if (!isPrivateFolder(QFileInfo(path_).absolutePath())) return false;
        const int fd = connectTo(path_, remainingMs);
        if (fd < 0) return false;
        sent = sendLinks(fd, links);
        return true;
    });
    return answered && sent ? Launch::handedOver : Launch::unanswered;
}

bool SingleInstance::listen() {
    heldElsewhere_ = false;
    const QString folder = QFileInfo(path_).absolutePath();
    QString why;
    if (!isPrivateFolder(folder, &why)) {
        qCWarning(lcInstance) << "running without a single-instance socket:" << why;
        return false;
    }
    const auto address = addressOf(path_);
    if (!address) {
        qCWarning(lcInstance) << "running without a single-instance socket: the path is too long";
        return false;
    }
    if (listener_ >= 0) return true;
    if (!lock_.claim()) {
        heldElsewhere_ = true;
        return false;
    }
    // The place is ours: a socket file here was left by an instance that ended badly.
    const QByteArray file = QFile::encodeName(path_);
    ::unlink(file.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // The socket file is the user's alone, whatever the umask.
    const mode_t before = ::umask(0077);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
    ::umask(before);
    if (!bound || ::listen(fd, kBacklog) != 0) {
        qCWarning(lcInstance) << "cannot listen on" << path_ << std::strerror(errno);
        if (fd >= 0) ::close(fd);
        if (bound) ::unlink(file.constData());
        return false;
    }
    listener_ = fd;
    incoming_ = new QSocketNotifier(listener_, QSocketNotifier::Read, this);
    connect(incoming_, &QSocketNotifier::activated, this, &SingleInstance::accept);
    return true;
}

bool SingleInstance::listening() const { return listener_ >= 0; }

void SingleInstance::accept() {
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;  // none waiting (or a peer gone before it was taken)
        }
        if (peerUser(fd) != ::getuid()) {
            qCWarning(lcInstance) << "refused a connection from another user";
            ::close(fd);
            continue;
        }
        new Connection(fd, this);
    }
}

void SingleInstance::take(const QByteArray& all) {
    if (all.isEmpty() || all.size() > kMostBytes) return;  // a probe or an aborted peer: not a launch
    QStringList links;
    for (const QByteArray& line : all.split('\n')) {
        if (line.isEmpty()) continue;
        const QString text = QString::fromUtf8(line).trimmed();
        if (!isLinkText(text) || links.size() >= kMaxLines) continue;
        links << text;
    }
    emit linksReceived(links);
}

}  // namespace qv::app::shell
