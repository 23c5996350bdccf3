#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPalette>

#include "app/design/Appearance.h"
#include "app/design/FakeDesktop.h"
#include "app/design/SystemPrefs.h"
#include "core/store/AppearanceSetting.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "support/TestHome.h"

namespace qv::design {
namespace {

// Counts the emissions of a signal while it lives.
struct Counter {
    template <class Sender, class Signal>
    Counter(Sender* sender, Signal signal) {
        connection = QObject::connect(sender, signal, [this] { ++count; });
    }
    ~Counter() { QObject::disconnect(connection); }
    int count = 0;
    QMetaObject::Connection connection;
};

TEST(SystemPrefs, ReadsThePortalColorScheme) {
    struct Case {
        QVariant value;
        std::optional<bool> dark;
    };
    const Case cases[] = {
        {QVariant(1u), true},
        {QVariant(2u), false},
        {QVariant(0u), std::nullopt},  // no preference: the style hints decide
        {QVariant(7u), std::nullopt},
        {QVariant(QStringLiteral("dark")), std::nullopt},
        {QVariant(), std::nullopt},
        // ReadOne answers a variant; the older Read a variant inside a variant.
        {QVariant::fromValue(QDBusVariant(1u)), true},
        {QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(2u)))), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemPrefs::darkFromColorScheme(c.value), c.dark) << c.value.typeName();
    }
}

TEST(SystemPrefs, PowerSaverIsLowPower) {
    EXPECT_TRUE(SystemPrefs::lowPowerFromProfile("power-saver"));
    EXPECT_FALSE(SystemPrefs::lowPowerFromProfile("balanced"));
    EXPECT_FALSE(SystemPrefs::lowPowerFromProfile(""));
}

TEST(SystemPrefs, OverridesSignalOnlyRealChanges) {
    qv::test::TestHome home;
    auto& prefs = SystemPrefs::instance();
    prefs.setDarkSchemeForTesting(false);
    Counter dark(&prefs, &SystemPrefs::darkSchemeChanged);
    Counter motion(&prefs, &SystemPrefs::reduceMotionChanged);

    prefs.setDarkSchemeForTesting(true);
    prefs.setDarkSchemeForTesting(true);
    prefs.setDarkSchemeForTesting(false);
    EXPECT_EQ(dark.count, 2);
    EXPECT_FALSE(prefs.darkScheme());

    prefs.setReduceMotionForTesting(true);
    prefs.setReduceMotionForTesting(true);
    EXPECT_EQ(motion.count, 1);
    EXPECT_TRUE(prefs.reduceMotion());
    prefs.setReduceMotionForTesting(std::nullopt);
    prefs.setDarkSchemeForTesting(std::nullopt);
}

// The window paints the application palette from the scheme; reading it
// back would make a dark "auto" window stay dark whatever the desktop says.
TEST(SystemPrefs, WithoutAPortalTheApplicationPaletteIsNeverReadBack) {
    const QPalette original = QGuiApplication::palette();
    std::vector<bool> schemes;
    for (const QColor window : {QColor(Qt::black), QColor(Qt::white)}) {
        QPalette painted = original;
        painted.setColor(QPalette::Window, window);
        QGuiApplication::setPalette(painted);
        SystemPrefs prefs;  // a private one, which asks no portal
        schemes.push_back(prefs.darkScheme());
    }
    QGuiApplication::setPalette(original);
    EXPECT_EQ(schemes[0], schemes[1]);
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    EXPECT_FALSE(schemes[0]);  // no platform scheme to ask: light
#endif
}

TEST(SystemPrefs, GentleMotionIsStoredInTheAppSuite) {
    qv::test::TestHome home;
    auto& prefs = SystemPrefs::instance();
    prefs.setGentleMotion(true);
    EXPECT_TRUE(prefs.reduceMotion());
    EXPECT_TRUE(qv::prefs::get(qv::prefs::gentleMotion));
    prefs.setGentleMotion(false);
    EXPECT_FALSE(prefs.reduceMotion());
}

