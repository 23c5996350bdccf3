// The push side fed by hand: what a pushed alert records, whether it shows
// while the window is open, when it calls for a check; and the null transport.

#include <gtest/gtest.h>

#include "app/design/FakeDesktop.h"
#include "app/services/notify/AlertPoster.h"
#include "app/services/notify/FakeNotifier.h"
#include "app/services/notify/PushSide.h"
#include "app/services/notify/WidgetReload.h"
#include "app/support/EventLoop.h"
#include "core/store/CacheFiles.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"
#include "support/TestHome.h"

namespace qv::app::test {
namespace {

using namespace notify;

TEST(PushSideTest, APushedAlertIsRememberedAndDoesNotRepeatWhatWasShownHere) {
    qv::test::TestHome home;
    FakeNotifier notifier;
    Notifier::install(&notifier);
    prefs::set(prefs::lastEventTs, 5000.0);
    ASSERT_TRUE(postAlertNotification({"Charge complete", "", "event-77", "info", {}, {}, {}, {}, {}}).shown());
    rememberAlertTitle("Unlocked");

    struct Case {
        const char* name;
        ArrivingAlert alert;
        Presentation shown;
    };
    const Case cases[] = {
        {"local", {"Charge complete", Json{{"ev", {{"id", 77}}}}, false}, Presentation::full},
        {"push of what we showed", {"Charge complete", Json{{"ev", {{"id", 77}}}}, true}, Presentation::listOnly},
        {"push of something new", {"Door", Json{{"ev", {{"id", 78}, {"ts", 9000.0}}}}, true}, Presentation::full},
        {"push without id, same title", {"Unlocked", Json::object(), true}, Presentation::none},
        {"push without id, new title", {"Locked", Json{{"ev", "odd"}}, true}, Presentation::full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(foregroundPresentation(c.alert), c.shown);
    }
    const auto told = store::recentPushedEventIds();
    EXPECT_NE(std::find(told.begin(), told.end(), 78), told.end());
    EXPECT_EQ(prefs::get(prefs::lastEventTs), 9000.0);  // moved by the push, never back
    rememberPushedEvent(Json{{"ev", {{"ts", 10.0}}}}, true);
    EXPECT_EQ(prefs::get(prefs::lastEventTs), 9000.0);
    Notifier::install(nullptr);
}

class ReloadHeard : public QObject {
    Q_OBJECT
public:
    int count = 0;
public slots:
    void reload() { ++count; }
};

// What an alert leaves behind, key by key: its time and id always; its car's
// widget stamp only while someone is signed in; the widgets' reload only when
// asked for.
TEST(PushSideTest, ARememberedAlertStampsItsCarForTheWidgetsWhileSignedIn) {
    qv::test::TestHome home;
    qv::test::PrivateBus bus;
    if (!bus.valid()) GTEST_SKIP() << "no dbus-daemon could start";
    QDBusConnection app = bus.connect(QStringLiteral("app"));
    QDBusConnection widgets = bus.connect(QStringLiteral("widgets"));
    ReloadHeard heard;
    ASSERT_TRUE(widgets.connect(QString(), QString::fromLatin1(kWidgetsPath), QString::fromLatin1(kWidgetsInterface),
                                QString::fromLatin1(kWidgetsReload), &heard, SLOT(reload())));
    setWidgetReloadBusForTesting(app);
    constexpr const char* kCar = "5YJ3E7EB2NF000001";
    const auto stamp = [&] { return cachefiles::read(std::string("widget.refresh.") + kCar); };

    // Signed out: remembered, but no car is stamped.
    rememberPushedEvent(Json{{"ev", {{"id", 5}, {"ts", 100.0}, {"vin", kCar}}}}, true, 1000);
    EXPECT_EQ(prefs::get(prefs::lastEventTs), 100.0);
    EXPECT_EQ(store::recentPushedEventIds(), std::vector<std::int64_t>{5});
    EXPECT_FALSE(stamp());

    ASSERT_TRUE(Store::setServerURL(std::string("http://127.0.0.1:9")).ok());
    Store::writeSessionCookie(std::string("a-session"));
    ASSERT_TRUE(Store::isSignedIn());
    // A foreign time does not stop the id or the car; no reload asked.
    rememberPushedEvent(Json{{"ev", {{"id", 6}, {"ts", "soon"}, {"vin", kCar}}}}, false, 2000);
    EXPECT_EQ(store::recentPushedEventIds(), (std::vector<std::int64_t>{5, 6}));
    EXPECT_EQ(stamp(), std::optional<std::string>("2000.000"));
    EXPECT_FALSE(prefs::get(prefs::widgetReloadSignature));
    qv::test::settle(100);
    EXPECT_EQ(heard.count, 0);

    rememberPushedEvent(Json{{"ev", {{"vin", kCar}}}}, true, 3000);
    EXPECT_EQ(stamp(), std::optional<std::string>("3000.000"));
    EXPECT_TRUE(prefs::get(prefs::widgetReloadSignature) == store::widgetSignature(3000));
    EXPECT_EQ(prefs::get(prefs::widgetReloadAt), 3000.0);
    EXPECT_TRUE(qv::test::waitUntil([&] { return heard.count == 1; }));

    // No car, or an empty one: nothing for the widgets.
    rememberPushedEvent(Json{{"ev", {{"vin", ""}}}}, true, 4000);
    rememberPushedEvent(Json{{"ev", {{"id", 7}}}}, true, 4000);
    EXPECT_EQ(stamp(), std::optional<std::string>("3000.000"));
    qv::test::settle(100);
    EXPECT_EQ(heard.count, 1);
    setWidgetReloadBusForTesting(std::nullopt);
}

TEST(PushSideTest, APushCallsForACheckOnlyWhenTheLastRunIsOld) {
    qv::test::TestHome home;
    prefs::set(prefs::refreshLastRunAt, 1000.0);
    EXPECT_FALSE(pushCallsForCheck(1180));
    EXPECT_TRUE(pushCallsForCheck(1181));
    // No push service on this desktop: nothing registers, the local road carries the alerts.
    EXPECT_FALSE(pushTransport().available());
    EXPECT_FALSE(refreshPushRegistration(pushTransport()));
}

}  // namespace
}  // namespace qv::app::test

#include "PushSideTest.moc"
