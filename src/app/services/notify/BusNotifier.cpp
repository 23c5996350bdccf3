#include "app/services/notify/BusNotifier.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QThread>
#include <QUrl>
#include <QVariantMap>

namespace qv::app::notify {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr int kAnswerTimeoutMs = 800;  // a service that is there answers at once
constexpr int kServerDecidesTimeout = -1;

QDBusMessage methodCall(const char* method) {
    return QDBusMessage::createMethodCall(kService, kPath, kService, QString::fromLatin1(method));
}

QString noServiceText() { return QStringLiteral("No notification service answers on this desktop."); }

}  // namespace

BusNotifier::BusNotifier(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(std::move(bus)) {
    if (!bus_.isConnected()) return;
    // Any sender: the service's unique name changes when it restarts.
    bus_.connect(QString(), kPath, kService, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(uint, QString)));
    bus_.connect(QString(), kPath, kService, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint, uint)));
}

BusNotifier& BusNotifier::shared() {
    static BusNotifier* bus = [] {
        auto* made = new BusNotifier(QDBusConnection::sessionBus());
        // Its signals must arrive on the main thread, whoever asked first.
        if (QCoreApplication::instance() && made->thread() != QCoreApplication::instance()->thread())
            made->moveToThread(QCoreApplication::instance()->thread());
        return made;
    }();
    return *bus;
}

NotificationPermission BusNotifier::permission() {
    if (!bus_.isConnected()) return NotificationPermission::notDetermined;
    const auto answer = bus_.call(methodCall("GetCapabilities"), QDBus::Block, kAnswerTimeoutMs);
    if (answer.type() == QDBusMessage::ReplyMessage) {
        if (!answer.arguments().isEmpty()) {
            const bool markup = answer.arguments().first().toStringList().contains(QStringLiteral("body-markup"));
            std::lock_guard lock(capabilitiesMutex_);
            readsMarkup_ = markup;
        }
        return NotificationPermission::granted;
    }
    if (answer.errorName() == QLatin1String("org.freedesktop.DBus.Error.AccessDenied"))
        return NotificationPermission::denied;
    return NotificationPermission::notDetermined;
}

bool BusNotifier::readsMarkup() {
    {
        std::lock_guard lock(capabilitiesMutex_);
        if (readsMarkup_) return *readsMarkup_;
    }
    permission();  // outside the lock: it waits for the bus
    std::lock_guard lock(capabilitiesMutex_);
    return readsMarkup_.value_or(false);
}

PostResult BusNotifier::deliver(const NotificationRequest& request, std::uint32_t replaces) {
    if (!bus_.isConnected()) return {0, noServiceText()};
    // A service that reads markup would take "<b>" or "&" in a car's name as
    // its own; some read it in the summary too.
    const bool escape = readsMarkup();
    const auto plain = [escape](const QString& text) { return escape ? text.toHtmlEscaped() : text; };

    QStringList actions{QString::fromLatin1(kDefaultAction), QStringLiteral("Open")};
    if (request.carActions)
        actions << QString::fromLatin1(kSnoozeAction) << QStringLiteral("Snooze 3 h")
                << QString::fromLatin1(kMuteAction) << QStringLiteral("Mute until tomorrow");
    if (request.cancelAction) actions << QString::fromLatin1(kCancelAction) << QStringLiteral("Cancel");
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(request.urgency)));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("com.quorvel.app"));
    // The protocol takes a picture on disk as a file URI; a bare path reads as an icon name to some services.
    if (!request.imagePath.isEmpty())
        hints.insert(QStringLiteral("image-path"), QUrl::fromLocalFile(request.imagePath).toString(QUrl::FullyEncoded));
    if (request.silent) hints.insert(QStringLiteral("suppress-sound"), true);
    if (!request.desktopSound.isEmpty()) hints.insert(QStringLiteral("sound-name"), request.desktopSound);

    auto call = methodCall("Notify");
    call << QStringLiteral("Quorvel") << uint(replaces) << QStringLiteral("com.quorvel.app") << plain(request.summary)
         << plain(request.body) << actions << hints << kServerDecidesTimeout;
    const auto answer = bus_.call(call, QDBus::Block, kAnswerTimeoutMs);
    if (answer.type() != QDBusMessage::ReplyMessage) {
        const QString why = answer.errorMessage().isEmpty() ? noServiceText() : answer.errorMessage();
        return {0, why};
    }
    const uint id = answer.arguments().value(0).toUInt();
    if (id == 0) return {0, QStringLiteral("The notification service did not show it.")};
    return {id, {}};
}

void BusNotifier::withdraw(std::uint32_t id) {
    auto call = methodCall("CloseNotification");
    call << uint(id);
    bus_.call(call, QDBus::Block, kAnswerTimeoutMs);
}

void BusNotifier::onActionInvoked(uint id, const QString& action) { actionInvoked(id, action); }

void BusNotifier::onClosed(uint id, uint) { closed(id); }

}  // namespace qv::app::notify