TEST(Appearance, AutoFollowsTheDesktopSchemeOthersAreFixed) {
    qv::test::TestHome home;
    auto& prefs = SystemPrefs::instance();
    prefs.setDarkSchemeForTesting(true);
    EXPECT_EQ(schemeFor(Appearance::Auto), Scheme::Dark);
    EXPECT_EQ(schemeFor(Appearance::Art), Scheme::Light);
    EXPECT_EQ(schemeFor(Appearance::Light), Scheme::Light);
    prefs.setDarkSchemeForTesting(false);
    EXPECT_EQ(schemeFor(Appearance::Auto), Scheme::Light);
    EXPECT_EQ(schemeFor(Appearance::Space), Scheme::Dark);
    EXPECT_EQ(schemeFor(Appearance::Dark), Scheme::Dark);
    prefs.setDarkSchemeForTesting(std::nullopt);
}

TEST(Appearance, PreferenceStoresAndNotifies) {
    qv::test::TestHome home;
    auto& preference = AppearancePreference::instance();
    preference.reload();
    Counter changed(&preference, &AppearancePreference::changed);
    preference.set("art");
    EXPECT_EQ(preference.value(), Appearance::Art);
    EXPECT_EQ(qv::appearance::value(), "art");
    preference.set("art");
    preference.set("bogus");  // stored as given, read as the default
    EXPECT_EQ(preference.value(), Appearance::Space);
    EXPECT_EQ(changed.count, 2);
}

}  // namespace
}  // namespace qv::design

namespace qv::design {
namespace {

// Spins the event loop until `done` or the time has passed.
template <class Done>
bool waitFor(Done done, int ms = 2000) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class DesktopBus : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bus.valid()) GTEST_SKIP() << "no dbus-daemon could start";
        service = bus.connect("fake-desktop");
        client = bus.connect("quorvel");
        ASSERT_TRUE(service.isConnected());
        ASSERT_TRUE(client.isConnected());
    }
    void servePortal(qv::test::FakePortal& portal) {
        ASSERT_TRUE(
            service.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerService("org.freedesktop.portal.Desktop"));
    }
    qv::test::TestHome home;
    qv::test::PrivateBus bus;
    QDBusConnection service{QString()};
    QDBusConnection client{QString()};
};

TEST_F(DesktopBus, PortalSchemeAndItsChanges) {
    qv::test::FakePortalV2 portal(1);
    servePortal(portal);
    SystemPrefs prefs;
    int changes = 0;
    QObject::connect(&prefs, &SystemPrefs::darkSchemeChanged, [&] { ++changes; });
    prefs.connectToDesktop(client, client);
    EXPECT_TRUE(waitFor([&] { return prefs.darkScheme(); }));

    portal.setScheme(service, 2);
    EXPECT_TRUE(waitFor([&] { return !prefs.darkScheme(); }));
    portal.setScheme(service, 1);
    EXPECT_TRUE(waitFor([&] { return prefs.darkScheme(); }));
    EXPECT_EQ(changes, 3);
}

TEST_F(DesktopBus, OldPortalAnswersThroughRead) {
    qv::test::FakePortal portal(1);
    servePortal(portal);
    SystemPrefs prefs;
    prefs.connectToDesktop(client, client);
    EXPECT_TRUE(waitFor([&] { return prefs.darkScheme(); }));
}

TEST_F(DesktopBus, PowerSaverProfileIsLowPower) {
    qv::test::FakePowerProfiles power("power-saver");
    ASSERT_TRUE(service.registerObject("/net/hadess/PowerProfiles", &power, QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(service.registerService("net.hadess.PowerProfiles"));
    SystemPrefs prefs;
    prefs.connectToDesktop(client, client);
    EXPECT_TRUE(waitFor([&] { return prefs.lowPower(); }));
    power.setProfile(service, "balanced");
    EXPECT_TRUE(waitFor([&] { return !prefs.lowPower(); }));
}

TEST_F(DesktopBus, NobodyAnsweringKeepsTheFallbacks) {
    SystemPrefs prefs;
    prefs.connectToDesktop(client, client);
    // The bus refuses calls to absent services at once; give that time to arrive.
    waitFor([] { return false; }, 300);
    EXPECT_FALSE(prefs.lowPower());
    EXPECT_EQ(prefs.darkScheme(), SystemPrefs::darkFromStyleHints());
}

}  // namespace
}  // namespace qv::design
