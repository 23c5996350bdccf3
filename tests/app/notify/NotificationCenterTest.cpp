// A program's notification layer: the member's answers to a car alert, and
// the live stream's alerts through the gate.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QThreadPool>
#include <algorithm>

#include "app/model/AppModel.h"
#include "app/model/Tasks.h"
#include "app/services/notify/FakeNotifier.h"
#include "app/services/notify/NotificationCenter.h"
#include "app/support/EventLoop.h"
#include "core/http/HttpTransport.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/CacheFiles.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv::app::test {
namespace notification_center_test {

using namespace notify;

constexpr const char* kCar = "5YJ3E7EB2NF000001";
constexpr const char* kOtherCar = "7SAYGDEE9PF000002";

class NotificationCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::setServerURL(server_.url());
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        Notifier::install(&notifier_);
        center_ = std::make_unique<NotificationCenter>(
            snoozes_, [this] { ++opened_; }, [] {});
    }
    void TearDown() override {
        // Posts run on the pool: none may outlive the test's home and server.
        qv::app::detail::taskPool().waitForDone();
        center_.reset();
        Notifier::install(nullptr);
        closePooledConnections();
    }

    StreamedAlert alert(std::int64_t id, const char* severity) {
        StreamedAlert streamed;
        streamed.eventId = id;
        streamed.identifier = "event-" + std::to_string(id);
        streamed.title = "Nova unlocked";
        streamed.severity = severity;
        streamed.vin = kCar;
        streamed.ruleKey = "unlocked";
        streamed.sessionKey = Store::sessionKey();  // as the model hands it over
        return streamed;
    }

    qv::test::TestHome home_;
    qv::test::DevServer server_;
    FakeNotifier notifier_;
    SnoozeHold snoozes_;
    std::unique_ptr<NotificationCenter> center_;
    int opened_ = 0;
};

TEST_F(NotificationCenterTest, TheCarActionsSnoozeTheCarHereAndOnTheServer) {
    prefs::set(prefs::notifyMinSeverity, std::string("warning"));
    center_->modelHooks().postStreamedAlert(alert(31, "warning"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return notifier_.openNotification("event-31").has_value(); }, 5000));

    // Shown, then answered: each time the widgets are told to load the car afresh.
    const std::string stamp = std::string("widget.refresh.") + kCar;
    EXPECT_TRUE(qv::test::waitUntil([&] { return cachefiles::read(stamp).has_value(); }));
    cachefiles::remove(stamp);
    notifier_.click("event-31", QString::fromLatin1(kDefaultAction));
    EXPECT_EQ(opened_, 1);
    // The answered alert is remembered: the widgets load its car afresh.
    EXPECT_TRUE(cachefiles::read(stamp));
    const auto told = store::recentPushedEventIds();
    EXPECT_NE(std::find(told.begin(), told.end(), 31), told.end());

    server_.clearRequests();
    notifier_.click("event-31", QString::fromLatin1(kSnoozeAction));
    // Held locally at once, so the gate already honours it.
    const Json held = prefs::get(prefs::notifySnooze);
    ASSERT_TRUE(held.contains(kCar));
    EXPECT_GT(held[kCar].get<double>(), double(QDateTime::currentMSecsSinceEpoch()) + 3 * 3600e3 - 60e3);
    ASSERT_TRUE(qv::test::waitUntil(
        [&] {
            for (const auto& request : server_.requests())
                if (request["path"] == "/api/app/notify/snooze") return true;
            return false;
        },
        5000));

    // Snoozed: the next warning of that car stays quiet.
    const auto shown = notifier_.posted.size();
    center_->modelHooks().postStreamedAlert(alert(32, "warning"));
    qv::test::settle(300);
    EXPECT_EQ(notifier_.posted.size(), shown);
}

