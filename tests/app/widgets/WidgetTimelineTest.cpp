#include <gtest/gtest.h>

#include "app/services/widgets/WidgetProvider.h"
#include "app/services/widgets/WidgetTiles.h"
#include "app/services/widgets/WidgetTimeline.h"
#include "core/model/OnDemandReader.h"
#include "core/store/CacheFiles.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"
#include "support/DecimalCommaLocale.h"
#include "support/TestHome.h"

namespace widget_timeline_test {

using namespace qv::app::widgets;

constexpr double kNoon = 1'797'595'200;  // 2026-12-18 12:00:00 UTC
constexpr const char* kVin = "5YJ3E1EA7KF000001";
constexpr const char* kOther = "5YJ3E1EA7KF000002";

double at(int minutes, int seconds = 0) { return kNoon + minutes * 60 + seconds; }

qv::Vehicle car(const char* vin, std::optional<std::string> status = std::nullopt) {
    qv::Vehicle vehicle;
    vehicle.vin = vin;
    vehicle.name.wrappedValue = std::string("Car ") + vin[16];
    vehicle.status = std::move(status);
    vehicle.can_control = true;
    return vehicle;
}

void storeList(std::vector<qv::Vehicle> cars) {
    qv::Summary summary;
    summary.vehicles = std::move(cars);
    qv::cachefiles::write("summary", qv::encode(summary));
}

// A server that answers from fields and counts what it was asked.
struct FakeServer {
    double now = kNoon;
    bool signedIn = true;
    std::optional<qv::Summary> summary;  // none: the request fails
    std::optional<qv::Latest> latest;    // none: the request fails
    int summaryCalls = 0;
    int latestCalls = 0;
    int drivesCalls = 0;

