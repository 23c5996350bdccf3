#include "app/design/FakeDesktop.h"

#include <QDBusMessage>

namespace qv::test {

void FakePortal::setScheme(const QDBusConnection& bus, uint scheme) {
    scheme_ = scheme;
    auto signal = QDBusMessage::createSignal("/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings",
                                             "SettingChanged");
    signal << QString("org.freedesktop.appearance") << QString("color-scheme")
           << QVariant::fromValue(QDBusVariant(scheme));
    bus.send(signal);
}

void FakePowerProfiles::setProfile(const QDBusConnection& bus, const QString& profile) {
    profile_ = profile;
    auto signal =
        QDBusMessage::createSignal("/net/hadess/PowerProfiles", "org.freedesktop.DBus.Properties", "PropertiesChanged");
    signal << QString("net.hadess.PowerProfiles") << QVariantMap{{"ActiveProfile", profile}} << QStringList();
    bus.send(signal);
}

PrivateBus::PrivateBus() {
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon_.waitForStarted(2000)) return;
    if (!daemon_.waitForReadyRead(2000)) return;
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus() {
    for (const auto& name : names_) QDBusConnection::disconnectFromBus(name);
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        if (!daemon_.waitForFinished(2000)) daemon_.kill();
    }
}

QDBusConnection PrivateBus::connect(const QString& name) {
    names_.push_back(name);
    return QDBusConnection::connectToBus(address_, name);
}

}  // namespace qv::test
