#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/services/notify/WidgetReload.h"

namespace widget_reload_round_trip_test {

// A private session bus for the two processes, ended with the test.
class PrivateBus {
public:
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty()) return;
        process_.start(daemon, {"--session", "--nofork", "--print-address=1"});
        if (!process_.waitForStarted(5000) || !process_.waitForReadyRead(5000)) return;
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~PrivateBus() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    const QString& address() const { return address_; }

private:
    QProcess process_;
    QString address_;
};

// The application's "Reload" signal, sent by this process, reaches the
// widget program listening in another.
TEST(WidgetReloadRoundTrip, TheBusSignalReachesTheWidgetProgram) {
    PrivateBus bus;
    if (bus.address().isEmpty()) GTEST_SKIP() << "no dbus-daemon on this machine";
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.path() + "/config");
    environment.insert("XDG_CACHE_HOME", home.path() + "/cache");
    environment.remove("QUORVEL_TEST");
    QProcess widgets;
    widgets.setProcessEnvironment(environment);
    widgets.start(QUORVEL_WIDGETS, {"--reload-probe"});
    ASSERT_TRUE(widgets.waitForStarted(10000));
    ASSERT_TRUE(widgets.waitForReadyRead(20000));
    ASSERT_EQ(widgets.readLine().trimmed(), "listening bus");

    const QDBusConnection sender = QDBusConnection::connectToBus(bus.address(), "widget-reload-test");
    ASSERT_TRUE(qv::app::notify::requestWidgetReload(sender));
    ASSERT_TRUE(widgets.waitForFinished(20000));
    EXPECT_EQ(widgets.readAllStandardOutput().trimmed(), "reloaded bus");
    EXPECT_EQ(widgets.exitCode(), 0);
    QDBusConnection::disconnectFromBus("widget-reload-test");
}

}  // namespace widget_reload_round_trip_test
