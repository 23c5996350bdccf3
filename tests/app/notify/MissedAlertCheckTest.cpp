// The background check against the local server: where a first run starts,
// paging, the gate, the stamp over complete ranges only, summaries told once,
// the readings and battery report, the recorded outcome, a refused session,
// and runs that overlap.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <algorithm>
#include <atomic>
#include <set>
#include <stop_token>
#include <thread>

#include "app/services/notify/AlertPoster.h"
#include "app/services/notify/FakeNotifier.h"
#include "app/services/notify/MissedAlertCheck.h"
#include "core/http/HttpTransport.h"
#include "core/net/API.h"
#include "core/net/HistoryCalls.h"
#include "core/net/SessionCalls.h"
#include "core/store/FileLock.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"
#include "core/task/Cancellation.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/TestHome.h"

namespace qv::app::test {
namespace {

using notify::checkMissedAlerts;

constexpr const char* kMutedCar = "7SAYGDEE9PF000002";  // switched off in the sample settings
constexpr const char* kFirstCar = "5YJ3E7EB2NF000001";  // first in the sample car list

class MissedAlertCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::setServerURL(server_.url());
        ASSERT_TRUE(login(API::main(), *Url::parse(server_.url()), server_.email(), server_.password()));
        notify::Notifier::install(&notifier_);
        server_.clearRequests();
    }
    void TearDown() override {
        notify::Notifier::install(nullptr);
        closePooledConnections();
    }

    // The events requests the server saw, as their query texts.
    std::vector<std::string> eventQueries() const {
        std::vector<std::string> out;
        for (const auto& entry : server_.requests())
            if (entry["path"] == "/api/app/events") out.push_back(entry["target"].get<std::string>());
        return out;
    }
    std::vector<std::string> identifiers() const {
        std::vector<std::string> out;
        for (const auto& posted : notifier_.posted) out.push_back(posted.identifier);
        return out;
    }
    // The sample events are stamped minutes before the server's answer, so
    // two answers may differ by the time between them.
    void expectStampIsTheNewestEvent(double before) {
        const auto events = fetchEvents(API::main(), 1);
        ASSERT_FALSE(events.empty());
        EXPECT_NEAR(prefs::get(prefs::lastEventTs), events.front().ts.value_or(0), nowMs() - before + 1000);
    }
    static double nowMs() { return double(QDateTime::currentMSecsSinceEpoch()); }

    qv::test::TestHome home_;
    qv::test::DevServer server_;
    notify::FakeNotifier notifier_;
};

TEST_F(MissedAlertCheckTest, AFirstRunOnlyLearnsWhereToStart) {
    const double before = nowMs();
    EXPECT_EQ(checkMissedAlerts(std::nullopt), "first run");
    EXPECT_EQ(eventQueries(), (std::vector<std::string>{"/api/app/events?limit=25"}));
    EXPECT_TRUE(notifier_.posted.empty());
    expectStampIsTheNewestEvent(before);
    EXPECT_EQ(prefs::get(prefs::refreshLastOutcome), "first run");
}

TEST_F(MissedAlertCheckTest, PagesThroughEverythingSinceTheStampAndTellsWhatTheGateLetsThrough) {
    prefs::set(prefs::lastEventTs, 1.0);
    const double before = nowMs();
    const auto outcome = checkMissedAlerts(std::string("push"));
    ASSERT_TRUE(outcome);
    // 425 sample events: two full pages and a short one.
    const auto queries = eventQueries();
    ASSERT_EQ(queries.size(), 3u);
    for (std::size_t page = 0; page < 3; ++page)
        EXPECT_NE(queries[page].find("offset=" + std::to_string(page * 200)), std::string::npos) << queries[page];
    EXPECT_TRUE(outcome->starts_with("push \u00b7 ")) << *outcome;
    EXPECT_NE(outcome->find("still worth telling"), std::string::npos) << *outcome;
    EXPECT_EQ(prefs::get(prefs::refreshLastOutcome), *outcome);
    expectStampIsTheNewestEvent(before);

    ASSERT_FALSE(notifier_.posted.empty());
    for (const auto& posted : notifier_.posted) {
        EXPECT_NE(posted.vin, std::optional<std::string>(kMutedCar)) << posted.identifier;
        // Only events name a car, and only those offer the car's actions.
        EXPECT_EQ(posted.carActions, posted.vin.has_value());
    }

    // Nothing new since: nothing is told again.
    const auto told = notifier_.posted.size();
    EXPECT_EQ(checkMissedAlerts(std::nullopt), "no new alerts");
    EXPECT_EQ(notifier_.posted.size(), told);
}

