#pragma once
// A private session bus and a small notification service of the test's own
// on it, answering on a thread of its own so that the notifier's blocking
// calls get their answers.

#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QVariantMap>
#include <mutex>
#include <vector>

namespace qv::app::test {

struct ReceivedNotification {
    uint replaces = 0;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    uint id = 0;
};

class NotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    std::vector<ReceivedNotification> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    std::vector<uint> closed() const {
        std::lock_guard lock(mutex_);
        return closed_;
    }

public slots:
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body-markup")}; }
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int timeout);
    void CloseNotification(uint id);

private:
    mutable std::mutex mutex_;
    std::vector<ReceivedNotification> received_;
    std::vector<uint> closed_;
    uint last_ = 0;
};

class PrivateBus {
public:
    PrivateBus();
    // The service on a bus already running at `address` (a keyring's own).
    explicit PrivateBus(const QString& address);
    ~PrivateBus();
    bool up() const { return !address_.isEmpty(); }
    QString why() const { return why_; }
    // A client connection of its own for the notifier under test; another
    // name gives another connection.
    QDBusConnection client(const QString& name = QStringLiteral("notify-test-client"));
    NotificationService& service() { return *service_; }

    // The service leaves the bus: true once the bus says the name has no
    // owner, so that a call made after it cannot reach the service.
    bool serviceLeaves();

    // What the service tells its listeners.
    void invokeAction(uint id, const QString& action);
    void closedByMember(uint id);

private:
    void serve();
    QProcess daemon_;
    QString address_;
    QString why_;
    QThread thread_;
    NotificationService* service_ = nullptr;
};

}  // namespace qv::app::test
