// A car reports several ranges (rated, estimated, ideal), and each place that
// shows one says which it is: the battery card, the desktop widget, the bus's
// status and Graphs in their titles; the dashboard's drive strip, whose
// caption is the one word "range", in the cell's tooltip and accessible
// description.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "app/dashboard/DriveStripModel.h"
#include "app/dashboard/cards/CardsTestSupport.h"
#include "app/dashboard/cards/PackRowsModel.h"
#include "app/graphs/GraphsModel.h"
#include "app/services/intents/IntentReadings.h"
#include "app/services/widgets/CarSnapshot.h"
#include "app/services/widgets/WidgetTiles.h"
#include "core/model/FieldHistory.h"

namespace qv::app::test {
namespace range_names_test {  // named: the tests compile in batches that share unnamed namespaces

constexpr double kNowMs = 1'800'000'000'000;
// Rated, estimated and ideal range of one moment, and the driving record's
// range, which is the estimate.
const Latest kReadings =
    pages::testing::readings(R"({"RatedRange": 237.4, "EstBatteryRange": 215.6, "IdealBatteryRange": 248.0})");

std::string driveStripRange(bool about) {
    DrivingInfo driving;
    driving.driving = true;
    driving.range = 215.6;
    for (const auto& cell : pages::thisDriveCells(&driving, &kReadings, {true, false}, false, kNowMs))
        if (cell.label == "range") return about ? cell.about : cell.label;
    return "(no range cell)";
}

std::string batteryCardRow(std::size_t index) {
    const auto rows = pages::rangeRows({&kReadings, nullptr, pages::testing::kMetric, 0});
    return index < rows.size() ? rows[index].label : "(no row)";
}

std::string widgetCaption() {
    auto snap = widgets::CarSnapshot::fresh(kNowMs / 1000);
    snap.apply(kReadings, kNowMs / 1000);
    for (const auto& cell : widgets::metricCells(snap, kNowMs / 1000))
        if (cell.id == "range") return cell.caption;
    return "(no range cell)";
}

std::string busStatusRow() {
    intents::IntentCar car;
    car.vehicle.vin = "5YJ3E7EB2NF000001";
    car.latest = kReadings;
    car.reachedServer = true;
    for (const auto& row : intents::statusAnswer(car, {"en_US", "UTC", kNowMs}).card.rows)
        if (row.value.find(" km") != std::string::npos || row.value.find(" mi") != std::string::npos) return row.label;
    return "(no range row)";
}

// The range chart Graphs starts with, titled as the server's catalogue
// (the local server's field labels) names its field.
std::string graphsRangeTitle() {
    std::ifstream file(QUORVEL_FIXTURES "/server/field-labels.json");
    const Json labels = Json::parse(std::string(std::istreambuf_iterator<char>(file), {}));
    Json catalog = Json::object();
    for (const auto& [field, label] : labels.items()) catalog[field] = Json{{"label", label}};
    pages::GraphsModel graphs({}, kNowMs / 1000);
    graphs.applyCatalog(fromJson<FieldsCatalog>(Json{{"catalog", catalog}}));
    for (const auto& field : graphs.selected())
        if (field.find("Range") != std::string::npos) return graphs.fieldLabel(field);
    return "(no range chart)";
}

TEST(RangeNames, EachPlaceSaysWhichRangeItShows) {
    const struct {
        const char* place;
        std::function<std::string()> shown;
        const char* expected;
    } cases[] = {
        // The strip's caption is fixed to one word; what it stands for is told beside it.
        {"dashboard drive strip, caption", [] { return driveStripRange(false); }, "range"},
        {"dashboard drive strip, tooltip and description", [] { return driveStripRange(true); }, "Estimated range"},
        {"dashboard battery card, first row", [] { return batteryCardRow(0); }, "Rated range"},
        {"dashboard battery card, second row", [] { return batteryCardRow(1); }, "Est. range"},
        {"desktop widget", widgetCaption, "Rated range"},
        {"bus status card", busStatusRow, "Rated range"},
        {"Graphs chart", graphsRangeTitle, "Rated range"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown(), c.expected) << c.place;
}

}  // namespace range_names_test
}  // namespace qv::app::test