    WidgetSources sources() {
        return {.signedIn = [this] { return signedIn; },
                .fetchSummary =
                    [this] {
                        ++summaryCalls;
                        if (!summary) throw std::runtime_error("unreachable");
                        return *summary;
                    },
                .fetchLatest =
                    [this](const std::string&) {
                        ++latestCalls;
                        if (!latest) throw std::runtime_error("unreachable");
                        return *latest;
                    },
                .fetchDriving = [](const std::string&) -> qv::DrivingInfo { throw std::runtime_error("no"); },
                .fetchDrives =
                    [this](const std::string&, double, double) {
                        ++drivesCalls;
                        return std::vector<qv::Drive>{};
                    },
                .now = [this] { return now; }};
    }
};

qv::Latest battery(double soc, double tsSeconds) {
    qv::Latest latest;
    latest.data.emplace();
    (*latest.data)["BatteryLevel"] = qv::FieldEntry{qv::JSONValue::number(soc), tsSeconds * 1000};
    return latest;
}

TEST(WidgetTimeline, ReloadTimesOnTheGrid) {
    CarSnapshot parked = CarSnapshot::fresh(kNoon);
    parked.status = "parked";
    CarSnapshot driving = parked;
    driving.status = "driving";
    CarSnapshot charging = parked;
    charging.chargeState = "Charging";
    CarSnapshot mold = parked;
    mold.status = "antimold";
    EXPECT_EQ(nextReloadDate(std::nullopt, at(0)), at(60));
    EXPECT_EQ(nextReloadDate(driving, at(1, 10)), at(15));
    EXPECT_EQ(nextReloadDate(charging, at(0)), at(15));
    EXPECT_EQ(nextReloadDate(mold, at(0)), at(15));
    EXPECT_EQ(nextReloadDate(parked, at(2)), at(50));
    EXPECT_EQ(nextReloadDate(parked, at(10)), at(55));
}

TEST(WidgetTimeline, EntriesForFeedbackAndStaleness) {
    CarConfig config;
    config.buttons = ButtonsMode::custom;
    config.button = {"none", "none", "none", "none", "none"};

    CarEntry entry;
    entry.date = at(0, 45);
    entry.snap = CarSnapshot::fresh(at(0, 45));
    entry.snap->status = "parked";
    entry.feedback = ControlFeedback{.vin = kVin, .command = "door_lock", .ok = true, .at = since2001(at(0, 30))};
    const Timeline timeline = makeTimeline(entry, config, at(0, 45));
    ASSERT_EQ(timeline.entries.size(), 3u);
    EXPECT_EQ(timeline.entries[0].date, at(0, 45));
    EXPECT_TRUE(timeline.entries[0].feedback);
    EXPECT_EQ(timeline.entries[1].date, at(1, 30));
    EXPECT_FALSE(timeline.entries[1].feedback);
    EXPECT_EQ(timeline.entries[2].date, at(60, 45));
    EXPECT_TRUE(timeline.entries[2].snap->stale);
    EXPECT_FALSE(timeline.entries[2].feedback);
    EXPECT_EQ(timeline.reloadAt, at(1, 30));
    for (const CarEntry& e : timeline.entries) EXPECT_EQ(e.buttons, std::vector<std::string>{});

    // A drive whose newest signal is 1000 s old: already stale, no later entry.
    CarEntry driving;
    driving.date = kNoon;
    driving.snap = CarSnapshot::fresh(kNoon);
    driving.snap->status = "driving";
    driving.snap->statusUpdatedAt = since2001(kNoon - 1000);
    const Timeline late = makeTimeline(driving, CarConfig{}, kNoon);
    ASSERT_EQ(late.entries.size(), 1u);
    EXPECT_EQ(late.reloadAt, at(10));
    EXPECT_FALSE(late.entries[0].buttons);
}

// The server may never answer again (frozen, out of reach): a drive's
// timeline carries the moment its newest driving signal outlives the live
// stream's keep-alive, where the widget shows its last state, not a drive.
TEST(WidgetTimeline, ADriveShowsAsItsLastStateOnceItsNewestSignalOutlivedTheKeepAlive) {
    CarEntry driving;
    driving.date = kNoon;
    driving.snap = CarSnapshot::fresh(kNoon);
    driving.snap->status = "driving";
    driving.snap->driveStartedAt = (kNoon - 32 * 60) * 1000;
    driving.snap->statusUpdatedAt = since2001(kNoon - 10);
    ASSERT_FALSE(driving.snap->stale);
    const auto silentFrom = driving.snap->outOfContactFrom();
    ASSERT_TRUE(silentFrom);
    EXPECT_NEAR(*silentFrom, kNoon + 65.001, 1e-4);  // a millisecond past the keep-alive
    EXPECT_FALSE(driving.snap->markedStale(kNoon + 65).stale);
    EXPECT_TRUE(driving.snap->markedStale(*silentFrom).stale);

    const Timeline timeline = makeTimeline(driving, CarConfig{}, kNoon);
    ASSERT_EQ(timeline.entries.size(), 2u);
    EXPECT_EQ(statusText(*timeline.entries[0].snap, {}, kNoon), "Driving \u00B7 32m ago");
    EXPECT_EQ(timeline.entries[1].date, *silentFrom);
    ASSERT_TRUE(timeline.entries[1].snap->stale);
    EXPECT_EQ(statusText(*timeline.entries[1].snap, {}, *silentFrom).rfind("Last driving \u00B7 ", 0), 0u);
    EXPECT_EQ(timeline.reloadAt, *silentFrom);

    // At rest there is no drive to fall silent: only the hour's staleness.
    CarEntry parked = driving;
    parked.snap->status = "parked";
    EXPECT_FALSE(parked.snap->outOfContactFrom());
    EXPECT_EQ(makeTimeline(parked, CarConfig{}, kNoon).entries.back().date, kNoon + 3600);
}

TEST(WidgetTimeline, WhichCar) {
    qv::test::TestHome home;
    CarConfig config;
    EXPECT_FALSE(resolveVIN(config, std::nullopt));
    qv::prefs::set(qv::prefs::selectedVIN, std::string("5YJ3E1EA7KF000009"));
    EXPECT_EQ(resolveVIN(config, std::nullopt), "5YJ3E1EA7KF000009");  // no list: the selected car
    qv::Summary summary;
    summary.vehicles = std::vector{car(kVin), car(kOther)};
    EXPECT_EQ(resolveVIN(config, summary), kVin);  // selected car not in the list: the first
    qv::prefs::set(qv::prefs::selectedVIN, std::string(kOther));
    EXPECT_EQ(resolveVIN(config, summary), kOther);
    config.car = "5YJ3E1EA7KF000007";
    EXPECT_EQ(resolveVIN(config, summary), kOther);  // configured car gone: the selected one
    config.car = kVin;
    EXPECT_EQ(resolveVIN(config, summary), kVin);
}

// The application may run in English and the widgets in German, or the other
// way round: the stamp reads the same in any locale.
TEST(WidgetTimeline, TheRefreshStampReadsAlikeInEveryLocale) {
    qv::test::TestHome home;
    qv::test::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    struct Case {
        const char* stored;
        std::optional<double> read;
    };
    const Case cases[] = {
        {"1797389940.500", 1797389940.5},
        {"1797389940", 1797389940},
        // written by a process in German before: not a number in the C form
        {"1797389940,500000", std::nullopt},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"soon", std::nullopt},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(qv::cachefiles::write(std::string("widget.refresh.") + kVin, c.stored).ok());
        EXPECT_EQ(widgetRefreshedAt(kVin), c.read) << c.stored;
    }
    qv::Store::setWidgetRefreshedAt(kVin, 1797389940.25);
    EXPECT_EQ(qv::cachefiles::read(std::string("widget.refresh.") + kVin),
              std::optional<std::string>("1797389940.250"));
    EXPECT_EQ(widgetRefreshedAt(kVin), 1797389940.25);
}

