#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/store/CacheFiles.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"
#include "support/TestHome.h"

namespace qv::store {
namespace {

constexpr double kNow = 1'780'000'000;  // a fixed "now", seconds since 1970
constexpr const char* kVinA = "5YJ3E7EB2NF000001";
constexpr const char* kVinB = "7SAYGDEE9PF000002";
constexpr const char* kVinC = "LRW3E7EB3NC000003";

// A Latest whose signals are {name: value}.
Latest latestWith(const Json& signals) {
    Json data = Json::object();
    for (const auto& [name, value] : signals.items()) data[name] = {{"v", value}, {"ts", 1}};
    return fromJson<Latest>(Json{{"data", data}});
}

class WidgetBookkeepingTest : public ::testing::Test {
protected:
    void TearDown() override { setWidgetReloadRequest(nullptr); }

    static void signIn() {
        Store::setServerURL("https://cars.example.org");
        Store::writeSessionCookie("s1");
    }
    static void cacheSummary(const Json& summary) { cachefiles::write("summary", dumpJson(summary)); }

    test::TestHome home;
};

// ---- widget reading -------------------------------------------------------------

TEST_F(WidgetBookkeepingTest, ReadingKeepsFetchedAtAgainst2001) {
    const Latest latest = latestWith({{"BatteryLevel", 80}});
    saveWidgetReading(latest, kVinA, kSecondsFrom1970To2001 + 60);  // 2001-01-01 00:01:00 UTC

    const auto stored = cachefiles::read("widget.reading." + std::string(kVinA));
    ASSERT_TRUE(stored);
    const Json json = parseJson(*stored);
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json.begin().key(), "latest");
    EXPECT_EQ(json["fetchedAt"], 60);

    const auto read = widgetReading(kVinA);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->latest, latest);
    EXPECT_EQ(read->fetchedAt, 60);

