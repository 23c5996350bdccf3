// The recent alerts of the selected car: the seven-day cut, the guards
// against a car change, and the search and category that narrow the list.

#include <gtest/gtest.h>

#include "app/diagnosis/DiagnosisTestSupport.h"
#include "app/diagnosis/RecentAlerts.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace recent_alerts_test {

constexpr double kNow = 1'800'000'000'000;
constexpr double kDay = 86'400'000;

AppEvent event(std::int64_t id, const char* vin, std::optional<double> ts, const char* name = "",
               const char* kind = nullptr, const char* severity = nullptr, const char* detail = nullptr) {
    AppEvent e;
    e.id = id;
    e.vin = vin;
    e.ts = ts;
    e.name = name;
    if (kind) e.kind = kind;
    if (severity) e.severity = severity;
    if (detail) e.detail = detail;
    return e;
}

std::vector<std::int64_t> ids(const std::vector<AppEvent>& events) {
    std::vector<std::int64_t> list;
    for (const auto& e : events) list.push_back(e.id);
    return list;
}

TEST(RecentAlerts, KeepsTheCarsOwnEventsOfTheWeek) {
    RecentAlerts alerts;
    alerts.begin("A");
    EXPECT_TRUE(alerts.deliver("A", std::string("A"),
                               {event(1, "A", kNow - 8 * kDay), event(2, "A", kNow - 6 * kDay),
                                event(3, "A", std::nullopt), event(4, "B", kNow - kDay)},
                               kNow));
    EXPECT_EQ(ids(alerts.alerts()), (std::vector<std::int64_t>{2}));
    EXPECT_TRUE(alerts.loaded());
    EXPECT_EQ(alerts.note(), "1 in 7 days");
}

TEST(RecentAlerts, ACarChangeDropsTheOldCarsAnswer) {
    RecentAlerts alerts;
    alerts.begin("A");
    alerts.deliver("A", std::string("A"), {event(1, "A", kNow)}, kNow);
    alerts.finish("A", false);
    alerts.expanded.insert(1);

    alerts.begin("A");  // A loads again…
    alerts.begin("B");  // …and the member picks B meanwhile
    EXPECT_TRUE(alerts.alerts().empty());
    EXPECT_FALSE(alerts.loaded());
    EXPECT_FALSE(alerts.deliver("A", std::string("B"), {event(2, "A", kNow)}, kNow));  // A's late answer
    alerts.finish("A", true);
    EXPECT_TRUE(alerts.loading());  // still B's load
    EXPECT_EQ(alerts.note(), "");
    EXPECT_TRUE(alerts.emptyLine()->text == "Loading recent alerts\u2026");

    EXPECT_FALSE(alerts.deliver("B", std::nullopt, {event(3, "B", kNow)}, kNow));  // no car selected any more
    alerts.finish("B", true);
    EXPECT_FALSE(alerts.loading());
    const auto line = alerts.emptyLine();
    EXPECT_EQ(line->text, "Recent alerts could not be loaded.");
    EXPECT_TRUE(line->retry);
    EXPECT_EQ(alerts.expanded, (std::set<std::int64_t>{1}));  // kept: the polling load keeps open rows
    alerts.finish("B", false);
    EXPECT_TRUE(alerts.expanded.empty());
}

TEST(RecentAlerts, SearchAndCategory) {
    RecentAlerts alerts;
    alerts.begin("A");
    alerts.deliver(
        "A", std::string("A"),
        {event(1, "A", kNow, "Battery overheating", "alert", "serious"),
         event(2, "A", kNow, "Pack", "command", nullptr, "hot"), event(3, "A", kNow, "Door", "critical", "warning"),
         event(4, "A", kNow, "Akku überhitzt", "alert", "serious", "Straße gesperrt")},
        kNow);
    struct Case {
        const char* query;
        const char* category;
        std::vector<std::int64_t> ids;
    };
    const Case cases[] = {
        {"Overheat", "", {1}},
        {"  heat  ", "", {1}},
        {"pack hot", "", {2}},  // across the joining space
        {"", "alert", {1, 4}},
        {"", "critical", {3}},  // by kind as well as severity
        {"", "command", {2}},
        {"", "serious", {1, 4}},
        // Case beyond ASCII folds too, as a member types it.
        {"ÜBERHITZT", "", {4}},
        {"STRASSE", "", {4}},
        {"straße", "", {4}},
    };
    for (const auto& c : cases) {
        alerts.query = c.query;
        alerts.category = c.category;
        EXPECT_EQ(ids(alerts.filtered()), c.ids) << c.query << "/" << c.category;
    }
    alerts.query = "xyz";
    alerts.category = "";
    EXPECT_EQ(alerts.emptyLine()->text, "nothing matching \u201cxyz\u201d");
    alerts.query = "  ";
    alerts.category = "warning";
    alerts.deliver("A", std::string("A"), {event(1, "A", kNow, "x", "alert", "serious")}, kNow);
    EXPECT_EQ(alerts.emptyLine()->text, "nothing matching \u201c  \u201d");
    alerts.query = "";
    EXPECT_EQ(alerts.emptyLine()->text, "no alerts in this category");
    alerts.category = "";
    alerts.deliver("A", std::string("A"), {}, kNow);
    EXPECT_EQ(alerts.emptyLine()->label, "Recent alerts");
    EXPECT_EQ(alerts.emptyLine()->text, "none recorded in the last 7 days");

    alerts.toggleExpanded(5);
    alerts.toggleExpanded(5);
    EXPECT_TRUE(alerts.expanded.empty());
}

TEST(RecentAlerts, AnOpenedAlertNamesItsCarAndLeavesOutWhatItLacks) {
    const testing::EnglishTexts english;
    std::vector<Vehicle> cars(3);
    cars[0].vin = "A";
    cars[0].name.wrappedValue = "Nova";
    cars[1].vin = "B";
    cars[1].name.wrappedValue = "";  // a blank name reads as the VIN
    cars[2].vin = "A";
    cars[2].name.wrappedValue = "second A";  // the first match wins
    using Rows = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        AppEvent alert;
        Rows rows;
    };
    AppEvent bare = event(1, "Z", kNow);
    bare.vin.reset();
    const Case cases[] = {
        {event(1, "A", kNow, "Overheat", "charge_port", "serious", "Port at 80 \u00b0C"),
         {{"When", formatDateTime(kNow)},
          {"Kind", "Charge port"},
          {"Severity", "serious"},
          {"Vehicle", "Nova"},
          {"Detail", "Port at 80 \u00b0C"}}},
        // The kind reads as every other machine key does: each word keeps its capital.
        {event(2, "B", kNow, "x", "cabinOverheat", nullptr, ""),
         {{"When", formatDateTime(kNow)}, {"Kind", "Cabin Overheat"}, {"Vehicle", "B"}}},
        {event(4, "B", kNow, "x", "DoorOpen"),
         {{"When", formatDateTime(kNow)}, {"Kind", "Door Open"}, {"Vehicle", "B"}}},
        {event(5, "B", kNow, "x", "charge_port_fault"),
         {{"When", formatDateTime(kNow)}, {"Kind", "Charge port fault"}, {"Vehicle", "B"}}},
        {event(3, "C", kNow), {{"When", formatDateTime(kNow)}, {"Vehicle", "C"}}},  // a car no longer listed
        {bare, {{"When", formatDateTime(kNow)}, {"Vehicle", "\u2014"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(alertDetailRows(c.alert, cars), c.rows) << c.alert.id;
}

}  // namespace recent_alerts_test
}  // namespace qv::app::pages