TEST(WidgetTimeline, LoadTakesTheFreshestSourceAndStoresOnlyGoodLoads) {
    qv::test::TestHome home;
    storeList({car(kVin, "parked")});
    FakeServer server;
    const CarConfig config;

    // The application's reading, 60 s old: no request at all but the drive check.
    qv::store::saveWidgetReading(battery(55, kNoon - 60), kVin, kNoon - 60);
    auto snap = loadSnapshot(config, std::nullopt, server.sources());
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->soc, 55);
    EXPECT_EQ(server.summaryCalls + server.latestCalls, 0);
    EXPECT_EQ(storedSnapshot(kVin)->soc, 55);

    // 20 s later the stored snapshot (captured with the reading, 80 s ago) is reused as it is.
    server.now = kNoon + 20;
    snap = loadSnapshot(config, std::nullopt, server.sources());
    EXPECT_EQ(server.summaryCalls + server.latestCalls, 0);
    EXPECT_FALSE(snap->stale);

    // The list says the car drives now: the stored snapshot no longer fits; the
    // reading is older than the floor the application set, so the server is asked.
    storeList({car(kVin, "driving")});
    qv::cachefiles::write("widget.refresh." + std::string(kVin), std::to_string(kNoon));
    server.summary = qv::Summary{};
    server.summary->vehicles = std::vector{car(kVin, "driving")};
    server.latest = battery(54, kNoon + 20);
    snap = loadSnapshot(config, std::nullopt, server.sources());
    EXPECT_EQ(server.summaryCalls, 1);
    EXPECT_EQ(server.latestCalls, 1);
    EXPECT_EQ(snap->soc, 54);
    EXPECT_EQ(snap->status, "driving");

    // Unreachable: the stored one with the list's status, stale, and left as stored.
    server.now = kNoon + 400;
    server.summary.reset();
    server.latest.reset();
    const auto before = qv::cachefiles::read("widget.snap." + std::string(kVin));
    snap = loadSnapshot(config, std::nullopt, server.sources());
    ASSERT_TRUE(snap);
    EXPECT_TRUE(snap->stale);
    EXPECT_EQ(snap->soc, 54);
    EXPECT_EQ(qv::cachefiles::read("widget.snap." + std::string(kVin)), before);

    // Signed out: nothing.
    server.signedIn = false;
    EXPECT_FALSE(loadSnapshot(config, std::nullopt, server.sources()));
}

