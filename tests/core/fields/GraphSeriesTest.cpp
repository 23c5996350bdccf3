// The graphs page's derived series: the combined chart's scaling, values at
// a cursor, the legend's text, state segments and a history's statistics.

#include <gtest/gtest.h>

#include "core/fields/GraphSeries.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Record.h"

namespace qv::fields {
namespace {

std::string same(const std::string& field) { return field; }
std::string percent(const std::string&) { return "%"; }

TEST(NormaliseSeries, ScalesEachFieldToItsOwnRange) {
    const std::map<std::string, std::vector<ChartPoint>> series{
        {"Up", {{10, 20}, {20, 30}, {30, 40}}},
        {"Flat", {{10, 5}, {20, 5}}},
        {"Empty", {}},
    };
    const auto norm = normaliseSeries({"Missing", "Up", "Empty", "Flat"}, series, same, percent);
    ASSERT_EQ(norm.size(), 2u) << "fields without points have no series; the rest keep their order";
    EXPECT_EQ(norm[0].field, "Up");
    EXPECT_EQ(norm[0].lo, 20);
    EXPECT_EQ(norm[0].hi, 40);
    EXPECT_EQ(norm[0].points, (std::vector<NormPoint>{{10, 0, 20}, {20, 0.5, 30}, {30, 1, 40}}));
    EXPECT_EQ(norm[1].points, (std::vector<NormPoint>{{10, 0, 5}, {20, 0, 5}})) << "a flat series lies at 0";
    EXPECT_EQ(norm[1].unit, "%");
}

TEST(NormaliseSeries, TakesOnlyTheFirstTwelveFields) {
    std::vector<std::string> fields;
    std::map<std::string, std::vector<ChartPoint>> series;
    for (int i = 0; i < 14; ++i) {
        fields.push_back("F" + std::to_string(i));
        series[fields.back()] = {{0, double(i)}};
    }
    const auto norm = normaliseSeries(fields, series, same, percent);
    ASSERT_EQ(norm.size(), 12u);
    EXPECT_EQ(norm.back().field, "F11");
}

TEST(NormaliseSeries, NearestValueAndLegend) {
    NormSeries series{"F", "Field", "%", 10, 80, {{100, 0, 10}, {200, 0.5, 45.26}, {300, 1, 80}}};
    struct Case {
        const char* why;
        std::optional<double> cursor;
        std::string text;
    };
    const Case cases[] = {
        {"halfway keeps the earlier point", 150, "10 %"},
        {"nearest", 190, "45.3 %"},
        {"before the first", 0, "10 %"},
        {"after the last", 1000, "80 %"},
        {"no cursor: the range", std::nullopt, "10\u201380 %"},
    };
    for (const Case& c : cases) EXPECT_EQ(legendValueText(series, c.cursor), c.text) << c.why;
    NormSeries bare{"F", "Field", "", 3, 3, {}};
    EXPECT_EQ(legendValueText(bare, 100), "3\u20133") << "no points: the range, without a unit's blank";
    EXPECT_FALSE(nearestRawValue(bare, 100));
}

StateHistoryResponse states(const char* json) { return decode<StateHistoryResponse>(json); }

TEST(StateSegments, LaysChangesOverTheWindow) {
    const Window window{1000, 2000};
    struct Case {
        const char* why;
        std::optional<StateHistoryResponse> history;
        std::optional<std::vector<StateSegment>> segments;
    };
    const Case cases[] = {
        {"nothing loaded", std::nullopt, std::nullopt},
        {"no changes: the initial state over the whole window", states(R"({"initial": "online"})"),
         std::vector<StateSegment>{{"online", 1}}},
        {"no initial state: one unknown segment", states(R"({})"), std::vector<StateSegment>{{std::nullopt, 1}}},
        {"two changes", states(R"({"initial": "asleep", "changes": [{"ts": 1250, "state": "online"},
                                                                 {"ts": 1750, "state": "offline"}]})"),
         std::vector<StateSegment>{{"asleep", 0.25}, {"online", 0.5}, {"offline", 0.25}}},
        {"a change without a time starts at the previous boundary",
         states(R"({"initial": "asleep", "changes": [{"ts": 1500, "state": "online"}, {"state": "offline"}]})"),
         std::vector<StateSegment>{{"asleep", 0.5}, {"offline", 0.5}}},
        {"a change before the window drops the segment before it",
         states(R"({"initial": "asleep", "changes": [{"ts": 500, "state": "online"}]})"),
         std::vector<StateSegment>{{"online", 1.5}}},
    };
    for (const Case& c : cases) EXPECT_EQ(stateSegments(c.history, window), c.segments) << c.why;
    EXPECT_EQ(stateSegments(states(R"({"initial": "online"})"), {5, 5.5}), (std::vector<StateSegment>{{"online", 0.5}}))
        << "a window under a millisecond divides by one";
}

TEST(StateSegments, Tones) {
    EXPECT_EQ(carStateTone(std::string("ONLINE")), CarStateTone::online);
    EXPECT_EQ(carStateTone(std::string("asleep")), CarStateTone::asleep);
    EXPECT_EQ(carStateTone(std::string("Offline")), CarStateTone::offline);
    EXPECT_EQ(carStateTone(std::string("driving")), CarStateTone::unknown);
    EXPECT_EQ(carStateTone(std::nullopt), CarStateTone::unknown);
}

TEST(HistoryStatistics, MinOfMinsMeanOfAveragesMaxOfMaxes) {
    const auto points = decode<HistoryResponse>(R"({"points": [{"min": 1, "avg": 2, "max": 5},
        {"min": 3, "avg": 4, "max": 9}, {"avg": 6}]})")
                            .points.value();
    EXPECT_EQ(historyStats(points), (HistoryStats{1, 4, 9}));
    const auto noMax = decode<HistoryResponse>(R"({"points": [{"min": 1, "avg": 2}]})").points.value();
    EXPECT_EQ(historyStats(noMax), (HistoryStats{1, 2, std::nullopt}));
    EXPECT_EQ(historyStats({}), HistoryStats{});
}

}  // namespace
}  // namespace qv::fields
