#pragma once
// The notifier on org.freedesktop.Notifications over a D-Bus connection: the
// session bus for the application, a private bus for tests.

#include <QDBusConnection>
#include <QObject>
#include <mutex>
#include <optional>

#include "app/services/notify/Notifier.h"

namespace qv::app::notify {

class BusNotifier final : public QObject, public Notifier {
    Q_OBJECT
public:
    explicit BusNotifier(QDBusConnection bus, QObject* parent = nullptr);

    // The session bus's notifier, made on first use and living on the main thread.
    static BusNotifier& shared();

    NotificationPermission permission() override;

protected:
    PostResult deliver(const NotificationRequest& request, std::uint32_t replaces) override;
    void withdraw(std::uint32_t id) override;

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

private:
    bool readsMarkup();

    QDBusConnection bus_;
    // Learnt from the service's capabilities; posts run on any thread.
    std::mutex capabilitiesMutex_;
    std::optional<bool> readsMarkup_;
};

}  // namespace qv::app::notify
