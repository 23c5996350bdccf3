#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/services/notify/WidgetReload.h"
#include "core/model/Account.h"
#include "core/model/Car.h"
#include "core/model/Record.h"
#include "core/store/CacheFiles.h"
#include "core/store/Store.h"
#include "support/PrivateKeyring.h"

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

// Where no bus signal comes, the widget program sees the application write
// the store and reloads. A signed-in member is needed (a signed-out store
// looks the same whatever it holds), so this runs on a private keyring that
// both processes read.
TEST(WidgetReloadRoundTrip, AStoreWriteReachesTheWidgetProgramWithoutTheBus) {
    qv::test::PrivateKeyring keyring;
    if (!keyring.skipReason().empty()) GTEST_SKIP() << keyring.skipReason();
    const auto run =
        keyring.run("WidgetReloadStoreRun.DISABLED_AppWritesTheStore", {{"QUORVEL_HOME", keyring.folder().string()}});
    ASSERT_TRUE(run.finished) << run.output;
    if (run.keyringSilent) GTEST_SKIP() << "gnome-keyring-daemon did not answer on the private bus";
    EXPECT_TRUE(run.passed) << run.output;
}

// The child of the test above, on the private keyring: it plays the
// application, the widget program runs beside it.
TEST(WidgetReloadStoreRun, DISABLED_AppWritesTheStore) {
    if (!qv::test::PrivateKeyring::onPrivateKeyring()) GTEST_SKIP() << "runs only on a private keyring";
    const std::filesystem::path home = std::getenv("QUORVEL_HOME");
    qv::Store::configure({home / "config", home / "cache", qv::test::PrivateKeyring::store(), std::nullopt});
    ASSERT_TRUE(qv::Store::setServerURL(std::string("http://127.0.0.1:9")).ok());
    qv::Store::writeSessionCookie(std::string("a-session"));
    ASSERT_TRUE(qv::Store::isSignedIn());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("QUORVEL_TEST");
    environment.remove("QUORVEL_SERVER_URL");
    QProcess widgets;
    widgets.setProcessEnvironment(environment);
    widgets.start(QUORVEL_WIDGETS, {"--reload-probe"});
    ASSERT_TRUE(widgets.waitForStarted(10000));
    ASSERT_TRUE(widgets.waitForReadyRead(20000));
    ASSERT_TRUE(widgets.readLine().trimmed().startsWith("listening"));

    // The car list as the application caches it after a refresh; no signal.
    qv::Summary summary;
    qv::Vehicle car;
    car.vin = "5YJ3E7EB2NF000001";
    car.name.wrappedValue = std::string("Nova");
    summary.vehicles = std::vector{car};
    ASSERT_TRUE(qv::cachefiles::write("summary", qv::encode(summary)).ok());

    ASSERT_TRUE(widgets.waitForFinished(20000)) << "no reload after the store changed";
    EXPECT_EQ(widgets.readAllStandardOutput().trimmed(), "reloaded store");
    EXPECT_EQ(widgets.exitCode(), 0);
}

}  // namespace widget_reload_round_trip_test