    // A time JSON cannot hold leaves the stored reading as it was.
    saveWidgetReading(latestWith({}), kVinA, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(cachefiles::read("widget.reading." + std::string(kVinA)), stored);
}

TEST_F(WidgetBookkeepingTest, UnreadableReadingsAreAbsent) {
    const char* entries[] = {
        "not json",
        R"({"latest":{}})",
        R"({"fetchedAt":60})",
        R"({"latest":{},"fetchedAt":"60"})",
        R"({"latest":[],"fetchedAt":60})",
    };
    for (const char* entry : entries) {
        cachefiles::write(widgetReadingKey(kVinA), entry);
        EXPECT_EQ(widgetReading(kVinA), std::nullopt) << entry;
    }
}

// ---- signature ------------------------------------------------------------------

TEST_F(WidgetBookkeepingTest, SignatureNumbers) {
    struct Case {
        std::optional<double> value;
        const char* expected;
    };
    const Case cases[] = {
        {80.5, "81"},
        {-0.5, "-1"},
        {79.4, "79"},
        {2.5, "3"},
        {-2.5, "-3"},
        {0, "0"},
        {std::nullopt, "-"},
        // Beyond 64 bits, or not a number at all: a text, never a crash.
        {1e19, "-"},
        {-1e300, "-"},
        {std::numeric_limits<double>::infinity(), "-"},
        {std::numeric_limits<double>::quiet_NaN(), "-"},
    };
    for (const Case& c : cases) EXPECT_EQ(signatureNumber(c.value), c.expected) << c.value.value_or(-42);
}

TEST_F(WidgetBookkeepingTest, SignatureWithoutSessionOrCaches) {
    cacheSummary({{"settings", {{"units_distance", "km"}}}, {"vehicles", {{{"vin", kVinA}}}}});
    Store::shared().set("selectedVIN", kVinA);
    EXPECT_EQ(widgetSignature(kNow), "signed-out");

    signIn();
    Store::shared().remove("selectedVIN");
    cachefiles::remove("summary");
    EXPECT_EQ(widgetSignature(kNow), "||");

    cachefiles::write("summary", "{broken");
    EXPECT_EQ(widgetSignature(kNow), "||") << "an unreadable summary counts as none";
}

TEST_F(WidgetBookkeepingTest, SignatureListsCarsAndTheirReadings) {
    signIn();
    Store::shared().set("selectedVIN", kVinB);
    cacheSummary({
        {"settings", {{"units_distance", "km"}, {"units_temp", "C"}}},
        {"vehicles",
         {
             {{"vin", kVinA}, {"name", "Blue"}, {"model", "Model 3"}, {"state", "online"}, {"can_control", true}},
             {{"vin", kVinB}, {"name", ""}, {"status", "asleep"}, {"can_control", false}},
             {{"vin", kVinC}},
         }},
    });
    const double nowMs = kNow * 1000;
    saveWidgetReading(latestWith({{"BatteryLevel", 80.5},
                                  {"RatedRange", 301.2},
                                  {"ChargeLimitSoc", 90},
                                  {"DetailedChargeState", "Charging"},
                                  {"Locked", true},
                                  {"ClimateOn", false},
                                  {"InsideTemp", 21.5},
                                  {"OutsideTemp", -0.5},
                                  {"AntiMoldUntil", nowMs + 1},
                                  {"ACChargingPower", 11.04},
                                  {"MinutesToFullCharge", 47}}),
                      kVinA, kNow);
    cachefiles::write("battery." + std::string(kVinA), R"({"percent":92.6})");
    cachefiles::write(widgetReadingKey(kVinB), "garbage");
    saveWidgetReading(latestWith({}), kVinC, kNow);
    cachefiles::write("battery." + std::string(kVinC), R"({"measuredKwh":70})");

    EXPECT_EQ(widgetSignature(kNow), "km|C|" + std::string(kVinB) +
                                         // name, model, state, status, control
                                         "|" + kVinA + ",Blue,Model 3,online,,1" +
                                         "|81,301,90,Charging,1,0,-,-,22,-1,mold,11,4,93" +
                                         // an empty name falls back to the VIN; the reading does not read
                                         "|" + kVinB + "," + kVinB + ",,,asleep,0" +
                                         // no signals: eleven fields; a report without percent adds none
                                         "|" + kVinC + "," + kVinC + ",,,,-" + "|-,-,-,,-,-,-,-,-,-,");
}

TEST_F(WidgetBookkeepingTest, SignatureChargingAndMoldFields) {
    signIn();
    cacheSummary({{"vehicles", {{{"vin", kVinA}}}}});
    const double nowMs = kNow * 1000;
    struct Case {
        const char* why;
        Json signals;
        const char* readingPart;
    };
    const Case cases[] = {
        {"47 minutes to full",
         {{"DetailedChargeState", "Starting"}, {"MinutesToFullCharge", 47}},
         "-,-,-,Starting,-,-,-,-,-,-,,-,4"},
        {"9 minutes to full",
         {{"DetailedChargeState", "Charging"}, {"MinutesToFullCharge", 9}},
         "-,-,-,Charging,-,-,-,-,-,-,,-,0"},
        {"no time to full", {{"DetailedChargeState", "Charging"}}, "-,-,-,Charging,-,-,-,-,-,-,,-,-"},
        {"time to full too large for 64 bits",
         {{"DetailedChargeState", "Charging"}, {"MinutesToFullCharge", 1e300}},
         "-,-,-,Charging,-,-,-,-,-,-,,-,-"},
        {"not charging: no charge fields",
         {{"DetailedChargeState", "Complete"}, {"MinutesToFullCharge", 47}},
         "-,-,-,Complete,-,-,-,-,-,-,"},
        {"charge state matched exactly",
         {{"DetailedChargeState", "charging"}, {"MinutesToFullCharge", 47}},
         "-,-,-,charging,-,-,-,-,-,-,"},
        {"mold run ending now", {{"AntiMoldUntil", nowMs}}, "-,-,-,,-,-,-,-,-,-,"},
        {"mold run ending a millisecond later", {{"AntiMoldUntil", nowMs + 1}}, "-,-,-,,-,-,-,-,-,-,mold"},
        {"a flag of another type", {{"Locked", "yes"}, {"SentryMode", true}}, "-,-,-,,-,-,1,-,-,-,"},
    };
    for (const Case& c : cases) {
        saveWidgetReading(latestWith(c.signals), kVinA, kNow);
        EXPECT_EQ(widgetSignature(kNow), "|||" + std::string(kVinA) + "," + kVinA + ",,,,-|" + c.readingPart) << c.why;
    }
}

TEST_F(WidgetBookkeepingTest, ReloadOnlyWhenChangedOrStale) {
    signIn();
    int reloads = 0;
    setWidgetReloadRequest([&] { ++reloads; });
    const std::string signature = widgetSignature(kNow);
    struct Case {
        const char* why;
        std::optional<std::string> storedSignature;
        double storedAt;
        bool reload;
    };
    const Case cases[] = {
        {"same signature 2399 s ago", signature, kNow - 2399, false},
        {"same signature 2400 s ago", signature, kNow - 2400, true},
        {"stored time in the future", signature, kNow + 1, true},
        {"never stamped", signature, 0, true},
        {"nothing stored", std::nullopt, kNow - 10, true},
        {"another signature", "signed-out", kNow - 10, true},
    };
    for (const Case& c : cases) {
        if (c.storedSignature) {
            Store::shared().set("widgetReload.signature", *c.storedSignature);
        } else {
            Store::shared().remove("widgetReload.signature");
        }
        Store::shared().set("widgetReload.at", c.storedAt);
        reloads = 0;
        EXPECT_EQ(reloadWidgetsIfChanged(kNow), c.reload) << c.why;
        EXPECT_EQ(reloads, c.reload ? 1 : 0) << c.why;
        EXPECT_EQ(Store::shared().number("widgetReload.at"), c.reload ? kNow : c.storedAt) << c.why;
        if (c.reload) {
            EXPECT_EQ(Store::shared().string("widgetReload.signature"), signature) << c.why;
        }
    }
}

// ---- refresh runs, pushed ids, shares -------------------------------------------------

TEST_F(WidgetBookkeepingTest, RefreshRunsCountPerDay) {
    constexpr double kDay = 86400;
    recordRefreshRun("ok", kNow);
    recordRefreshRun("no alerts", kNow + 1);
    EXPECT_EQ(refreshRunsToday(kNow + 2), 2);
    EXPECT_EQ(Store::shared().string("refreshLastOutcome"), "no alerts");
    EXPECT_EQ(Store::shared().number("refreshLastRunAt"), kNow + 1);

    // Two days on is another day in any time zone.
    EXPECT_EQ(refreshRunsToday(kNow + 2 * kDay), 0) << "yesterday's count is not today's";
    EXPECT_EQ(Store::shared().integer("refreshRunsToday"), 2);
    recordRefreshRun("failed", kNow + 2 * kDay);
    EXPECT_EQ(refreshRunsToday(kNow + 2 * kDay), 1);
    const double day = Store::shared().number("refreshRunsDay");
    EXPECT_LE(day, kNow + 2 * kDay);
    EXPECT_GT(day, kNow + 2 * kDay - kDay - 3600);
}

TEST_F(WidgetBookkeepingTest, PushedEventIdsKeepTheNewestSixty) {
    EXPECT_TRUE(recentPushedEventIds().empty());
    for (std::int64_t id = 1; id <= 61; ++id) rememberPushedEventId(id);
    auto ids = recentPushedEventIds();
    ASSERT_EQ(ids.size(), 60u);
    EXPECT_EQ(ids.front(), 2);
    EXPECT_EQ(ids.back(), 61);

    rememberPushedEventId(5);
    ids = recentPushedEventIds();
    EXPECT_EQ(ids.size(), 60u);
    EXPECT_EQ(ids.back(), 5);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 5), 1);
}

