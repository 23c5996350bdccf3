#pragma once
// A private D-Bus daemon with stand-ins for the settings portal and the
// power profiles daemon, for SystemPrefs' tests.

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QProcess>
#include <QString>

namespace qv::test {

// The portal's Settings interface; without ReadOne it is an old portal that
// only has Read, which wraps the value in a second variant.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    explicit FakePortal(uint scheme) : scheme_(scheme) {}
    // Changes the scheme and announces it on the bus, as the portal does.
    void setScheme(const QDBusConnection& bus, uint scheme);

public slots:
    QDBusVariant Read(const QString& group, const QString& key) {
        if (group != "org.freedesktop.appearance" || key != "color-scheme") return {};
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme_)));
    }

protected:
    uint scheme_;
};

class FakePortalV2 : public FakePortal {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    using FakePortal::FakePortal;

public slots:
    QDBusVariant ReadOne(const QString& group, const QString& key) {
        if (group != "org.freedesktop.appearance" || key != "color-scheme") return {};
        return QDBusVariant(scheme_);
    }
};

class FakePowerProfiles : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.hadess.PowerProfiles")
    Q_PROPERTY(QString ActiveProfile READ activeProfile)
public:
    explicit FakePowerProfiles(QString profile) : profile_(std::move(profile)) {}
    QString activeProfile() const { return profile_; }
    void setProfile(const QDBusConnection& bus, const QString& profile);

private:
    QString profile_;
};

// Starts its own dbus-daemon; `valid()` is false when none could start.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    bool valid() const { return !address_.isEmpty(); }
    // A new connection to the bus under a name of its own.
    QDBusConnection connect(const QString& name);

private:
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

}  // namespace qv::test
