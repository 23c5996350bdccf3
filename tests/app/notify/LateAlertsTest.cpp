// Which missed alerts are still worth telling, and how they are worded.

#include <gtest/gtest.h>

#include "app/services/notify/LateAlerts.h"

namespace qv::app::test {
namespace {

using namespace notify;

constexpr double kNow = 1'800'000'000;  // seconds
constexpr const char* kCar = "5YJ3E7EB2NF000001";

AppEvent event(std::int64_t id, const char* rule, const char* name, double secondsAgo, const char* severity = "warning",
               const char* vin = kCar) {
    AppEvent e;
    e.id = id;
    if (vin) e.vin = vin;
    e.kind = "alert";
    e.severity = severity;
    if (name) e.name = name;
    e.ts = (kNow - secondsAgo) * 1000;
    if (rule) e.data = JSONValue::object({{"rule", JSONValue::string(rule)}});
    return e;
}

CarLookup carWith(CarNow car) {
    return [car](const std::string&) { return car; };
}

std::vector<std::string> ids(const std::vector<LateNotice>& notices) {
    std::vector<std::string> out;
    for (const auto& n : notices) out.push_back(n.id);
    return out;
}

TEST(LateAlertsTest, TheCarsPresentStateDecidesWhatIsStillTrue) {
    struct Case {
        const char* name;
        std::vector<AppEvent> events;
        CarNow car;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"two unlocks: the later one",
         {event(1, "unlocked", "Nova unlocked", 600), event(2, "unlocked", "Nova unlocked", 300)},
         {},
         {"event-2"}},
        {"locked since", {event(1, "unlocked", "Nova unlocked", 600)}, {.locked = true}, {}},
        {"drive start while parked", {event(1, "driveStart", "Drive started", 600)}, {.status = "online"}, {}},
        {"drive start, status unknown", {event(1, "driveStart", "Drive started", 600)}, {}, {"event-1"}},
        {"drive start then end",
         {event(1, "driveStart", "Drive started", 600), event(2, "driveEnd", "Drive ended", 300)},
         {},
         {"event-2"}},
        {"plugged in, now disconnected", {event(1, "pluggedIn", "Nova plugged in", 600)}, {.pluggedIn = false}, {}},
        {"plugged in, no charge state", {event(1, "pluggedIn", "Nova plugged in", 600)}, {}, {"event-1"}},
        {"anti mold started, running",
         {event(1, "antiMold", "Anti Mold started", 59 * 60)},
         {.antiMoldRunning = true},
         {"event-1"}},
        {"anti mold started, not running", {event(1, "antiMold", "Anti Mold started", 59 * 60)}, {}, {}},
        {"anti mold too old", {event(1, "antiMold", "Anti Mold done", 61 * 60)}, {}, {}},
        {"climate name without on", {event(1, "climateOn", "Climate started", 60)}, {}, {}},
        {"no rule, offline state",
         {[] {
             auto e = event(1, nullptr, "Car went OFFLINE", 60);
             e.kind = "state";
             return e;
         }()},
         {.status = "online"},
         {}},
        {"no rule, warning", {event(1, nullptr, "Something", 60, "warning")}, {}, {}},
        {"no rule, critical", {event(1, nullptr, "Something", 60, "critical")}, {}, {"event-1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(lateNotices(c.events, kNow, carWith(c.car))), c.told);
    }
}

TEST(LateAlertsTest, ManyRecentAlertsGiveFiveAndAMoreNoticeAndOldOnesOneSummary) {
    std::vector<AppEvent> events;
    for (int i = 0; i < 7; ++i) events.push_back(event(i, "driveEnd", "Drive ended", 600 - i));
    events.push_back(event(100, "driveEnd", "Drive ended", 7 * 3600));
    const auto notices = lateNotices(events, kNow, carWith({}));
    ASSERT_EQ(notices.size(), 7u);
    EXPECT_EQ(notices[0].id, "event-2");
    EXPECT_EQ(notices[4].id, "event-6");
    EXPECT_EQ(notices[5].body, "2 more alerts since you last looked \u2014 open Alerts.");
    EXPECT_EQ(notices[5].id, "events-more-1800000000");
    EXPECT_EQ(notices[6].body, "1 alert since 7 hours ago \u2014 open Alerts.");
    EXPECT_EQ(notices[6].id, "events-old-1800000000");
}

TEST(LateAlertsTest, OpenedDoorsOfACarBecomeOneNoticeUnlessItDrove) {
    const std::vector<AppEvent> doors{event(1, "doorOpen", "Nova: front left, rear right opened", 300),
                                      event(2, "doorOpen", "Nova: boot opened", 200),
                                      event(3, "doorOpen", "Door", 100)};
    EXPECT_EQ(doorCount(doors), 4);
    auto notices = lateNotices(doors, kNow, carWith({.name = "Nova"}));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].title, "Nova: 4 doors opened");
    EXPECT_EQ(notices[0].id, std::string("doors-") + kCar + "-3");

    auto drove = doors;
    drove.push_back(event(4, "driveEnd", "Drive ended", 50));
    EXPECT_EQ(ids(lateNotices(drove, kNow, carWith({}))), (std::vector<std::string>{"event-4"}));

    const auto nameless = lateNotices({event(5, "doorOpen", nullptr, 10, "info", nullptr)}, kNow, carWith({}));
    ASSERT_EQ(nameless.size(), 1u);
    EXPECT_EQ(nameless[0].title, ": 1 door opened");
}

TEST(LateAlertsTest, StateAndBodies) {
    std::map<std::string, FieldEntry> readings{{"FdWindow", {JSONValue::number(0), {}}},
                                               {"Locked", {JSONValue::string("true"), {}}},
                                               {"DetailedChargeState", {JSONValue::string("Disconnected"), {}}}};
    const CarNow car = carNow(nullptr, &readings);
    EXPECT_EQ(car.windowsOpen, false);
    EXPECT_EQ(car.locked, true);
    EXPECT_EQ(car.pluggedIn, false);
    EXPECT_EQ(car.climateOn, std::nullopt);
    EXPECT_EQ(car.name, std::nullopt);
    std::map<std::string, FieldEntry> odd{{"FdWindow", {JSONValue::string("open"), {}}}};
    EXPECT_EQ(carNow(nullptr, &odd).windowsOpen, std::nullopt);

    EXPECT_EQ(noticeBody(std::string("At 80%"), (kNow - 100) * 1000, kNow), "At 80%");
    EXPECT_EQ(noticeBody(std::string("At 80%"), (kNow - 3 * 3600) * 1000, kNow), "3 hours ago \u00b7 At 80%");
    EXPECT_EQ(carsNeedingState({event(1, "unlocked", "x", 1), event(2, "driveEnd", "y", 1)}),
              (std::set<std::string>{kCar}));
}

}  // namespace
}  // namespace qv::app::test