TEST_F(WidgetBookkeepingTest, PushedEventIdsWithAForeignElementReadAsNone) {
    const Json lists[] = {Json::parse(R"([1, "2"])"), Json::parse("[1, 2.5]"), Json::parse("[1, null]"),
                          Json::parse(R"({"1": 1})")};
    for (const Json& list : lists) {
        Store::shared().set("recentPushedEventIds", list);
        EXPECT_TRUE(recentPushedEventIds().empty()) << list.dump();
        rememberPushedEventId(7);
        EXPECT_EQ(recentPushedEventIds(), std::vector<std::int64_t>{7}) << list.dump();
    }
}

TEST_F(WidgetBookkeepingTest, ShareOutcomeKeepsWholeCharacters) {
    recordShare(std::vector<std::string>{"text/plain"}, std::string("panel"), "Sent to Blue", kNow);
    // 200 characters, each an "e" and a combining acute accent: 160 stay whole.
    std::string accented;
    for (int i = 0; i < 200; ++i) accented += "e\u0301";
    recordShare(std::nullopt, std::nullopt, accented, kNow + 5);

    std::string expected;
    for (int i = 0; i < 160; ++i) expected += "e\u0301";
    EXPECT_EQ(Store::shared().string("lastShareOutcome"), expected);
    EXPECT_EQ(Store::shared().number("lastShareAt"), kNow + 5);
    EXPECT_EQ(Store::shared().value("lastShareTypes"), Json::parse(R"(["text/plain"])")) << "absent keeps the old";
    EXPECT_EQ(Store::shared().string("lastShareVia"), "panel");

    // Emoji of several code points count as one character each.
    std::string families;
    for (int i = 0; i < 170; ++i) families += "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    recordShare(std::nullopt, std::nullopt, families, kNow);
    const auto kept = Store::shared().string("lastShareOutcome");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), families.size() / 170 * 160);
}

// ---- pending destination ------------------------------------------------------------

TEST_F(WidgetBookkeepingTest, PendingDestinationLastsHalfAnHour) {
    struct Case {
        const char* why;
        std::optional<std::string> text;
        double age;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"set 1799 s ago", "Via Roma 3", 1799, "Via Roma 3"},
        {"set 1800 s ago", "Via Roma 3", 1800, std::nullopt},
        {"set just now", "Via Roma 3", 0, "Via Roma 3"},
        {"clock set back since", "Via Roma 3", -1, std::nullopt},
        {"empty text", "", 0, std::nullopt},
        {"cleared", std::nullopt, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        setPendingDestination(c.text, kNow);
        EXPECT_EQ(pendingDestination(kNow + c.age), c.expected) << c.why;
    }
    EXPECT_FALSE(Store::shared().contains("pendingDestination"));
    EXPECT_EQ(Store::shared().value("pendingDestinationAt"), Json(0));
}

}  // namespace
}  // namespace qv::store