// The local server's switch raises an alert the check has not seen: it is told once.
TEST_F(MissedAlertCheckTest, ANewAlertOnTheServerIsToldOnce) {
    EXPECT_EQ(checkMissedAlerts(std::nullopt), "first run");
    EXPECT_EQ(checkMissedAlerts(std::nullopt), "no new alerts");
    const Json raised = server_.raiseAlert(Json{{"detail", "Rear right tyre pressure is very low (1.8 bar)."}});
    const std::string id = std::to_string(raised["id"].get<std::int64_t>());
    const auto outcome = checkMissedAlerts(std::nullopt);
    ASSERT_TRUE(outcome);
    EXPECT_NE(*outcome, "no new alerts");
    ASSERT_EQ(notifier_.posted.size(), 1u) << *outcome;
    EXPECT_NE(notifier_.posted[0].identifier.find(id), std::string::npos) << notifier_.posted[0].identifier;
    EXPECT_EQ(notifier_.posted[0].vin, std::optional<std::string>(kFirstCar));
    EXPECT_EQ(checkMissedAlerts(std::nullopt), "no new alerts");
    EXPECT_EQ(notifier_.posted.size(), 1u);
}

TEST_F(MissedAlertCheckTest, AFailedPageKeepsTheStampAndTheNextRunTellsOnlyWhatWasMissed) {
    prefs::set(prefs::lastEventTs, 1.0);
    server_.fault(Json{{"path", "/api/app/events"},
                       {"query", {{"offset", "200"}}},
                       {"mode", "status"},
                       {"status", 503},
                       {"count", 1}});
    ASSERT_TRUE(checkMissedAlerts(std::nullopt));
    EXPECT_EQ(eventQueries().size(), 2u);  // the failed page ends the paging
    EXPECT_EQ(prefs::get(prefs::lastEventTs), 1.0);
    const auto firstRun = identifiers();

    const double before = nowMs();
    ASSERT_TRUE(checkMissedAlerts(std::nullopt));
    expectStampIsTheNewestEvent(before);
    std::set<std::string> seen;
    for (const auto& id : identifiers()) {
        if (id.starts_with("event-")) {
            EXPECT_TRUE(seen.insert(id).second) << id << " told twice";
        }
    }
    EXPECT_GE(identifiers().size(), firstRun.size());
}

TEST_F(MissedAlertCheckTest, ALongAbsenceIsToldFromItsNewestThreePages) {
    // 425 sample events in pages of 100: a fourth page is never asked for.
    const auto fetched = notify::fetchEventsSince(1.0, 100);
    ASSERT_TRUE(fetched);
    EXPECT_TRUE(fetched->complete);  // cut at the bound, nothing failed: the stamp may move on
    EXPECT_EQ(fetched->events.size(), 300u);
    const auto queries = eventQueries();
    ASSERT_EQ(queries.size(), 3u);
    EXPECT_NE(queries.back().find("offset=200"), std::string::npos) << queries.back();
}

TEST_F(MissedAlertCheckTest, ARunThatKeepsTheStampDoesNotTellItsSummariesAgain) {
    prefs::set(prefs::lastEventTs, 1.0);
    server_.fault(Json{{"path", "/api/app/events"},
                       {"query", {{"offset", "200"}}},
                       {"mode", "status"},
                       {"status", 503},
                       {"count", 2}});
    ASSERT_TRUE(checkMissedAlerts(std::nullopt));
    const auto first = identifiers();
    ASSERT_TRUE(std::any_of(first.begin(), first.end(), [](const std::string& id) {
        return id.starts_with("events-");
    })) << "the sample should give a summary notice";
    // The same page fails again: the stamp stays, and nothing is told twice.
    EXPECT_EQ(checkMissedAlerts(std::nullopt), "no new alerts");
    EXPECT_EQ(identifiers(), first);
    EXPECT_EQ(prefs::get(prefs::lastEventTs), 1.0);
}

