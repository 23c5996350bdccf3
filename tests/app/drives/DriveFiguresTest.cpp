// The drive sheet's figures: measured or estimated energy, the summary, the
// charge span, the grid and the temperatures.

#include <gtest/gtest.h>

#include "DriveTestSupport.h"
#include "app/model/DriveFigures.h"

namespace qv::app {
namespace {

using testing::leg;

std::vector<std::string> lines(const std::vector<TripFigure>& figures) {
    std::vector<std::string> out;
    for (const auto& figure : figures) out.push_back(figure.label + " " + figure.text);
    return out;
}

std::vector<std::string> lines(const std::vector<DriveSummaryFigure>& figures) {
    std::vector<std::string> out;
    for (const auto& figure : figures) out.push_back(figure.label + " " + figure.value);
    return out;
}

TEST(DriveFigures, EnergyIsMeasuredOrEstimatedFromAFallingCharge) {
    struct Case {
        const char* name;
        std::optional<double> kwh, socStart, socEnd, pack;
        std::optional<double> energy;
        const char* figure;  // the summary's energy figure, "" for none
    };
    const Case cases[] = {
        {"a trace of measured energy is noise", 0.04, 80, 70, 75, 7.5, "Energy (est.) 7.5 kWh"},
        {"just over the noise counts as measured", 0.06, 80, 70, 75, 0.06, "Energy used 0.06 kWh"},
        {"a charge that rose gives no estimate", std::nullopt, 60, 70, 75, std::nullopt, ""},
        {"an unchanged charge gives no estimate", std::nullopt, 70, 70, 75, std::nullopt, ""},
        {"no pack size, no estimate", std::nullopt, 80, 70, std::nullopt, std::nullopt, ""},
        {"one level missing", std::nullopt, 80, std::nullopt, 75, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drive d = leg(1, 0);
        d.kwh = c.kwh, d.soc_start = c.socStart, d.soc_end = c.socEnd;
        const auto energy = drivenEnergy(d, c.pack);
        ASSERT_EQ(energy.has_value(), c.energy.has_value());
        if (energy) {
            EXPECT_NEAR(*energy, *c.energy, 1e-9);
        }
        const auto summary = lines(driveSummaryFigures(d, c.pack, {}));
        ASSERT_GE(summary.size(), 2u);
        EXPECT_EQ(summary.size() == 3 ? summary[2] : std::string(), c.figure);
    }
}

TEST(DriveFigures, SummaryAlwaysHasTheDistanceAndTheDurationWhenTheTimesAllow) {
    Drive d = leg(1, 0, std::nullopt, "V", 45);
    d.distance.reset();
    EXPECT_EQ(lines(driveSummaryFigures(d, std::nullopt, {})),
              (std::vector<std::string>{"Distance 0 mi", "Duration 45m"}))
        << "a missing distance counts as 0";
    d.ended_at = d.started_at;
    EXPECT_EQ(lines(driveSummaryFigures(d, std::nullopt, {})), std::vector<std::string>{"Distance 0 mi"});
    d.ended_at.reset();
    EXPECT_EQ(lines(driveSummaryFigures(d, std::nullopt, {})), std::vector<std::string>{"Distance 0 mi"});
}

TEST(DriveFigures, ChargeShowsAsASpanOrAsBatteryUsedWhenUnchanged) {
    struct Case {
        std::optional<double> from, to;
        bool span;
        bool batteryUsedCell;
    };
    const Case cases[] = {{80, 70, true, false}, {70, 70, false, true}, {80, std::nullopt, false, false}};
    for (const Case& c : cases) {
        Drive d = leg(1, 0);
        d.soc_start = c.from, d.soc_end = c.to;
        EXPECT_EQ(driveSocSpan(d).has_value(), c.span);
        const auto grid = lines(driveFigures(d, std::nullopt, {}));
        EXPECT_EQ(std::find(grid.begin(), grid.end(), "Battery used 0%") != grid.end(), c.batteryUsedCell);
    }
}

TEST(DriveFigures, GridShowsWhatTheDriveHolds) {
    // Half an hour over 15 miles with 4.5 kWh measured.
    Drive d = leg(1, 0, std::nullopt, "V", 30);
    d.distance = 15, d.kwh = 4.5, d.max_speed = 60, d.max_power = 80, d.max_regen = -35;
    d.odo_start = 935, d.odo_end = 950;
    EXPECT_EQ(
        lines(driveFigures(d, std::nullopt, {})),
        (std::vector<std::string>{"Average speed 30 mph", "Top speed 60 mph", "Consumption 300 Wh/mi",
                                  "Average power 9 kW", "Max power 80 kW", "Max regen 35 kW", "Odometer 950 mi"}));
    EXPECT_EQ(driveFigures(d, std::nullopt, {}).back().note, "from 935 mi");
    EXPECT_EQ(
        lines(driveFigures(d, std::nullopt, testing::metricUnits())),
        (std::vector<std::string>{"Average speed 48.3 km/h", "Top speed 96.6 km/h", "Consumption 186 Wh/km",
                                  "Average power 9 kW", "Max power 80 kW", "Max regen 35 kW", "Odometer 1,529 km"}));

    // What is missing or does not apply leaves its cell out.
    Drive bare = leg(2, 0);
    bare.distance = 0.1, bare.kwh = 1, bare.max_regen = 0, bare.max_power = 0;
    EXPECT_EQ(lines(driveFigures(bare, std::nullopt, {})),
              (std::vector<std::string>{"Average speed 0.6 mph", "Average power 6 kW"}))
        << "no consumption over 0.1 mile, no regen of 0, no power of 0";
    Drive rose = leg(3, 0);
    rose.distance = 5, rose.soc_start = 60, rose.soc_end = 70;
    EXPECT_EQ(lines(driveFigures(rose, 75.0, {})), std::vector<std::string>{"Average speed 30 mph"})
        << "a charge that rose gives no consumption and no average power";
}

TEST(DriveFigures, EndsPreferTheAddressAndDateAnArrivalOnTheNextDay) {
    Drive d = leg(1, 0);
    d.start_place = "Home", d.start_addr = "Depot Street 4", d.end_place = "Office";
    d.ended_at = *d.started_at + 26 * 3'600'000.0;
    const DriveEnds ends = driveRouteEnds(d);
    EXPECT_EQ(ends.from.word, "Departed");
    EXPECT_EQ(ends.from.place, "Depot Street 4");
    EXPECT_EQ(ends.to.place, "Office");
    ASSERT_TRUE(ends.from.time && ends.to.time);
    EXPECT_GT(ends.to.time->size(), ends.from.time->size()) << "the arrival carries its day: " << *ends.to.time;
    d.ended_at.reset();
    EXPECT_FALSE(driveRouteEnds(d).to.time);
}

TEST(DriveFigures, TemperaturesFallBackToTheAverageOutside) {
    Drive d = leg(1, 0);
    EXPECT_FALSE(driveTemperatures(d, testing::metricUnits())) << "no readings, no trio";
    d.avg_temp = 12, d.avg_pack_temp = 24.5;
    const auto trio = driveTemperatures(d, testing::metricUnits());
    ASSERT_TRUE(trio);
    ASSERT_EQ(trio->size(), 2u);
    EXPECT_EQ((*trio)[0].value, "24.5 °C");
    EXPECT_EQ((*trio)[1].value, "12 °C");
    d.avg_outside = 10;
    EXPECT_EQ((*driveTemperatures(d, {}))[1].value, "50 °F") << "the outside reading wins over the average";
}

}  // namespace
}  // namespace qv::app