qv::Latest drivingAt(double mph, double tsSeconds) {
    qv::Latest latest;
    latest.data.emplace();
    (*latest.data)["Gear"] = qv::FieldEntry{qv::JSONValue::string("D"), tsSeconds * 1000};
    (*latest.data)["VehicleSpeed"] = qv::FieldEntry{qv::JSONValue::number(mph), tsSeconds * 1000};
    return latest;
}

// The timeline reloads a driving car's widget when its newest reading outlives
// the keep-alive. Neither the stored copy nor the application's reading (both
// under the freshness window) may stand in then: only the server tells
// whether the drive goes on, and while it answers the widget shows it live.
TEST(WidgetTimeline, AReloadAtTheKeepAliveMomentAsksTheServer) {
    struct Case {
        const char* name;
        bool appReading;  // the application read the car after the widget did
    };
    for (const Case& c : {Case{"stored copy", false}, Case{"application's reading", true}}) {
        SCOPED_TRACE(c.name);
        qv::test::TestHome home;
        storeList({car(kVin, "driving")});
        FakeServer server;
        server.summary = qv::Summary{};
        server.summary->vehicles = std::vector{car(kVin, "driving")};
        server.latest = drivingAt(31, kNoon);
        server.now = kNoon + 5;
        const CarConfig config;
        const auto first = loadSnapshot(config, std::nullopt, server.sources());
        ASSERT_TRUE(first);
        ASSERT_FALSE(first->stale);
        if (c.appReading) qv::store::saveWidgetReading(drivingAt(31, kNoon), kVin, kNoon + 20);
        const int asked = server.latestCalls;

        const Timeline timeline = makeTimeline(CarEntry{.date = server.now, .snap = first}, config, server.now);
        server.now = timeline.reloadAt;
        ASSERT_LT(server.now - (kNoon + 5), kFreshSeconds) << "the copy is still under the freshness window";
        server.latest = drivingAt(33, server.now - 2);
        const auto reloaded = loadSnapshot(config, std::nullopt, server.sources());
        ASSERT_TRUE(reloaded);
        EXPECT_EQ(server.latestCalls, asked + 1);
        EXPECT_FALSE(reloaded->stale);
        EXPECT_EQ(statusText(*reloaded, {}, server.now).rfind("Driving", 0), 0u);
    }
}

TEST(WidgetTimeline, ProviderEntries) {
    qv::test::TestHome home;
    FakeServer server;
    const CarConfig config;
    server.signedIn = false;
    EXPECT_TRUE(makeSnapshotEntry(config, false, server.sources(), {}).signedOut);
    server.signedIn = true;
    storeList({});
    const CarEntry none = makeTimelineEntry(config, std::nullopt, server.sources(), {});
    EXPECT_TRUE(none.noCars);
    EXPECT_FALSE(none.snap);
    EXPECT_FALSE(none.widgetURL());

    // A live feedback of another car is not this widget's.
    storeList({car(kVin)});
    storeFeedback({.vin = kOther, .command = "door_lock", .ok = true, .at = since2001(kNoon - 20)});
    server.latest = battery(80, kNoon);
    CarEntry entry = makeTimelineEntry(config, std::nullopt, server.sources(), {});
    ASSERT_TRUE(entry.snap);
    EXPECT_FALSE(entry.feedback);
    EXPECT_EQ(entry.widgetURL("now"), std::string("quorvel://car/") + kVin + "?page=now");
    EXPECT_EQ(entry.widgetURL(), std::string("quorvel://car/") + kVin);

    storeFeedback({.vin = kVin, .command = "door_lock", .ok = true, .at = since2001(kNoon - 20)});
    EXPECT_EQ(commandNotBefore(config, kNoon), kNoon - 20);
    EXPECT_EQ(commandNotBefore(config, kNoon + 100), kNoon + 40);
    const Timeline timeline = timelineFor(config, server.sources(), {});
    ASSERT_GE(timeline.entries.size(), 2u);
    EXPECT_TRUE(timeline.entries[0].feedback);
    EXPECT_EQ(timeline.entries[1].date, kNoon + 40);
}

