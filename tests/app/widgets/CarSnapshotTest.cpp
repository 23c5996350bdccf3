#include <gtest/gtest.h>

#include "app/services/widgets/CarSnapshot.h"
#include "app/services/widgets/WidgetTiles.h"
#include "core/model/Drive.h"
#include "core/text/FormatContext.h"
#include "support/TestHome.h"

namespace car_snapshot_test {

using namespace qv::app::widgets;
using qv::Latest;

constexpr double kNoon = 1'765'800'000;  // a day at 12:00:00 UTC is not needed: only differences count

Latest reading(std::initializer_list<std::tuple<const char*, qv::JSONValue, double>> entries) {
    Latest latest;
    latest.data.emplace();
    for (const auto& [name, value, ts] : entries) (*latest.data)[name] = qv::FieldEntry{value, ts};
    return latest;
}

qv::JSONValue n(double v) { return qv::JSONValue::number(v); }
qv::JSONValue s(const char* v) { return qv::JSONValue::string(v); }
qv::JSONValue b(bool v) { return qv::JSONValue::boolean(v); }

TEST(CarSnapshot, DrivingChargingAndPhases) {
    struct Case {
        std::optional<std::string> status;
        std::optional<double> speed;
        std::optional<std::string> chargeState;
        std::optional<double> antiMoldUntil;
        std::optional<std::string> state;
        CarPhase phase;
    };
    const Case cases[] = {
        {{}, 0.5, {}, {}, {}, CarPhase::parked},
        {{}, 1.5, {}, {}, {}, CarPhase::driving},
        {"parked", 50, {}, {}, {}, CarPhase::parked},
        {"driving", {}, "Charging", {}, {}, CarPhase::charging},
        {"antimold", {}, {}, 0, {}, CarPhase::antiMold},
        {"driving", {}, {}, (kNoon + 600) * 1000, {}, CarPhase::driving},
        {"parked", {}, {}, (kNoon + 600) * 1000, {}, CarPhase::antiMold},
        {"parked", {}, {}, (kNoon - 600) * 1000, "asleep", CarPhase::asleep},
        {{}, {}, "Starting", {}, "offline", CarPhase::charging},
        {{}, {}, "Stopped", {}, "offline", CarPhase::offline},
    };
    for (const Case& c : cases) {
        CarSnapshot snap = CarSnapshot::fresh(kNoon);
        snap.status = c.status;
        snap.speed = c.speed;
        snap.chargeState = c.chargeState;
        snap.antiMoldUntil = c.antiMoldUntil;
        snap.state = c.state;
        EXPECT_EQ(snap.phase(kNoon), c.phase) << c.status.value_or("-") << " " << c.chargeState.value_or("-");
    }
}

TEST(CarSnapshot, ApplyAndStaleness) {
    CarSnapshot parked = CarSnapshot::fresh(kNoon);
    parked.apply(reading({{"BatteryLevel", n(72), kNoon * 1000 - 5000}, {"FastChargerPresent", b(true), 0}}), kNoon);
    EXPECT_EQ(parked.soc, 72);
    EXPECT_EQ(parked.fastCharger, "Fast");
    EXPECT_FALSE(parked.pluggedIn);
    EXPECT_DOUBLE_EQ(parked.staleAfter(), kNoon + 3600);
    EXPECT_FALSE(parked.stale);
    EXPECT_FALSE(parked.markedStale(kNoon + 3599).stale);
    EXPECT_TRUE(parked.markedStale(kNoon + 3600).stale);

    CarSnapshot driving = CarSnapshot::fresh(kNoon);
    driving.status = "driving";
    driving.apply(reading({{"VehicleSpeed", n(50), kNoon * 1000}, {"BatteryLevel", n(60), (kNoon + 100) * 1000}}),
                  kNoon + 300);
    EXPECT_DOUBLE_EQ(driving.staleAfter(), kNoon + 960);  // the newest driving signal, not the capture

    CarSnapshot charging = CarSnapshot::fresh(kNoon);
    charging.apply(reading({{"DetailedChargeState", s("Charging"), kNoon * 1000 - 1'300'000},
                            {"FastChargerPresent", b(false), 0},
                            {"FastChargerType", s("Supercharger"), 0}}),
                   kNoon);
    EXPECT_TRUE(charging.pluggedIn);
    EXPECT_FALSE(charging.fastCharger);
    EXPECT_TRUE(charging.stale);                            // already 1300 s old when fetched
    EXPECT_TRUE(charging.markedStale(kNoon - 5000).stale);  // never made fresh again

    CarSnapshot noStamp = CarSnapshot::fresh(kNoon);
    noStamp.chargeState = "Charging";
    EXPECT_DOUBLE_EQ(noStamp.staleAfter(), kNoon + 1260);
}

// The car list may still say "driving" while the car has long stopped
// reporting: a reading whose newest driving signal had outlived the live
// stream's keep-alive when it was fetched is the drive's last state.
TEST(CarSnapshot, ADriveWhoseReadingOutlivedTheKeepAliveIsShownAsItsLastState) {
    const struct {
        double age;  // of the newest driving signal when fetched, s
        bool stale;
    } cases[] = {{5, false}, {75, false}, {76, true}, {300, true}};
    for (const auto& c : cases) {
        CarSnapshot snap = CarSnapshot::fresh(kNoon);
        snap.status = "driving";
        snap.driveStartedAt = (kNoon - 32 * 60) * 1000;
        snap.apply(reading({{"VehicleSpeed", n(31), (kNoon - c.age) * 1000},
                            {"Gear", s("D"), (kNoon - c.age) * 1000},
                            {"BatteryLevel", n(60), (kNoon - 2000) * 1000}}),
                   kNoon);
        EXPECT_EQ(snap.stale, c.stale) << c.age << " s";
        const std::string text = statusText(snap, {}, kNoon);
        if (c.stale)
            EXPECT_EQ(text.rfind("Last driving \u00B7 ", 0), 0u) << text;
        else
            EXPECT_EQ(text, "Driving \u00B7 32m ago") << c.age << " s";
    }
}

TEST(CarSnapshot, StoredFormRoundTripsAndRefusesBrokenFiles) {
    qv::test::TestHome home;
    CarSnapshot snap = CarSnapshot::placeholder(kNoon);
    snap.vin = "5YJ3E1EA7KF000001";
    snap.statusUpdatedAt = since2001(kNoon);
    storeSnapshot(snap);
    EXPECT_EQ(storedSnapshot(snap.vin), snap);
    const std::string json = qv::encode(snap);
    EXPECT_NE(json.find("\"capturedAt\":" + std::to_string(static_cast<long long>(kNoon - 978307200))),
              std::string::npos);

    // A VIN that could name another file is never a key.
    EXPECT_FALSE(snapshotKey("../../etc/passwd"));
    EXPECT_FALSE(snapshotKey("SHORT"));
    CarSnapshot foreign = snap;
    foreign.vin = "../x/5YJ3E1EA7KF0";
    storeSnapshot(foreign);
    EXPECT_FALSE(storedSnapshot(foreign.vin));
    EXPECT_THROW(qv::decode<CarSnapshot>("{\"vin\":\"A\",\"name\":\"B\"}"), std::exception);
}

// The cabin on a frosty morning reads as the member's locale writes it, with a
// true minus; a reading that shows as zero has no sign.
TEST(CarSnapshot, TemperaturesInTheMembersForm) {
    CarSnapshot snap = CarSnapshot::fresh(kNoon);
    snap.tempF = false;
    struct Case {
        double celsius;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {-3.5, "\u22123.5\u00b0", "\u22123,5\u00b0"},
        {-0.04, "0\u00b0", "0\u00b0"},  // rounds to zero from below
        {-12.0, "\u221212\u00b0", "\u221212\u00b0"},
        {1234.5, "1,234\u00b0", "1.234\u00b0"},  // a broken sensor's figure is grouped like any other
    };
    for (const Case& c : cases) {
        qv::setDefaultFormatContextForTesting({"en_US", "UTC", {}});
        EXPECT_EQ(snap.temperatureText(c.celsius), c.english) << c.celsius;
        qv::setDefaultFormatContextForTesting({"de_DE", "UTC", {}});
        EXPECT_EQ(snap.temperatureText(c.celsius), c.german) << c.celsius;
    }
    qv::setDefaultFormatContextForTesting({});
}

TEST(CarSnapshot, DerivedTexts) {
    CarSnapshot snap = CarSnapshot::fresh(kNoon);
    EXPECT_EQ(snap.temperatureText(21), "69.8°");
    EXPECT_EQ(snap.temperatureText(38), "100°");
    snap.tempF = false;
    EXPECT_EQ(snap.temperatureText(21), "21°");
    EXPECT_EQ(snap.temperatureText(std::nullopt), "—");
    EXPECT_EQ(snap.rangeText(), "—");
    snap.ratedRange = 100;
    snap.km = true;
    EXPECT_EQ(snap.rangeText(), "161 km");

    snap.model = "MODEL3";
    EXPECT_EQ(snap.modelName(), "Model 3");
    snap.name = "Abc";
    EXPECT_EQ(snap.modelCaption(), "Model 3");
    snap.name = "Fourteen chars";
    EXPECT_FALSE(snap.modelCaption());
    snap.name = "my model 3";
    EXPECT_FALSE(snap.modelCaption());
    snap.model = "modelz";
    EXPECT_FALSE(snap.modelName());
    snap.model = "Lychee";
    EXPECT_EQ(snap.modelName(), "Model S");

    snap.status = "parked";
    snap.stateTs = (kNoon - 600) * 1000;
    EXPECT_EQ(snap.phaseSince(kNoon), kNoon - 600);
    snap.stateTs = (kNoon - 61 * 86400) * 1000;
    EXPECT_FALSE(snap.phaseSince(kNoon));
    snap.stateTs = (kNoon + 60) * 1000;
    EXPECT_FALSE(snap.phaseSince(kNoon));
}

TEST(CarSnapshot, DriveCheck) {
    CarSnapshot snap = CarSnapshot::fresh(kNoon);
    EXPECT_TRUE(snap.needsDriveCheck(kNoon));
    snap.takeLastDrive(std::nullopt, kNoon);  // a failed request only moves the check time
    EXPECT_FALSE(snap.needsDriveCheck(kNoon + 89));
    EXPECT_FALSE(snap.lastDriveEnded);
    EXPECT_TRUE(snap.needsDriveCheck(kNoon + 90));

    std::vector<qv::Drive> drives(3);
    drives[0].ended_at = 100;
    drives[0].distance = 5;
    drives[1].ended_at = 300;
    drives[1].distance = 12;
    drives[1].end_addr = "Main St 1";
    drives[1].odo_end = 1000;
    drives[1].soc_start = 80;
    drives[1].soc_end = 71;
    drives[2].ended_at = 300;
    drives[2].distance = 99;
    snap.takeLastDrive(drives, kNoon + 100);
    EXPECT_EQ(snap.lastDriveDistance, 12);  // equal ends: the earlier in the list
    EXPECT_EQ(snap.lastDrivePlace, "Main St 1");
    EXPECT_EQ(snap.lastDriveUsedPct, 9);
    snap.odometer = 1000.2;
    EXPECT_FALSE(snap.needsDriveCheck(kNoon + 200));
    EXPECT_TRUE(snap.needsDriveCheck(kNoon + 100 + 3600));
    snap.odometer = 1000.4;
    EXPECT_TRUE(snap.needsDriveCheck(kNoon + 200));
    snap.status = "driving";
    EXPECT_FALSE(snap.needsDriveCheck(kNoon + 200));
}

}  // namespace car_snapshot_test
