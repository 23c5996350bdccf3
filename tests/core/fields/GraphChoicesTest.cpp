// The graphs page's windows and load keys, and its field list's operations.

#include <gtest/gtest.h>

#include "core/fields/GraphChoices.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Record.h"

namespace qv::fields {
namespace {

constexpr double kNow = 1'800'000'000;  // seconds

std::vector<std::string> numbered(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("F" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return names;
}

TEST(GraphWindow, PresetsCustomRangesAndFallbacks) {
    struct Case {
        const char* why;
        GraphRange range;
        Window window;
        std::string key;
        bool offersWeek;
    };
    const double now = kNow * 1000;
    const Case cases[] = {
        {"one hour", {"1h", 0, 0}, {now - 3'600'000, now}, "1h", true},
        {"a week never offers a week", {"7d", 0, 0}, {now - 168 * 3'600'000.0, now}, "7d", false},
        {"ninety days", {"90d", 0, 0}, {now - 2160 * 3'600'000.0, now}, "90d", false},
        {"an unknown preset is a day", {"2y", 0, 0}, {now - 86'400'000, now}, "2y", true},
        {"a custom range", {"custom", 1000.9, 2000.2}, {1'000'900, 2'000'200}, "1000-2000", true},
        {"an inverted custom range is the last day, keyed by its dates",
         {"custom", 3000, 2000},
         {now - 86'400'000, now},
         "3000-2000",
         true},
        {"a custom range of eight days", {"custom", 0, 8 * 86'400}, {0, 8 * 86'400'000.0}, "0-691200", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(currentWindow(c.range, kNow), c.window) << c.why;
        EXPECT_EQ(presetKey(c.range), c.key) << c.why;
        EXPECT_EQ(offerWeek(c.range, kNow), c.offersWeek) << c.why;
    }
}

TEST(GraphKeys, CacheAndTaskKeys) {
    EXPECT_EQ(graphTaskKey("VIN", {"24h", 0, 0}, 60000, {"A", "B"}), "VIN|24h|60000|A,B");
    EXPECT_EQ(graphTaskKey("", {"24h", 0, 0}, 0, {}), "|24h|0|");
    EXPECT_EQ(catalogCacheKey("VIN"), "fields|VIN");
    EXPECT_EQ(statesCacheKey("VIN", "7d"), "states|VIN|7d");
    EXPECT_EQ(graphHistoryCacheKey("VIN", "BatteryLevel", "7d", 300000), "history|VIN|BatteryLevel|7d|300000");
    EXPECT_EQ(detailHistoryCacheKey("VIN", "BatteryLevel", 24), "history|VIN|BatteryLevel|24.0h");
    EXPECT_EQ(detailHistoryCacheKey("VIN", "BatteryLevel", 720), "history|VIN|BatteryLevel|720.0h");
}

TEST(GraphKeys, UnitsSignature) {
    EXPECT_EQ(unitsSignature(std::nullopt), "mi|F|psi");
    EXPECT_EQ(
        unitsSignature(decode<ServerSettings>(R"({"units_distance":"km","units_temp":"C","units_pressure":"kPa"})")),
        "km|C|kPa");
    EXPECT_EQ(unitsSignature(decode<ServerSettings>(R"({"units_temp":"c","units_pressure":"PSI"})")), "mi|F|psi");
}

TEST(GraphFields, GraphableAreNumbersAndSwitchesInCodePointOrder) {
    const auto latest = decode<Latest>(R"({"data": {
        "b": {"v": 1}, "A": {"v": true}, "Text": {"v": "x"}, "Obj": {"v": {}}, "List": {"v": []},
        "Null": {"v": null}, "Gone": {}}})");
    EXPECT_EQ(graphableFields(latest), (std::vector<std::string>{"A", "b"}));
    EXPECT_TRUE(graphableFields(std::nullopt).empty());
}

TEST(GraphFields, AddAllCapsAtTwelve) {
    const auto twelve = addAllFields(numbered(12));
    EXPECT_EQ(twelve.fields, numbered(12));
    EXPECT_FALSE(twelve.capNote);
    const auto thirteen = addAllFields(numbered(13));
    EXPECT_EQ(thirteen.fields, numbered(12));
    EXPECT_EQ(thirteen.capNote,
              "Added the first 12 of 13 fields \u2014 this page charts at most 12 at once; the web app draws "
              "them all.");
    EXPECT_TRUE(addAllFields({}).fields.empty());
}

TEST(GraphFields, ToggleRemoveAndGraphThisField) {
    const auto full = numbered(12);
    EXPECT_EQ(toggleGraphField(full, "New"), full) << "the thirteenth waits";
    auto fewer = toggleGraphField(full, "F03");
    EXPECT_EQ(fewer.size(), 11u);
    EXPECT_EQ(toggleGraphField(fewer, "New").back(), "New") << "a new field comes last";
    EXPECT_EQ(removeGraphField({"A", "B", "A"}, "A"), (std::vector<std::string>{"B"}));

    auto added = addNewestGraphField(full, "New");
    std::vector<std::string> expected(full.begin() + 1, full.end());
    expected.push_back("New");
    EXPECT_EQ(added, expected) << "the newest twelve stay";
    EXPECT_EQ(addNewestGraphField(full, "F05"), full) << "a listed field changes nothing";
}

TEST(GraphFields, SeedingTakesTheFirstFourStartingFieldsTheCarReports) {
    EXPECT_EQ(seededGraphFields(
                  {"ACChargingPower", "BatteryLevel", "InsideTemp", "OutsideTemp", "RatedRange", "VehicleSpeed"}),
              (std::vector<std::string>{"BatteryLevel", "RatedRange", "ACChargingPower", "InsideTemp"}));
    EXPECT_EQ(seededGraphFields({"VehicleSpeed", "Zed"}), (std::vector<std::string>{"VehicleSpeed"}));
    EXPECT_FALSE(seededGraphFields({"Zed"}));
}

}  // namespace
}  // namespace qv::fields
