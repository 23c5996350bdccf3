// What a row and the detail sheet say about an event.

#include <gtest/gtest.h>

#include "app/alerts/EventTexts.h"
#include "app/alerts/NotifySettings.h"

namespace qv::app::pages {
namespace {

Vehicle car(const char* vin, std::optional<std::string> name) {
    Vehicle made;
    made.vin = vin;
    made.name.wrappedValue = std::move(name);
    return made;
}

FeedEvent event(std::optional<std::string> kind, std::optional<std::string> name,
                std::optional<std::string> vin = std::nullopt) {
    FeedEvent made;
    made.id = 1;
    made.kind = std::move(kind);
    made.name = std::move(name);
    made.vin = std::move(vin);
    return made;
}

TEST(EventTextsTest, TitlesCarsAndTones) {
    // Names read as sentences: keys as words, known alerts by their own title, prose as written.
    EXPECT_EQ(eventTitle(event("alert", "charge_port_door_open")), "Charge port door open");
    EXPECT_EQ(eventTitle(event("alert", "tyrePressureLow")), "Tyre pressure low");
    EXPECT_EQ(eventTitle(event("alert", "doorOpen")), "Door opened");
    EXPECT_EQ(eventTitle(event("alert", "Nova unlocked")), "Nova unlocked");
    EXPECT_EQ(eventTitle(event("state", "chargeStarted")), "Charge started");
    EXPECT_EQ(eventTitle(event("state", std::nullopt)), "Event");
    EXPECT_EQ(eventTitle(event("state", "")), "Event");

    const std::vector<Vehicle> cars{car("A", "Nova"), car("B", ""), car("C", std::nullopt)};
    EXPECT_EQ(eventCarLabel(event("alert", "x", "A"), cars), "Nova");
    EXPECT_EQ(eventCarLabel(event("alert", "x", "B"), cars), "B");
    EXPECT_EQ(eventCarLabel(event("alert", "x", "Z"), cars), "Z");
    EXPECT_FALSE(eventCarLabel(event("alert", "x", ""), cars));
    EXPECT_FALSE(eventCarLabel(event("alert", "x"), cars));

    EXPECT_EQ(severityTone(std::string("critical")), SeverityTone::critical);
    EXPECT_EQ(severityTone(std::string("Critical")), SeverityTone::info);  // compared exactly
    EXPECT_EQ(severityTone(std::nullopt), SeverityTone::info);
}

// The chips and the sheet read a kind and a severity as words, never as the
// server's keys.
TEST(EventTextsTest, KindsAndSeveritiesReadAsWords) {
    const std::pair<const char*, const char*> kinds[] = {
        {"alert", "Alert"},
        {"state", "State change"},
        {"command", "Command"},
        {"door_event", "Door event"},
        {"Something else", "Something else"},
    };
    for (const auto& [kind, text] : kinds) EXPECT_EQ(eventKindText(kind), text) << kind;
    const std::pair<const char*, const char*> severities[] = {
        {"info", "Info"},
        {"warning", "Warning"},
        {"serious", "Serious"},
        {"critical", "Critical"},
    };
    for (const auto& [severity, text] : severities) EXPECT_EQ(eventSeverityText(severity), text) << severity;
}

TEST(EventTextsTest, DetailRowsShowOnlyWhatTheEventHas) {
    const auto bare = event(std::nullopt, std::nullopt);
    EXPECT_TRUE(detailRows(bare, {}).empty());
    EXPECT_EQ(eventTitle(bare), "Event");
    EXPECT_FALSE(timelineWhen(bare));

    auto zero = bare;
    zero.ts = 0;  // the sheet still shows a date; the row leaves it out
    ASSERT_EQ(detailRows(zero, {}).size(), 1u);
    EXPECT_EQ(detailRows(zero, {}).front().first, "When");
    EXPECT_FALSE(timelineWhen(zero));

    auto full = event("alert", "x", "A");
    full.severity = "warning";
    std::vector<std::string> labels;
    for (const auto& [label, value] : detailRows(full, {car("A", "Nova")})) labels.push_back(label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Kind", "Severity", "Vehicle"}));
}

// Dates follow the member's locale: its order of day and month, its clock
// and its marks, not one English pattern.
TEST(EventTextsTest, DatesFollowTheLocalesOwnPatterns) {
    auto at = event("alert", "x");
    at.ts = 1766832300000.0;  // Saturday 27 December 2025, 10:45:00 UTC
    struct Case {
        const char* locale;
        const char* when;    // the sheet's "When"
        const char* snooze;  // "snoozed until …"
    };
    const Case cases[] = {
        {"en_US", "Sat, Dec 27, 2025, 10:45:00\u202fAM", "Sat 10:45\u202fAM"},
        {"de_DE", "Sa., 27. Dez. 2025, 10:45:00", "Sa., 10:45"},
        {"en_GB", "Sat, 27 Dec 2025, 10:45:00", "Sat 10:45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const FormatContext context{c.locale, "UTC", std::nullopt};
        const auto rows = detailRows(at, {}, context);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].first, "When");
        EXPECT_EQ(rows[1].second, c.when);
        EXPECT_EQ(snoozeEndText(*at.ts, context), c.snooze);
    }
}

TEST(EventTextsTest, DataIsPrettyWithSortedKeys) {
    EXPECT_EQ(prettyJson(std::nullopt), "null");
    const auto data = JSONValue::fromJson(parseJson(R"({"z":1,"a":{"y":true,"b":"<b>x</b>"}})"));
    EXPECT_EQ(prettyJson(data), "{\n  \"a\": {\n    \"b\": \"<b>x</b>\",\n    \"y\": true\n  },\n  \"z\": 1\n}");
}

TEST(NotifySettingsTest, ChoicesReadFromTheSettings) {
    std::optional<ServerSettings> none;
    EXPECT_EQ(currentPlan(none), "custom");
    EXPECT_EQ(carAlertsValue(none), "none");
    EXPECT_EQ(channelValue(none), "push");
    EXPECT_TRUE(isCarNotified(none, "A"));

    ServerSettings settings;
    settings.notify_min_severity = "info";  // read as the lowest segment
    settings.notify_plan = "balanced";
    settings.notify_cars = std::map<std::string, bool>{{"A", false}};
    settings.notify_snooze = std::map<std::string, double>{{"A", 1000}, {"B", 61'000}};
    const std::optional<ServerSettings> loaded = settings;
    EXPECT_EQ(carAlertsValue(loaded), "warning");
    EXPECT_EQ(currentPlan(loaded), "balanced");
    EXPECT_FALSE(isCarNotified(loaded, "A"));
    EXPECT_TRUE(isCarNotified(loaded, "B"));
    // A snooze that ends now has ended.
    EXPECT_FALSE(snoozedUntil(loaded, "A", 1000));
    EXPECT_EQ(snoozedUntil(loaded, "B", 1000), 61'000);
    EXPECT_FALSE(snoozedUntil(loaded, "C", 1000));

    EXPECT_EQ(planConfirmTitle(std::string("Balanced")), "Switch to Balanced?");
    EXPECT_EQ(planConfirmTitle(std::nullopt), "Switch to this plan?");
    EXPECT_EQ(planConfirmButton(std::nullopt, "night"), "Use night");
    EXPECT_EQ(carAlertsSavedText("none"), "Car alerts off");
    EXPECT_EQ(channelSavedText("both"), "Alerts by push and email");
    EXPECT_TRUE(planFooter("custom").starts_with("Custom: your own mix."));
    EXPECT_TRUE(planFooter("essential").starts_with("Fine-tune single alerts below;"));
}

}  // namespace
}  // namespace qv::app::pages
