// The driving probe's intervals, its stale rule and the car entry it derives.

#include <functional>
#include <tuple>

#include "app/model/DrivingProbe.h"
#include "app/model/ModelFixture.h"
#include "app/model/ResumeWatch.h"
#include "core/model/Account.h"
#include "core/model/Driving.h"
#include "core/model/Latest.h"
#include "core/model/OnDemandReader.h"
#include "core/text/NumberText.h"

namespace qv::app::test {
namespace {

class DrivingProbeTest : public ModelFixture {
protected:
    void cars(const std::string& first) { model_->setSummary(decode<Summary>(R"({"vehicles":[)" + first + "]}")); }
};

TEST_F(DrivingProbeTest, IntervalsByWhatTheMemberSeesAndTheCarDoes) {
    struct Case {
        const char* car;  // none: no car at all
        bool hudOpen;
        bool driving;
        double seconds;
    };
    const Case cases[] = {
        {R"({"vin":"A","state":"asleep"})", true, false, 1},
        {R"({"vin":"A","state":"online"})", false, true, 3},
        {R"({"vin":"A","state":"online","streaming":true})", false, false, 60},
        {R"({"vin":"A","state":"online","streaming":false})", false, false, 15},
        {R"({"vin":"A","state":"online"})", false, false, 15},
        {R"({"vin":"A","state":"asleep"})", false, false, 60},
        {nullptr, false, false, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car ? c.car : "no car");
        cars(c.car ? c.car : "");
        model_->drivingView().setHudOpen(c.hudOpen);
        model_->setDriving(decode<DrivingInfo>(c.driving ? R"({"driving":true})" : "{}"));
        EXPECT_EQ(model_->drivingProbeInterval(), c.seconds);
    }
    EXPECT_EQ(model_->drivingView().probeKey(), "true-false-false");
}

// The probe restarts on each change of its key, and only then.
TEST_F(DrivingProbeTest, TheProbeKeyFollowsTheWindowTheViewAndTheDrive) {
    DrivingViewModel& view = model_->drivingView();
    SignalCount restarts(&view, &DrivingViewModel::probeKeyChanged);
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* key;
        int restarts;
    };
    const Step steps[] = {
        {"the driving view opens", [&] { view.setHudOpen(true); }, "true-true-false", 1},
        {"it opens again", [&] { view.setHudOpen(true); }, "true-true-false", 1},
        {"the car starts driving", [&] { model_->setDriving(decode<DrivingInfo>(R"({"driving":true})")); },
         "true-true-true", 2},
        {"another snapshot of the same drive",
         [&] { model_->setDriving(decode<DrivingInfo>(R"({"driving":true,"speed":40})")); }, "true-true-true", 2},
        {"the window goes to the background", [&] { model_->setSceneActive(false); }, "false-true-true", 3},
        {"sign-out ends the drive", [&] { model_->clearSession(); }, "false-true-false", 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(view.probeKey(), step.key);
        EXPECT_EQ(restarts.count(), step.restarts);
    }
}

TEST_F(DrivingProbeTest, ACarStateSnapshotUpdatesTheCarOnlyWhenItChanged) {
    cars(R"({"vin":"A","state":"offline","speed":5,"gear":"D","status":"driving"})");
    SignalCount summaries(model_.get(), &AppModel::summaryChanged);
    model_->applyCarState(decode<DrivingInfo>(R"({"driving":false})"), "A");
    EXPECT_EQ(model_->vehicles()[0].status, "offline");
    EXPECT_EQ(model_->vehicles()[0].speed, 0);
    EXPECT_EQ(model_->vehicles()[0].gear, JSONValue::string("D"));  // no gear: the old one stays
    EXPECT_EQ(summaries.count(), 1);
    model_->applyCarState(decode<DrivingInfo>(R"({"driving":false})"), "A");
    EXPECT_EQ(summaries.count(), 1);  // nothing changed: no new car list
    EXPECT_TRUE(model_->driving());
}

// The probe asks every few seconds while the car drives, and each answer
// tells the same reading's age anew: that alone changes nothing a page
// shows, so no page is told of it; the age itself is kept.
TEST_F(DrivingProbeTest, AnAnswerThatOnlyTellsTheReadingsAgeAnewIsNoChange) {
    cars(R"({"vin":"A","state":"online"})");
    const double nowSeconds = 1'800'000'000;
    model_->setClock([&] { return nowSeconds; });
    const auto answer = [&](double speed, double age) {
        const auto readAt = std::to_string(std::int64_t((nowSeconds - 2) * 1000));
        return decode<DrivingInfo>(R"({"driving":true,"gear":"D","speed":)" + fixedNumberText(speed, 1) +
                                   R"(,"dataAge":)" + fixedNumberText(age, 1) + R"(,"lastReadAt":)" + readAt + "}");
    };
    model_->applyCarState(answer(31, 2), "A");
    SignalCount changes(model_.get(), &AppModel::drivingChanged);
    SignalCount summaries(model_.get(), &AppModel::summaryChanged);
    model_->applyCarState(answer(31, 4.5), "A");
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(summaries.count(), 0);
    EXPECT_EQ(model_->driving()->dataAge, 4.5);
    model_->applyCarState(answer(32, 7), "A");
    EXPECT_EQ(changes.count(), 1) << "a new figure is news";
}

// An answer that still says the car drives, with a reading older than the
// live stream's keep-alive, is a drive nobody has heard of since: stale, and
// the car no longer listed as driving.
TEST_F(DrivingProbeTest, ADriveWhoseReadingOutlivedTheKeepAliveIsStale) {
    const double nowSeconds = 1'800'000'000;
    model_->setClock([nowSeconds] { return nowSeconds; });
    const struct {
        const char* what;
        double readSecondsAgo;
        bool live;
    } cases[] = {
        {"a reading of a moment ago", 2, true},
        {"just within the keep-alive", 74, true},
        {"past the keep-alive", 76, false},
        {"an hour old", 3600, false},
        // A clock behind the car's: the reading is not old.
        {"from the future", -30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cars(R"({"vin":"A","state":"online"})");
        const auto readAt = std::to_string(std::int64_t((nowSeconds - c.readSecondsAgo) * 1000));
        model_->applyCarState(decode<DrivingInfo>(R"({"driving":true,"speed":31,"lastReadAt":)" + readAt + "}"), "A");
        ASSERT_TRUE(model_->driving());
        EXPECT_EQ(model_->driving()->driving, c.live);
        EXPECT_EQ(model_->driving()->staleDriving.value_or(false), !c.live);
        EXPECT_EQ(model_->vehicles()[0].status, c.live ? "driving" : "parked");
    }
}

// No answer may ever come to say that a drive is over (a frozen server, a
// sleeping link): the clock takes it out of contact at the moment its last
// reading outlives the keep-alive, as an answer that came too late would,
// and a newer reading brings it back with a moment of its own.
TEST_F(DrivingProbeTest, ADriveGoesOutOfContactOnTheClockWithoutAnyAnswer) {
    double nowSeconds = 1'800'000'000;
    model_->setClock([&nowSeconds] { return nowSeconds; });
    cars(R"({"vin":"A","state":"online","status":"driving"})");
    const auto readSecondsAgo = [&](double age) {
        const auto readAt = std::to_string(std::int64_t((nowSeconds - age) * 1000));
        return decode<DrivingInfo>(R"({"driving":true,"speed":31,"gear":"D","lastReadAt":)" + readAt + "}");
    };
    const auto live = [&] { return model_->driving()->driving == true && model_->vehicles()[0].status == "driving"; };
    const auto outOfContact = [&] {
        return model_->driving()->driving == false && model_->driving()->staleDriving == true &&
               model_->vehicles()[0].status == "parked";
    };

    // Exactly the keep-alive old: still live, however long the clock stands there.
    model_->applyCarState(readSecondsAgo(75), "A");
    ASSERT_TRUE(live());
    qv::test::settle(100);
    EXPECT_TRUE(live());
    SignalCount changes(model_.get(), &AppModel::drivingChanged);
    nowSeconds += 0.002;  // past it, with room for the seconds' rounding
    ASSERT_TRUE(qv::test::waitUntil(outOfContact));
    EXPECT_EQ(changes.count(), 1);

    model_->applyCarState(readSecondsAgo(74.9), "A");
    EXPECT_TRUE(live());
    nowSeconds += 0.2;
    ASSERT_TRUE(qv::test::waitUntil(outOfContact));

    // A drive taken in as it was kept (the refresh's answer, the cache), long
    // silent already, goes at once.
    model_->applyCarState(readSecondsAgo(1), "A");
    ASSERT_TRUE(live());
    model_->setDriving(readSecondsAgo(32 * 60));
    ASSERT_TRUE(qv::test::waitUntil(outOfContact));
}

// One reading reaches every reader of the car at once. The hero reads the
// charge and its age from the latest signals, the live card from the driving
// record: the first driving answer after the server answers again carries
// its reading into the latest signals, and a streamed reading its moment
// into the driving record, so that both show one figure of one moment.
TEST_F(DrivingProbeTest, OneReadingReachesTheHeroAndTheLiveCardAlike) {
    const double nowMs = 1'800'000'000'000;
    model_->setClock([nowMs] { return nowMs / 1000; });
    cars(R"({"vin":"A","state":"online","status":"driving"})");
    const auto stamp = [](double ms) { return std::to_string(std::int64_t(ms)); };
    model_->setLatest(decode<Latest>(R"({"data":{"BatteryLevel":{"v":77,"ts":)" + stamp(nowMs - 120'000) +
                                     R"(},"InsideTemp":{"v":20,"ts":)" + stamp(nowMs - 120'000) + "}}}"));
    const auto heroAndCard = [&] {
        const Latest& latest = *model_->latest();
        const DrivingInfo& driving = *model_->driving();
        const FieldEntry& level = latest.data->at("BatteryLevel");
        return std::tuple(latest.number("BatteryLevel"), level.ts, driving.soc, driving.lastReadAt);
    };

    model_->applyCarState(decode<DrivingInfo>(R"({"driving":true,"speed":31.2,"gear":"D","soc":76,"lastReadAt":)" +
                                              stamp(nowMs - 4000) + "}"),
                          "A");
    auto [heroPercent, heroAt, cardPercent, cardAt] = heroAndCard();
    EXPECT_EQ(heroPercent, 76);
    EXPECT_EQ(heroPercent, cardPercent);
    EXPECT_EQ(heroAt, cardAt);
    EXPECT_EQ(model_->latest()->number("VehicleSpeed"), 31.2);
    EXPECT_EQ(model_->latest()->data->at("InsideTemp").v, JSONValue::number(20)) << "other signals stay";

    // An older answer than the latest signals takes nothing back.
    model_->applyCarState(
        decode<DrivingInfo>(R"({"driving":true,"soc":78,"lastReadAt":)" + stamp(nowMs - 60'000) + "}"), "A");
    EXPECT_EQ(model_->latest()->number("BatteryLevel"), 76);

    model_->applyCarState(decode<DrivingInfo>(R"({"driving":true,"soc":76,"lastReadAt":)" + stamp(nowMs - 4000) + "}"),
                          "A");
    model_->handleStreamEvent("data", R"({"vin":"A","ts":)" + stamp(nowMs - 1000) + R"(,"data":{"BatteryLevel":75}})");
    std::tie(heroPercent, heroAt, cardPercent, cardAt) = heroAndCard();
    EXPECT_EQ(heroPercent, 75);
    EXPECT_EQ(heroPercent, cardPercent);
    EXPECT_EQ(heroAt, cardAt);
    EXPECT_EQ(cardAt, nowMs - 1000);
}

// Qt's timers stand still while the machine sleeps: a drive whose last
// reading outlived the keep-alive meanwhile goes out of contact the moment
// the machine wakes, the wall clock is seen to have jumped, or the window is
// shown again, not a keep-alive later.
TEST_F(DrivingProbeTest, ADriveGoesOutOfContactAtOnceAfterTheMachineSlept) {
    double nowSeconds = 1'800'000'000;
    model_->setClock([&nowSeconds] { return nowSeconds; });
    double wallMs = 0;
    double monotonicMs = 0;
    ResumeWatch& watch = ResumeWatch::shared();
    watch.setClocksForTesting([&wallMs] { return wallMs; }, [&monotonicMs] { return monotonicMs; });
    const struct {
        const char* what;
        std::function<void()> wake;
    } cases[] = {
        {"logind says it woke", [&] { QMetaObject::invokeMethod(&watch, "prepareForSleep", Q_ARG(bool, false)); }},
        {"the wall clock ran ahead",
         [&] {
             wallMs += 10 * 60'000 + 5000;
             monotonicMs += 5000;
             watch.checkClocks();
         }},
        {"the window is shown again",
         [&] {
             model_->setSceneActive(false);
             model_->setSceneActive(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cars(R"({"vin":"A","state":"online","status":"driving"})");
        const auto readAt = std::to_string(std::int64_t((nowSeconds - 1) * 1000));
        model_->applyCarState(
            decode<DrivingInfo>(R"({"driving":true,"speed":31,"gear":"D","lastReadAt":)" + readAt + "}"), "A");
        ASSERT_TRUE(model_->driving()->driving == true);
        nowSeconds += 10 * 60;  // asleep, the keep-alive timer with it
        // Going to sleep changes nothing.
        QMetaObject::invokeMethod(&watch, "prepareForSleep", Q_ARG(bool, true));
        EXPECT_TRUE(model_->driving()->driving == true);
        c.wake();
        EXPECT_TRUE(model_->driving()->driving == false);
        EXPECT_TRUE(model_->driving()->staleDriving == true);
        EXPECT_EQ(model_->vehicles()[0].status, "parked");
    }
    watch.setClocksForTesting({}, {});
}

TEST_F(DrivingProbeTest, FailingProbesTurnADriveStaleAndAnAnswerForAnotherCarIsDropped) {
    signIn();
    cars(R"({"vin":"5YJ3E7EB2NF000001","state":"online"})");
    model_->timing().probeScale = 0.02;  // 1 s becomes 20 ms
    model_->timing().probeStaleAfter = 0.1;
    server_.fault(Json{{"path", "/api/app/driving/*"}, {"mode", "status"}, {"status", 500}});
    model_->drivingView().setHudOpen(true);
    model_->setDriving(decode<DrivingInfo>(R"({"driving":true})"));
    auto probe = model_->runDrivingProbe(true);
    ASSERT_TRUE(qv::test::waitUntil([&] { return model_->driving()->staleDriving == true; }));
    EXPECT_EQ(model_->driving()->driving, false);

    // The root view's loop does not run while the driving view is open.
    server_.clearRequests();
    probe = model_->runDrivingProbe(false);
    qv::test::settle(100);
    EXPECT_TRUE(paths().empty());
}

TEST_F(DrivingProbeTest, ALoopRunsOnlyWhileTheSceneIsActive) {
    signIn();
    cars(R"({"vin":"5YJ3E7EB2NF000001","state":"online"})");
    model_->timing().probeScale = 0.002;  // 15 s becomes 30 ms
    answer("/api/app/driving/5YJ3E7EB2NF000001", R"({"driving":false,"speed":0})");
    server_.clearRequests();
    auto probe = model_->runDrivingProbe(false);
    ASSERT_TRUE(qv::test::waitUntil([&] { return paths().size() >= 2; }));
    model_->setSceneActive(false);
    qv::test::settle(50);
    server_.clearRequests();
    qv::test::settle(150);
    EXPECT_TRUE(paths().empty());
}

}  // namespace
}  // namespace qv::app::test
