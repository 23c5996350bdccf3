#include "NotificationServer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QMetaObject>

namespace qv::app::test {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
const QString kServerConnection = QStringLiteral("notify-test-server");

}  // namespace

uint NotificationService::Notify(const QString&, uint replaces, const QString&, const QString& summary,
                                 const QString& body, const QStringList& actions, const QVariantMap& hints, int) {
    std::lock_guard lock(mutex_);
    const uint id = replaces ? replaces : ++last_;
    received_.push_back({replaces, summary, body, actions, hints, id});
    return id;
}

void NotificationService::CloseNotification(uint id) {
    {
        std::lock_guard lock(mutex_);
        closed_.push_back(id);
    }
    auto bus = QDBusConnection(kServerConnection);
    auto signal = QDBusMessage::createSignal(kPath, kService, QStringLiteral("NotificationClosed"));
    signal << id << uint(3);
    bus.send(signal);
}

PrivateBus::PrivateBus() {
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted(3000) || !daemon_.waitForReadyRead(3000)) {
        why_ = QStringLiteral("dbus-daemon did not start: ") + daemon_.errorString();
        return;
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    serve();
}

PrivateBus::PrivateBus(const QString& address) : address_(address) { serve(); }

void PrivateBus::serve() {
    auto bus = QDBusConnection::connectToBus(address_, kServerConnection);
    if (!bus.isConnected()) {
        why_ = QStringLiteral("no connection to the private bus");
        address_.clear();
        return;
    }
    service_ = new NotificationService;
    service_->moveToThread(&thread_);
    thread_.start();
    bus.registerObject(kPath, service_, QDBusConnection::ExportAllSlots);
    bus.registerService(kService);
}

PrivateBus::~PrivateBus() {
    QDBusConnection::disconnectFromBus(kServerConnection);
    QDBusConnection::disconnectFromBus(QStringLiteral("notify-test-client"));
    thread_.quit();
    thread_.wait();
    delete service_;
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        if (!daemon_.waitForFinished(2000)) daemon_.kill();
        daemon_.waitForFinished(2000);
    }
}

bool PrivateBus::serviceLeaves() {
    QDBusConnection::disconnectFromBus(kServerConnection);
    // The bus lets the name go when it sees the connection end, a moment
    // later: it is asked until it says so (each answer is a round trip).
    auto watcher = client(QStringLiteral("notify-test-watcher"));
    QDeadlineTimer limit(10'000);
    bool gone = false;
    while (!gone && !limit.hasExpired()) {
        const auto owned = watcher.interface()->isServiceRegistered(QString::fromLatin1(kService));
        gone = owned.isValid() && !owned.value();
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("notify-test-watcher"));
    return gone;
}

QDBusConnection PrivateBus::client(const QString& name) { return QDBusConnection::connectToBus(address_, name); }

void PrivateBus::invokeAction(uint id, const QString& action) {
    auto signal = QDBusMessage::createSignal(kPath, kService, QStringLiteral("ActionInvoked"));
    signal << id << action;
    QDBusConnection(kServerConnection).send(signal);
}

void PrivateBus::closedByMember(uint id) {
    auto signal = QDBusMessage::createSignal(kPath, kService, QStringLiteral("NotificationClosed"));
    signal << id << uint(2);
    QDBusConnection(kServerConnection).send(signal);
}

}  // namespace qv::app::test
