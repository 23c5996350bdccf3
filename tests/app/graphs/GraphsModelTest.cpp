// The graphs page's state: seeding, the selection operations and their cap
// note, answers turned into chart points and combined series, and a change
// of units redrawn without a request.

#include <gtest/gtest.h>

#include "app/graphs/GraphsModel.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Record.h"

namespace qv::app::test {
namespace {

using pages::GraphsModel;
using pages::GraphsStart;

Latest latestWith(std::vector<std::string> numeric) {
    std::string json = R"({"data": {"Gear": {"v": "P"})";
    for (const auto& name : numeric) json += ", \"" + name + "\": {\"v\": 1}";
    return decode<Latest>(json + "}}");
}

TEST(GraphsModelSelection, SeedsOnceFromTheCarsStartingFields) {
    GraphsModel model({}, 0);
    EXPECT_EQ(model.selected(), (std::vector<std::string>{"BatteryLevel", "RatedRange", "OutsideTemp"}));
    EXPECT_FALSE(model.seed(std::nullopt, latestWith({"Gear2"}))) << "none of the starting fields: try again later";
    EXPECT_TRUE(model.seed(std::nullopt, latestWith({"VehicleSpeed", "InsideTemp", "BatteryLevel"})));
    EXPECT_EQ(model.selected(), (std::vector<std::string>{"BatteryLevel", "InsideTemp", "VehicleSpeed"}));
    EXPECT_FALSE(model.seed(std::nullopt, latestWith({"RatedRange"}))) << "only once";

    GraphsModel stored({std::vector<std::string>{}}, 0);
    EXPECT_FALSE(stored.seed(std::vector<std::string>{}, latestWith({"BatteryLevel"})))
        << "a stored list, even empty, is the member's choice";
    EXPECT_TRUE(stored.selected().empty());
}

TEST(GraphsModelSelection, AddAllRemoveAndClear) {
    GraphsModel model({}, 0);
    std::vector<std::string> many;
    for (int i = 0; i < 13; ++i) many.push_back("F" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    model.addAll(latestWith(many));
    EXPECT_EQ(model.selected().size(), 12u);
    ASSERT_TRUE(model.capNote());
    model.remove("F00");
    EXPECT_EQ(model.selected().size(), 11u);
    EXPECT_TRUE(model.capNote()) << "removing a chip keeps the note";
    model.toggle("F12");
    EXPECT_EQ(model.selected().back(), "F12");
    model.clear();
    EXPECT_TRUE(model.selected().empty());
    EXPECT_FALSE(model.capNote());
    model.addAll(std::nullopt);
    EXPECT_TRUE(model.selected().empty()) << "no latest values: nothing to add";
}

TEST(GraphsModelSeries, AnswersBecomeChartPointsAndCombinedSeries) {
    GraphsModel model({std::vector<std::string>{"OutsideTemp", "Missing"}}, 0);
    model.applyHistory("OutsideTemp", decode<HistoryResponse>(R"({"points": [
        {"t": 1000, "avg": 10, "min": 5, "max": 15}, {"t": 2000, "avg": 20}, {"t": 3000}]})"));
    ASSERT_EQ(model.chartSeries().at("OutsideTemp").size(), 2u) << "a point without an average is left out";
    EXPECT_EQ(model.chartSeries().at("OutsideTemp")[0].avg, 50) << "Fahrenheit without settings";
    EXPECT_EQ(model.chartSeries().at("OutsideTemp")[0].lo, 41) << "the band too";
    EXPECT_EQ(model.chartSeries().at("OutsideTemp")[0].hi, 59);
    ASSERT_EQ(model.normSeries().size(), 1u);
    EXPECT_EQ(model.normSeries()[0].unit, "\u00b0F");
    EXPECT_EQ(model.normSeries()[0].label, "Outside Temperature");

    model.applyCatalog(decode<FieldsCatalog>(R"({"catalog": {"OutsideTemp": {"label": "Outside"}}})"));
    EXPECT_EQ(model.normSeries()[0].label, "Outside");

    const auto revision = model.seriesRevision("OutsideTemp");
    EXPECT_GT(revision, 0u);
    EXPECT_EQ(model.seriesRevision("Missing"), 0u) << "no answer yet";
    model.setSettings(decode<ServerSettings>(R"({"units_temp": "C"})"));
    EXPECT_EQ(model.chartSeries().at("OutsideTemp")[0].avg, 10) << "the new units without a request";
    EXPECT_EQ(model.chartSeries().at("OutsideTemp")[0].hi, 15);
    EXPECT_NE(model.seriesRevision("OutsideTemp"), revision) << "new units are new points for the charts";
    EXPECT_EQ(model.normSeries()[0].unit, "\u00b0C");

    model.applyHistory("OutsideTemp", decode<HistoryResponse>(R"({})"));
    EXPECT_TRUE(model.chartSeries().at("OutsideTemp").empty()) << "an answer without points empties the chart";
    EXPECT_TRUE(model.normSeries().empty());
}

TEST(GraphsModelSeries, AStoredSelectionReplacesThePagesOnAppearance) {
    GraphsModel model({}, 0);
    model.reloadSelection(std::nullopt);
    EXPECT_EQ(model.selected().size(), 3u);
    model.reloadSelection(std::vector<std::string>{"Odometer"});
    EXPECT_EQ(model.selected(), (std::vector<std::string>{"Odometer"}));
}

}  // namespace
}  // namespace qv::app::test