// A local alert carries its event's time: shown or answered, it moves the
// background check's last-seen time as a push would.
TEST_F(NotificationCenterTest, AShownOrAnsweredAlertMovesTheLastSeenTime) {
    prefs::set(prefs::notifyMinSeverity, std::string("warning"));
    prefs::set(prefs::lastEventTs, 1000.0);
    StreamedAlert streamed = alert(51, "warning");
    streamed.ts = 5000;
    center_->modelHooks().postStreamedAlert(streamed);
    ASSERT_TRUE(qv::test::waitUntil([&] { return notifier_.openNotification("event-51").has_value(); }, 5000));
    EXPECT_TRUE(qv::test::waitUntil([&] { return prefs::get(prefs::lastEventTs) == 5000.0; }, 5000))
        << prefs::get(prefs::lastEventTs);

    prefs::set(prefs::lastEventTs, 1000.0);
    notifier_.click("event-51", QString::fromLatin1(kDefaultAction));
    EXPECT_EQ(prefs::get(prefs::lastEventTs), 5000.0);
}

TEST_F(NotificationCenterTest, StreamedAlertsPassTheGateAndAreNotShownTwice) {
    prefs::set(prefs::notifyMinSeverity, std::string("serious"));
    center_->modelHooks().postStreamedAlert(alert(41, "warning"));
    center_->modelHooks().postStreamedAlert(alert(42, "serious"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return notifier_.openNotification("event-42").has_value(); }, 5000));
    center_->modelHooks().postStreamedAlert(alert(42, "serious"));
    qv::test::settle(300);
    ASSERT_EQ(notifier_.posted.size(), 1u);
    EXPECT_EQ(notifier_.posted[0].identifier, "event-42");
    EXPECT_EQ(notifier_.posted[0].urgency, Urgency::critical);
}

// The stream may deliver an alert before the first refresh has mirrored the
// member's preferences: the car switched off on the server (Comet in the
// sample settings) must stay quiet all the same, and the other car's alert
// still arrives once the preferences are known.
TEST_F(NotificationCenterTest, StreamedAlertsWaitForTheSessionsPreferences) {
    AppModel model;
    model.setHooks(center_->modelHooks());
    const auto feed = [&](int id, const char* vin) {
        model.handleStreamEvent("feed", R"({"id":)" + std::to_string(id) + R"(,"vin":")" + vin +
                                            R"(","kind":"drive","severity":"info","name":"driveEnded","ts":)" +
                                            std::to_string(QDateTime::currentMSecsSinceEpoch()) +
                                            R"(,"data":{"notify":true}})");
    };
    feed(51, "7SAYGDEE9PF000002");
    feed(52, kCar);
    qv::test::settle(300);
    EXPECT_TRUE(notifier_.posted.empty());

    bool refreshed = false;
    model.refresh(0, [&] { refreshed = true; });
    ASSERT_TRUE(qv::test::waitUntil([&] { return refreshed; }, 5000));
    ASSERT_TRUE(qv::test::waitUntil([&] { return notifier_.openNotification("event-52").has_value(); }, 5000));
    feed(53, "7SAYGDEE9PF000002");
    qv::test::settle(300);
    ASSERT_EQ(notifier_.posted.size(), 1u);
    EXPECT_EQ(notifier_.posted[0].summary, QStringLiteral("Drive ended"));
}

// Two snoozes answered slowly: neither calls the other off; both reach the
// server, and both cars stay snoozed here whatever order the answers take.
TEST_F(NotificationCenterTest, TwoSnoozesUnderWayBothReachTheServerAndBothHold) {
    prefs::set(prefs::notifyMinSeverity, std::string("warning"));
    auto comet = alert(62, "warning");
    comet.vin = kOtherCar;
    center_->modelHooks().postStreamedAlert(alert(61, "warning"));
    center_->modelHooks().postStreamedAlert(comet);
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return notifier_.openNotification("event-61") && notifier_.openNotification("event-62"); }, 5000));

    server_.clearRequests();
    server_.fault(Json{{"path", "/api/app/notify/snooze"}, {"mode", "stall"}, {"ms", 600}, {"count", 2}});
    notifier_.click("event-61", QString::fromLatin1(kSnoozeAction));
    notifier_.click("event-62", QString::fromLatin1(kMuteAction));
    EXPECT_EQ(center_->snoozesUnderWay(), 2);
    ASSERT_TRUE(qv::test::waitUntil([&] { return center_->snoozesUnderWay() == 0; }, 10000));

    std::vector<std::string> sent;
    for (const auto& request : server_.requests())
        if (request["path"] == "/api/app/notify/snooze")
            sent.push_back(parseJson(request["body"].get<std::string>())["vin"].get<std::string>());
    std::sort(sent.begin(), sent.end());  // sent at once: either may arrive first
    EXPECT_EQ(sent, (std::vector<std::string>{kCar, kOtherCar}));
    const Json held = prefs::get(prefs::notifySnooze);
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    ASSERT_TRUE(held.contains(kCar) && held.contains(kOtherCar)) << held.dump();
    EXPECT_GT(held[kCar].get<double>(), now + 3 * 3600e3 - 60e3);
    EXPECT_GT(held[kOtherCar].get<double>(), now);
    EXPECT_EQ(notifier_.posted.size(), 2u);  // no failure notice
}