TEST_F(MissedAlertCheckTest, TheChosenCarIsReadAndItsBatteryReportFetchedAtMostEveryHalfHour) {
    int reloads = 0;
    store::setWidgetReloadRequest([&] { ++reloads; });
    const auto requested = [&](const std::string& method, const std::string& path) {
        for (const auto& entry : server_.requests())
            if (entry["method"] == method && entry["path"] == path) return true;
        return false;
    };
    prefs::set(prefs::lastEventTs, 1.0);
    prefs::set(prefs::selectedVIN, prefs::Text(std::string(kMutedCar)));
    ASSERT_TRUE(checkMissedAlerts(std::nullopt));
    EXPECT_TRUE(requested("GET", std::string("/api/app/latest/") + kMutedCar));
    EXPECT_TRUE(requested("GET", std::string("/api/app/battery/") + kMutedCar));
    EXPECT_FALSE(requested("GET", std::string("/api/app/battery/") + kFirstCar));
    EXPECT_EQ(reloads, 1);  // the summary and the readings changed what the widgets show

    // Within half an hour the report is not asked for again.
    server_.clearRequests();
    ASSERT_TRUE(checkMissedAlerts(std::nullopt));
    EXPECT_FALSE(requested("GET", std::string("/api/app/battery/") + kMutedCar));

    // A chosen car the account does not have: the first car is read.
    server_.clearRequests();
    prefs::set(prefs::selectedVIN, prefs::Text(std::string("NOSUCHCAR0000000")));
    ASSERT_TRUE(checkMissedAlerts(std::nullopt));
    EXPECT_TRUE(requested("GET", std::string("/api/app/latest/") + kFirstCar));
    EXPECT_TRUE(requested("GET", std::string("/api/app/battery/") + kFirstCar));
    store::setWidgetReloadRequest({});
}

// Calls the run off once the service took the first notice.
class CancellingNotifier final : public notify::Notifier {
public:
    std::stop_source stop;
    int posted = 0;
    NotificationPermission permission() override { return NotificationPermission::granted; }

protected:
    notify::PostResult deliver(const notify::NotificationRequest&, std::uint32_t) override {
        stop.request_stop();
        return {std::uint32_t(++posted), {}};
    }
    void withdraw(std::uint32_t id) override { closed(id); }
};

TEST_F(MissedAlertCheckTest, ARunCalledOffIsCutShortAndLeavesTheStamp) {
    prefs::set(prefs::lastEventTs, 1.0);
    {
        std::stop_source stopped;
        stopped.request_stop();
        CancellationScope scope(stopped.get_token());
        EXPECT_THROW(checkMissedAlerts(std::string("timer")), Cancelled);
    }
    EXPECT_EQ(prefs::get(prefs::refreshLastOutcome), "timer \u00b7 cut short");
    EXPECT_TRUE(notifier_.posted.empty());

    CancellingNotifier cancelling;
    notify::Notifier::install(&cancelling);
    {
        CancellationScope scope(cancelling.stop.get_token());
        EXPECT_THROW(checkMissedAlerts(std::nullopt), Cancelled);
    }
    notify::Notifier::install(&notifier_);
    EXPECT_EQ(cancelling.posted, 1);  // nothing after the run was called off
    EXPECT_EQ(prefs::get(prefs::lastEventTs), 1.0);
    EXPECT_EQ(prefs::get(prefs::refreshLastOutcome), "cut short");
}

