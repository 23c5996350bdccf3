// The drive & location card: gauge, compass, readouts, rows and map texts.

#include <gtest/gtest.h>

#include <limits>

#include "CardsTestSupport.h"
#include "app/dashboard/cards/DriveCardModel.h"

namespace qv::app::pages {
namespace {

using testing::kImperial;
using testing::kMetric;
using testing::readings;

TEST(DriveCard, SpeedGaugeInTheMembersUnit) {
    const Latest latest = readings(R"({"VehicleSpeed": 60})");
    const SpeedGauge metric = speedGauge(&latest, kMetric);
    EXPECT_NEAR(metric.value, 96.56, 0.01);
    EXPECT_EQ(metric.maximum, 200);
    EXPECT_EQ(metric.unit, "km/h");
    EXPECT_EQ(speedGauge(&latest, kImperial), (SpeedGauge{60, 120, "mph"}));
    EXPECT_EQ(speedGauge(nullptr, kImperial), (SpeedGauge{0, 120, "mph"}));
}

TEST(DriveCard, MotionReadouts) {
    struct Case {
        const char* input;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {R"({})", {"P"}},
        {R"({"Gear": "D", "GpsHeading": 45, "DrivePower": 0})", {"D", "NE"}},
        {R"({"Gear": "R", "DrivePower": -12})", {"R", "\u221212 kW"}},
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        std::vector<std::string> values;
        for (const auto& stat : motionStats(&latest)) values.push_back(stat.value);
        EXPECT_EQ(values, c.values) << c.input;
    }
    EXPECT_EQ(motionStats(nullptr).front().value, "P");
}

TEST(DriveCard, ArrivalRows) {
    struct Case {
        const char* input;
        std::vector<std::string> values;
    };
    const Case cases[] = {
        {R"({"DestinationName": "Home", "MinutesToArrival": 12, "MilesToArrival": 8.4})", {"Home", "12 min · 8.4 mi"}},
        {R"({"DestinationName": "", "MinutesToArrival": 12})", {"12 min"}},
        {R"({"MinutesToArrival": 0, "MilesToArrival": 8.4})", {}},
    };
    for (const Case& c : cases) {
        const Latest latest = readings(c.input);
        std::vector<std::string> values;
        for (const auto& row : arrivalRows(&latest, kImperial)) values.push_back(row.value);
        EXPECT_EQ(values, c.values) << c.input;
    }
    const Latest metric = readings(R"({"MinutesToArrival": 12, "MilesToArrival": 8.4})");
    EXPECT_EQ(arrivalRows(&metric, kMetric)[0].value, "12 min · 13.5 km");
}

TEST(DriveCard, MapTexts) {
    const Latest latest =
        readings(R"({"Gear": "D", "GpsHeading": 45, "Location": {"latitude": 48.858370, "longitude": 2.294481}})");
    Vehicle car;
    car.vin = "5YJ3E7EB2NF000001";
    const auto content = driveCard(&latest, &car, kMetric);
    ASSERT_TRUE(content.position);
    EXPECT_EQ(content.coordinates, "48.85837, 2.29448");
    EXPECT_EQ(content.caption, "Gear D · heading NE");
    EXPECT_EQ(content.markerTitle, "5YJ3E7EB2NF000001");  // an empty name: the VIN
    car.name.wrappedValue = "Nova";
    EXPECT_EQ(driveCard(&latest, &car, kMetric).markerTitle, "Nova");
    EXPECT_EQ(driveCard(&latest, nullptr, kMetric).markerTitle, "Car");
    const Latest headingOnly = readings(R"({"GpsHeading": 200})");
    EXPECT_EQ(motionCaption(&headingOnly), "heading S");
    EXPECT_EQ(motionCaption(nullptr), std::nullopt);
    const Latest nowhere = readings(R"({"Gear": "P"})");
    EXPECT_FALSE(driveCard(&nowhere, nullptr, kMetric).position);
}

}  // namespace
}  // namespace qv::app::pages