// The server refuses the snooze: the car stays quiet here all the same, and
// the member is told that the server did not take it.
TEST_F(NotificationCenterTest, ASnoozeTheServerRefusesHoldsHereAndSaysSo) {
    prefs::set(prefs::notifyMinSeverity, std::string("warning"));
    center_->modelHooks().postStreamedAlert(alert(81, "warning"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return notifier_.openNotification("event-81").has_value(); }, 5000));
    server_.fault(Json{{"path", "/api/app/notify/snooze"},
                       {"mode", "status"},
                       {"status", 503},
                       {"body", R"({"error":"busy","message":"The server is busy."})"}});
    notifier_.click("event-81", QString::fromLatin1(kSnoozeAction));
    ASSERT_TRUE(qv::test::waitUntil(
        [&] { return notifier_.openNotification(std::string("snooze-failed-") + kCar).has_value(); }, 5000));
    EXPECT_EQ(notifier_.posted.back().summary, QStringLiteral("Snooze not saved on the server"));
    EXPECT_TRUE(notifier_.posted.back().body.startsWith(QStringLiteral("The server is busy. Alerts for this car")));
    EXPECT_TRUE(prefs::get(prefs::notifySnooze).contains(kCar));
}

// The session changes under a running check: its worker ends by itself with
// a cancellation nobody asked for. The check is over all the same, and the
// next one runs.
TEST_F(NotificationCenterTest, ACheckCutShortByASessionChangeDoesNotStopLaterChecks) {
    server_.clearRequests();
    server_.fault(Json{{"path", "/api/app/summary"}, {"mode", "stall"}, {"ms", 800}, {"count", 1}});
    int firstAnswers = 0;
    center_->runCheck(std::nullopt, [&](std::optional<std::string>) { ++firstAnswers; });
    ASSERT_TRUE(qv::test::waitUntil(
        [&] {
            for (const auto& request : server_.requests())
                if (request["path"] == "/api/app/summary") return true;
            return false;
        },
        5000));
    Store::bumpSessionGeneration();
    ASSERT_TRUE(qv::test::waitUntil([&] { return !center_->checking(); }, 5000));
    EXPECT_EQ(firstAnswers, 0);  // silent: whoever waited belongs to the old session
    EXPECT_EQ(prefs::get(prefs::refreshLastOutcome), "cut short");

    std::optional<std::string> outcome;
    bool done = false;
    center_->runCheck(std::nullopt, [&](std::optional<std::string> answer) {
        outcome = answer;
        done = true;
    });
    ASSERT_TRUE(qv::test::waitUntil([&] { return done; }, 10000));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_NE(*outcome, "cut short");
}

// A streamed alert that a push or an earlier notification told, or that
// arrives for a session that has ended, is not posted.
TEST_F(NotificationCenterTest, AStreamedAlertAlreadyToldOrOfAnOldSessionStaysQuiet) {
    prefs::set(prefs::notifyMinSeverity, std::string("warning"));
    store::rememberPushedEventId(71);
    center_->modelHooks().postStreamedAlert(alert(71, "warning"));

    auto stale = alert(72, "warning");
    stale.sessionKey = std::string("another server|1");
    center_->modelHooks().postStreamedAlert(stale);

    center_->modelHooks().postStreamedAlert(alert(73, "warning"));
    ASSERT_TRUE(qv::test::waitUntil([&] { return notifier_.openNotification("event-73").has_value(); }, 5000));
    qv::test::settle(300);
    ASSERT_EQ(notifier_.posted.size(), 1u);
    EXPECT_EQ(notifier_.posted[0].identifier, "event-73");
}

}  // namespace notification_center_test
}  // namespace qv::app::test
