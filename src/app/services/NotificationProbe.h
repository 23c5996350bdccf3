#pragma once
// Whether this desktop shows notifications at all, and the plain test
// notification: the desktop notification service on the session bus
// (org.freedesktop.Notifications), asked directly. Tests put a fake in its
// place.

#include <QString>

namespace qv::app {

enum class NotificationPermission {
    granted,        // the service answers
    denied,         // the service answered with a refusal
    notDetermined,  // no service answers (no session bus, nobody owns the name)
};

// "granted", "denied", "default": the words the rules page is built on.
QString permissionWord(NotificationPermission permission);

class NotificationProbe {
public:
    virtual ~NotificationProbe() = default;
    // Asks the service for its capabilities; blocks for at most a short while.
    virtual NotificationPermission permission() = 0;
    // Posts one plain notification; false when nobody took it.
    virtual bool notify(const QString& title, const QString& body) = 0;

    // The probe in use: the session bus's, unless a test installed another.
    static NotificationProbe& current();
    // Installs `probe` (not owned) for a test; null goes back to the bus.
    static void install(NotificationProbe* probe);
};

}  // namespace qv::app