TEST_F(MissedAlertCheckTest, AnUnreachableServerOrARefusedSessionIsRecorded) {
    prefs::set(prefs::lastEventTs, 1.0);
    server_.fault(Json{{"path", "/api/app/events"}, {"mode", "status"}, {"status", 503}, {"count", 1}});
    EXPECT_EQ(checkMissedAlerts(std::nullopt), "server unreachable");
    EXPECT_EQ(prefs::get(prefs::lastEventTs), 1.0);
    EXPECT_TRUE(notifier_.posted.empty());

    bool signedOut = false;
    // Refused for good: the client's retry with a renewed session is refused too.
    server_.fault(Json{
        {"path", "/api/app/summary"}, {"mode", "status"}, {"status", 401}, {"body", R"({"error":"unauthorized"})"}});
    EXPECT_EQ(checkMissedAlerts(std::nullopt, {[&] { signedOut = true; }}), "signed out");
    EXPECT_TRUE(signedOut);
    EXPECT_FALSE(Store::isSignedIn());
    EXPECT_EQ(prefs::get(prefs::refreshLastOutcome), "signed out");
    // Signed out: no run and nothing recorded.
    EXPECT_EQ(checkMissedAlerts(std::nullopt), std::nullopt);
}

TEST_F(MissedAlertCheckTest, OverlappingRunsTellEachEventOnceAndTheStampOnlyRises) {
    prefs::set(prefs::lastEventTs, 1.0);
    const double before = nowMs();
    // The first run waits on the summary while the second one starts.
    server_.fault(Json{{"path", "/api/app/summary"}, {"mode", "stall"}, {"ms", 800}, {"count", 1}});
    std::optional<std::string> first, second;
    std::atomic<bool> started = false;
    std::thread one([&] {
        started = true;
        first = checkMissedAlerts(std::nullopt);
    });
    while (!started) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::thread two([&] { second = checkMissedAlerts(std::nullopt); });
    one.join();
    two.join();
    EXPECT_TRUE(first.has_value());
    EXPECT_FALSE(second.has_value());  // a run was under way: the second stood aside
    std::set<std::string> seen;
    for (const auto& id : identifiers()) EXPECT_TRUE(seen.insert(id).second) << id << " told twice";
    expectStampIsTheNewestEvent(before);
}

TEST_F(MissedAlertCheckTest, AnEventCountsAsToldOnlyOnceTheServiceTookIt) {
    notify::AlertPost alert{"Front door unlocked",
                            "",
                            "event-4242",
                            "serious",
                            std::string("5YJ3E7EB2NF000001"),
                            std::string("unlocked"),
                            std::string("Nova"),
                            1.0,
                            {}};
    notifier_.answer = NotificationPermission::notDetermined;
    EXPECT_FALSE(notify::postAlertNotification(alert).shown());
    EXPECT_FALSE(notify::wasEventPostedRecently(4242));
    const auto told = store::recentPushedEventIds();
    EXPECT_EQ(std::count(told.begin(), told.end(), 4242), 0);

    notifier_.answer = NotificationPermission::granted;
    EXPECT_TRUE(notify::postAlertNotification(alert).shown());
    EXPECT_TRUE(notify::wasEventPostedRecently(4242));
    const auto now = store::recentPushedEventIds();
    EXPECT_EQ(std::count(now.begin(), now.end(), 4242), 1);
}

// A service stopped (SIGSTOP) while it holds the check's lock counts as gone:
// the next check runs; a running holder still keeps the check to itself.
TEST_F(MissedAlertCheckTest, AStoppedServiceHoldingTheCheckLockDoesNotStopTheChecks) {
    const auto lockFile = Store::cacheDir() / "alert-check.lock";
    std::filesystem::create_directories(lockFile.parent_path());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0600);
        ::flock(fd, LOCK_EX);
        [[maybe_unused]] auto written = ::write(ready[1], "x", 1);
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    char byte = 0;
    [[maybe_unused]] auto got = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    int status = 0;
    ::waitpid(holder, &status, WUNTRACED);
    EXPECT_EQ(checkMissedAlerts(std::nullopt), "first run");
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);

    FileLock running(lockFile, std::chrono::milliseconds(0));
    ASSERT_TRUE(running.held());
    EXPECT_EQ(checkMissedAlerts(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace qv::app::test
