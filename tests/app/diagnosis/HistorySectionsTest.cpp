// The cards drawn from thirty days of history: the week against the one
// before, battery habits, charging, driving and sleep.

#include <gtest/gtest.h>

#include "DiagnosisTestSupport.h"
#include "app/diagnosis/HistorySections.h"

namespace qv::app::pages {
namespace {

using design::QVTone;
using testing::record;

constexpr double kNow = 1'800'000'000'000;
constexpr double kDay = 86'400'000;
constexpr double kHour = 3'600'000;

struct Fixture {
    testing::EnglishTexts english;
    DiagnosisHistory history;
    DiagnosisInputs in;
    Fixture() {
        history.vin = "V";
        in.history = &history;
        in.nowMs = kNow;
        in.settings = testing::metric();
    }
};

Drive drive(std::int64_t id, std::optional<double> start, std::optional<double> end, std::optional<double> miles,
            std::optional<double> kwh) {
    Drive d;
    d.id = id;
    d.started_at = start;
    d.ended_at = end;
    d.distance = miles;
    d.kwh = kwh;
    return d;
}

const DiagRowSpec* find(const std::optional<DiagRows>& rows, const std::string& label) {
    if (!rows) return nullptr;
    for (const auto& row : *rows)
        if (row.label == label) return &row;
    return nullptr;
}

TEST(HistorySections, NothingWithoutAHistory) {
    DiagnosisInputs in;
    EXPECT_FALSE(sinceLastWeekRows(in));
    EXPECT_FALSE(batteryHabitsRows(in));
    EXPECT_FALSE(chargingRows(in));
    EXPECT_FALSE(drivingRows(in));
    EXPECT_FALSE(stateShares(in));
}

TEST(HistorySections, SinceLastWeek) {
    Fixture f;
    for (double ago : {1.0, 2.0, 3.0, 8.0, 9.0, 10.0, 11.0, 12.0}) {
        AppEvent event;
        event.ts = kNow - ago * kDay;
        f.history.events.push_back(event);
    }
    f.history.events.push_back(AppEvent{});  // no time: in neither week
    f.history.drives = {drive(1, kNow - 9 * kDay, kNow - 9 * kDay + kHour, 120, std::nullopt)};
    f.history.versions = {{kNow - 20 * kDay, "A"}, {kNow - 10 * kDay, "B"}, {kNow - 5 * kDay, "B"}};
    const auto rows = sinceLastWeekRows(f.in);
    EXPECT_EQ(*find(rows, "Alerts"), (DiagRowSpec{"Alerts", "3", "last week 5", Verdict{QVTone::Good, "\u2193"}}));
    EXPECT_EQ(*find(rows, "Driven"), (DiagRowSpec{"Driven", "\u2014", "last week 193 km", std::nullopt}));
    EXPECT_FALSE(find(rows, "Consumption"));  // no energy on the drive
    EXPECT_EQ(find(rows, "Firmware")->value, "B");
    EXPECT_EQ(find(rows, "Firmware")->note, "since Jan 5");

    f.history.versions = {{1, "B"}, {2, "A"}, {3, "B"}};
    EXPECT_EQ(find(sinceLastWeekRows(f.in), "Firmware")->note, "unchanged this month");
    f.history.versions.clear();
    EXPECT_EQ(*find(sinceLastWeekRows(f.in), "Firmware"),
              (DiagRowSpec{"Firmware", std::nullopt, std::nullopt, std::nullopt}));
}

TEST(HistorySections, BatteryHabits) {
    Fixture f;
    f.history.soc = {{1, 95}, {2, 85}, {3, 15}, {4, 51}};
    const auto rows = batteryHabitsRows(f.in);
    EXPECT_EQ(*find(rows, "Average level"),
              (DiagRowSpec{"Average level", "61.5%", std::nullopt, Verdict{QVTone::Good, "gentle"}}));
    EXPECT_EQ(find(rows, "Time above 90%")->verdict, (Verdict{QVTone::Good, "fine"}));
    EXPECT_EQ(find(rows, "Time below 20%")->verdict, (Verdict{QVTone::Warning, "often low"}));
    EXPECT_FALSE(find(rows, "Lifetime cycles"));  // no capacity

    auto battery = record<BatteryHealth>(R"({"measuredKwh":0,"originalKwh":75})");
    const Latest latest = testing::liveValues(R"({"LifetimeEnergyUsed":30000})");
    f.in.battery = &battery;
    f.in.latest = &latest;
    Drive bySoc = drive(1, 1, 2, 10, std::nullopt);
    bySoc.soc_start = 80;
    bySoc.soc_end = 60;
    f.history.drives = {bySoc};
    const auto cycles = batteryHabitsRows(f.in);
    EXPECT_EQ(find(cycles, "Cycles this month")->value, "0.2");  // 15 kWh of 75
    EXPECT_EQ(*find(cycles, "Lifetime cycles"),
              (DiagRowSpec{"Lifetime cycles", "400", "\u2248 30,000 kWh \u00f7 75 kWh", std::nullopt}));

    Fixture empty;
    EXPECT_FALSE(batteryHabitsRows(empty.in));
}

TEST(HistorySections, ChargingSessionsEnergyAndShares) {
    Fixture f;
    const auto session = [](const char* site, std::optional<double> start, std::optional<double> end, double kwh) {
        ChargeSession s;
        if (site) s.site_type = site;
        s.started_at = start;
        s.ended_at = end;
        s.kwh = kwh;
        return s;
    };
    f.history.charges = {session("home", 0, 2 * kHour, 20), session("supercharger", 0, kHour, 1230),
                         session("home", std::nullopt, 3 * kHour, 0),  // no start: no hours at all
                         session("", 5 * kHour, kHour, 0),             // ends before it starts: none either
                         session("home", 0, std::nullopt, 99)};        // unfinished: left out
    const auto rows = chargingRows(f.in);
    EXPECT_EQ(find(rows, "Sessions")->value, "4");
    EXPECT_EQ(find(rows, "Sessions")->note, "2 Home \u00b7 1 Supercharger \u00b7 1 Unknown");
    EXPECT_EQ(find(rows, "Energy")->value, "1.25 MWh");
    EXPECT_EQ(find(rows, "Energy")->note, "20 kWh AC \u00b7 1.23 MWh DC");
    // Only the first home session has both times: 20 kWh over 2 h.
    EXPECT_EQ(find(rows, "Average AC power")->value, "10 kW");
    EXPECT_EQ(find(rows, "Fast-charge share")->verdict, (Verdict{QVTone::Warning, "mostly DC"}));

    Fixture only;
    auto battery = record<BatteryHealth>(R"({"charger_efficiency":0.85})");
    only.in.battery = &battery;
    const auto efficiency = chargingRows(only.in);
    EXPECT_EQ(*find(efficiency, "Sessions"), (DiagRowSpec{"Sessions", "none", std::nullopt, std::nullopt}));
    EXPECT_EQ(find(efficiency, "Charger efficiency")->verdict, (Verdict{QVTone::Good, "normal"}));
    Fixture none;
    EXPECT_FALSE(chargingRows(none.in));
}

TEST(HistorySections, ConsumptionNamesItsDrivesInTheFormOfTheirCount) {
    for (const auto& [count, note] : {std::pair{1, "measured over 1 drive"}, std::pair{2, "measured over 2 drives"}}) {
        Fixture f;
        for (int id = 1; id <= count; ++id) f.history.drives.push_back(drive(id, kNow - kHour, kNow, 40, 10));
        EXPECT_EQ(find(drivingRows(f.in), "Consumption")->note, std::optional<std::string>(note));
    }
}

TEST(HistorySections, DrivingHoursIgnoreDrivesWithoutBothTimes) {
    Fixture f;
    f.in.settings.reset();  // miles
    f.history.drives = {drive(1, kNow - kHour, kNow, 40, 10),
                        drive(2, std::nullopt, kNow, 20, 4),  // no start: would add the whole epoch
                        drive(3, kNow, kNow - kHour, 5, 1)};  // backwards: nothing
    const auto rows = drivingRows(f.in);
    EXPECT_EQ(find(rows, "Drives")->note, "65 mi \u00b7 1 h at the wheel");
    EXPECT_EQ(find(rows, "Average speed")->value, "65 mph");
    EXPECT_EQ(find(rows, "Consumption")->value, "231 Wh/mi");
    EXPECT_EQ(find(rows, "Consumption")->note, "measured over 3 drives");
    EXPECT_EQ(find(rows, "Best \u00b7 worst drive")->value, "200 \u00b7 250 Wh/mi");

    f.history.drives = {drive(1, 0, kHour, 2, 1)};  // under 3 miles: not rated
    const auto short_ = drivingRows(f.in);
    EXPECT_FALSE(find(short_, "Consumption"));
    EXPECT_FALSE(find(short_, "Best \u00b7 worst drive"));
    f.history.drives = {drive(1, 0, std::nullopt, 2, 1)};
    EXPECT_FALSE(drivingRows(f.in));
}

TEST(HistorySections, StateShares) {
    Fixture f;
    f.history.states = DiagnosisStates{kNow - 100, "vehicle online", {}};
    EXPECT_EQ(stateShares(f.in), (StateShares{100, 0, 0, 0}));

    f.history.states = DiagnosisStates{
        kNow - 100,
        "Vehicle Asleep",
        {{kNow - 80, "online"}, {kNow - 70, "online"}, {kNow - 60, "offline"}, {kNow - 50, "online"}, {kNow - 40, ""}}};
    // asleep 20, online 30, offline 10, unknown 40.
    EXPECT_EQ(stateShares(f.in), (StateShares{30, 20, 10, 2}));

    f.history.states = DiagnosisStates{kNow + 100, std::nullopt, {}};
    EXPECT_FALSE(stateShares(f.in));

    const auto rows = sleepRows({61, 20, 16, 10});
    EXPECT_EQ(rows[0].verdict, (Verdict{QVTone::Warning, "rarely sleeps"}));
    EXPECT_EQ(rows[2].verdict, (Verdict{QVTone::Warning, "connectivity gaps"}));
    EXPECT_EQ(rows[3].note, "\u2248 1.4 a day");
    EXPECT_EQ(sleepRows({60, 20, 15, 0})[0].verdict, (Verdict{QVTone::Good, "normal"}));
    EXPECT_EQ(sleepRows({60, 20, 15, 0})[2].verdict, std::nullopt);
}

TEST(HistorySections, TrendCardNeedsTwoPoints) {
    Fixture f;
    EXPECT_FALSE(trendCard(f.in).shown());
    f.history.series["TpmsPressureFr"] = {{1, 2.9}, {2, 2.9}};
    EXPECT_FALSE(trendCard(f.in).shown());  // the front left stands for the tyres
    f.history.series["TpmsPressureFl"] = {{1, 2.9}, {2, 2.9}};
    f.history.series["ModuleTempMax"] = {{1, 30}};
    const auto card = trendCard(f.in);
    EXPECT_TRUE(card.charts.empty());
    ASSERT_EQ(card.corners.size(), 2u);
    EXPECT_EQ(card.corners[0].label, "FL");
    EXPECT_DOUBLE_EQ(card.corners[0].bandLow, 2.7);
    EXPECT_DOUBLE_EQ(card.corners[0].bandHigh, 3.25);
}

}  // namespace
}  // namespace qv::app::pages
