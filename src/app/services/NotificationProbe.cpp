#include "app/services/NotificationProbe.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace qv::app {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kAnswerTimeoutMs = 800;  // a service that is there answers at once
constexpr int kShownForMs = 6000;

class BusProbe final : public NotificationProbe {
public:
    NotificationPermission permission() override {
        auto bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return NotificationPermission::notDetermined;
        const auto call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("GetCapabilities"));
        const auto answer = bus.call(call, QDBus::Block, kAnswerTimeoutMs);
        if (answer.type() == QDBusMessage::ReplyMessage) return NotificationPermission::granted;
        if (answer.errorName() == QLatin1String("org.freedesktop.DBus.Error.AccessDenied"))
            return NotificationPermission::denied;
        return NotificationPermission::notDetermined;
    }

    bool notify(const QString& title, const QString& body) override {
        auto bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return false;
        auto call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
        call << QStringLiteral("Quorvel") << uint(0) << QStringLiteral("com.quorvel.app") << title << body
             << QStringList() << QVariantMap() << kShownForMs;
        return bus.call(call, QDBus::Block, kAnswerTimeoutMs).type() == QDBusMessage::ReplyMessage;
    }
};

NotificationProbe* installed = nullptr;

}  // namespace

QString permissionWord(NotificationPermission permission) {
    switch (permission) {
        case NotificationPermission::granted:
            return QStringLiteral("granted");
        case NotificationPermission::denied:
            return QStringLiteral("denied");
        case NotificationPermission::notDetermined:
            break;
    }
    return QStringLiteral("default");
}

NotificationProbe& NotificationProbe::current() {
    static BusProbe bus;
    return installed ? *installed : bus;
}

void NotificationProbe::install(NotificationProbe* probe) { installed = probe; }

}  // namespace qv::app
