// The push side fed by hand: what a pushed alert records, whether it shows
// while the window is open, when it calls for a check; and the null transport.

#include <gtest/gtest.h>

#include "app/services/notify/AlertPoster.h"
#include "app/services/notify/FakeNotifier.h"
#include "app/services/notify/PushSide.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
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
    rememberPushedEvent(Json{{"ev", {{"ts", 10.0}}}});
    EXPECT_EQ(prefs::get(prefs::lastEventTs), 9000.0);
    Notifier::install(nullptr);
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