TEST(WidgetTiles, RowIdsMarksAndLinks) {
    EXPECT_EQ(tileIDs(std::nullopt, " horn ,lock,,frunk"),
              (std::vector<std::string>{"horn", "lock", "frunk", "climate", "charge"}));
    EXPECT_EQ(tileIDs(std::nullopt, "bogus"),
              (std::vector<std::string>{"lock", "climate", "charge", "sentry", "port"}));
    EXPECT_EQ(tileIDs(std::vector<std::string>{"lock", "Horn"}, "frunk"), std::vector<std::string>{"lock"});

    CarSnapshot snap = CarSnapshot::fresh(kNoon);
    snap.vin = kVin;
    snap.locked = true;
    snap.pluggedIn = true;
    const ControlFeedback done{.vin = kVin,
                               .command = "door_unlock",
                               .ok = true,
                               .at = since2001(kNoon - 10),
                               .expected = std::map<std::string, bool>{{"locked", false}}};
    auto tiles = rowTiles(snap, done, std::nullopt, "lock,climate,flash,horn,port,sentry", kNoon);
    ASSERT_EQ(tiles.size(), 5u);
    EXPECT_EQ(tiles[0].tile.label, "Lock");  // the expected state is laid over the snapshot
    EXPECT_EQ(tiles[0].mark, ControlFeedback::Mark::ok);
    EXPECT_FALSE(tiles[1].mark);
    tiles = rowTiles(snap, done, std::nullopt, "lock", kNoon + 60);
    EXPECT_EQ(tiles[0].tile.label, "Unlock");  // 60 s later the car's own state shows

    const ControlFeedback refused{
        .vin = kVin, .command = "door_unlock", .ok = false, .message = "Pair the virtual key", .at = since2001(kNoon)};
    tiles = rowTiles(snap, refused, std::nullopt, "lock", kNoon);
    EXPECT_EQ(tiles[0].tile.label, "Unlock");
    EXPECT_EQ(tiles[0].mark, ControlFeedback::Mark::failed);
    EXPECT_EQ(feedbackText(refused), "Pair the virtual key");

    const ControlTile unlock = *buttonCommandSpec("lock", {});
    EXPECT_EQ(tileLink(kVin, unlock), std::string("quorvel://car/") + kVin + "?page=controls&command=door_unlock");
    const ControlTile windows = *buttonCommandSpec("windows", {});
    EXPECT_EQ(tileLink(kVin, windows),
              std::string("quorvel://car/") + kVin + "?page=controls&command=window_control&argument=vent");
    EXPECT_FALSE(tileLink("../../etc", unlock));
}

TEST(WidgetTiles, FiguresAndStatusLine) {
    CarSnapshot snap = CarSnapshot::fresh(kNoon);
    snap.chargeState = "Charging";
    snap.chargeKw = 7.2;
    snap.ratedRange = 200;
    snap.energyAdded = 12.4;
    auto cells = metricCells(snap, kNoon);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[0].value, "7.2 kW");
    EXPECT_EQ(cells[0].caption, "Flowing");
    // Which of the car's ranges it is, as the battery card names them.
    EXPECT_EQ(cells[1].caption, "Rated range");
    EXPECT_EQ(cells[2].value, "12 kWh");
    EXPECT_EQ(statusText(snap, {}, kNoon), "Charging · 7.2 kW");
    snap.minutesToLimit = 90;
    snap.chargeLimit = 80;
    EXPECT_EQ(statusText(snap, {.compact = true}, kNoon), "in 1h 30m to 80%");
    EXPECT_EQ(statusText(snap, {.art = true}, kNoon), "CHARGING · in 1h 30m to 80%");

    CarSnapshot idle = CarSnapshot::fresh(kNoon);
    idle.chargeState = "Complete";
    idle.pluggedIn = true;
    EXPECT_EQ(statusText(idle, {}, kNoon), "Charged");
    EXPECT_EQ(phaseSymbol(idle.phase(kNoon)), "");
    idle.stale = true;
    EXPECT_EQ(statusText(idle, {}, kNoon).rfind("Last charged · ", 0), 0u);
    EXPECT_EQ(metricCells(idle, kNoon).front().id, "seen");
}

}  // namespace widget_timeline_test
