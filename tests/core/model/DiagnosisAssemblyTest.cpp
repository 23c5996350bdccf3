// The diagnosis history assembled from its seven answers, any of which may be
// missing, and the record's way through the cache.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/json/Json.h"
#include "core/model/DiagnosisAssembly.h"

namespace qv {
namespace {

constexpr double kWeekStart = 1'000'000;

HistoryResponse history(const char* json) { return fromJson<HistoryResponse>(parseJson(json)); }

TEST(DiagnosisAssembly, OnlyTheStateHistoryAnswered) {
    DiagnosisParts parts;
    parts.states = fromJson<StateHistoryResponse>(
        parseJson(R"({"initial":"asleep","changes":[{"ts":5,"state":"online"},{"ts":6}]})"));
    const auto record = assembleDiagnosisHistory("VIN", parts, kWeekStart);
    EXPECT_EQ(record.vin, "VIN");
    ASSERT_EQ(record.series.size(), 1u);  // only the derived spread, empty
    EXPECT_TRUE(record.series.at("BrickSpread").empty());
    EXPECT_TRUE(record.events.empty() && record.drives.empty() && record.charges.empty());
    ASSERT_TRUE(record.states);
    EXPECT_EQ(record.states->from, kWeekStart);  // no "from" in the answer
    EXPECT_EQ(record.states->changes, (std::vector<DiagnosisStateChange>{{5, "online"}}));

    parts.states = fromJson<StateHistoryResponse>(parseJson(R"({"from":7})"));
    EXPECT_FALSE(assembleDiagnosisHistory("VIN", parts, kWeekStart).states);  // no list of changes
}

TEST(DiagnosisAssembly, BrickSpreadPairsEqualTimes) {
    const std::vector<SparkPoint> maxima{{1, 3.951}, {2, 3.9}, {3, std::nullopt}, {4, 3.95}};
    const std::vector<SparkPoint> minima{{1, 3.912}, {1, 3.5}, {3, 3.8}, {4, std::nullopt}};
    // Time 1 pairs with its first minimum; 2 has no minimum; 3 no maximum; 4 no minimum value.
    EXPECT_EQ(brickSpreadSeries(maxima, minima), (std::vector<SparkPoint>{{1, 39}}));
    EXPECT_TRUE(brickSpreadSeries(maxima, {}).empty());
}

TEST(DiagnosisAssembly, VersionsAreWrittenWithoutGrouping) {
    struct Case {
        JSONValue value;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {JSONValue::string("2025.20.1"), "2025.20.1"},
        {JSONValue::number(41.5), "41.5"},
        {JSONValue::number(2024.0), "2024"},  // a version, not an amount: no "2,024"
        {JSONValue::number(123.4), "123"},
        {JSONValue::number(std::numeric_limits<double>::infinity()), "\u2014"},
        {JSONValue::boolean(true), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(versionText(c.value), c.text);

    DiagnosisParts parts;
    parts.versions = history(R"({"points":[{"t":1,"ts":2,"v":"A"},{"t":3,"v":2024},{"v":"B"},{"ts":4,"v":false}]})");
    EXPECT_EQ(assembleDiagnosisHistory("V", parts, 0).versions,
              (std::vector<DiagnosisVersionPoint>{{2, "A"}, {3, "2024"}}));
}

TEST(DiagnosisAssembly, BatteryLevelOnlyFromANumericHistory) {
    DiagnosisParts parts;
    parts.soc = history(R"({"kind":"numeric","points":[{"t":1,"ts":9,"avg":50},{"ts":2,"avg":60},{"t":3},{"avg":1}]})");
    EXPECT_EQ(assembleDiagnosisHistory("V", parts, 0).soc, (std::vector<DiagnosisSocPoint>{{1, 50}, {2, 60}}));
    parts.soc = history(R"({"kind":"bucketed","points":[{"t":1,"avg":50}]})");
    EXPECT_TRUE(assembleDiagnosisHistory("V", parts, 0).soc.empty());
    parts.soc = history(R"({"points":[{"t":1,"avg":50}]})");
    EXPECT_TRUE(assembleDiagnosisHistory("V", parts, 0).soc.empty());
}

TEST(DiagnosisAssembly, RecordRoundTripsThroughJsonWithoutAbsentStates) {
    DiagnosisParts parts;
    parts.series = std::map<std::string, std::vector<SparkPoint>>{
        {"BrickVoltageMax", {{1, 3.951}}}, {"BrickVoltageMin", {{1, 3.912}}}, {"BrickSpread", {{9, 999}}}};
    const auto record = assembleDiagnosisHistory("V", parts, 0);
    EXPECT_EQ(record.series.at("BrickSpread"), (std::vector<SparkPoint>{{1, 39}}));  // replaced, not kept
    const Json json = toJson(record);
    EXPECT_FALSE(json.contains("states"));
    EXPECT_EQ(fromJson<DiagnosisHistory>(json), record);
    EXPECT_THROW(fromJson<DiagnosisHistory>(parseJson(R"({"vin":"V"})")), std::exception);  // required lists
}

TEST(DiagnosisAssembly, TrimmedDecimals) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    const Case cases[] = {
        {1.50, 2, "1.5"}, {2.0, 1, "2"},  {3.14159, 2, "3.14"}, {100, 0, "100"},
        {-0.04, 1, "0"},  {-0.0, 0, "0"}, {12.0, 0, "12"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatDecimalTrimmed(c.value, c.digits), c.text) << c.value;
}

}  // namespace
}  // namespace qv
