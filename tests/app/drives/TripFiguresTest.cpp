// The trip sheet's stop lines and grid of figures.

#include <gtest/gtest.h>

#include "DriveTestSupport.h"
#include "app/model/DriveFigures.h"
#include "app/model/TripFigures.h"

namespace qv::app {
namespace {

using testing::kMinute;
using testing::leg;

// The header's figures: the energy, with two digits, only when some leg
// knows it, and measured only when every leg measured its own.
TEST(TripFigures, TheHeaderSaysHowTheEnergyIsKnown) {
    struct Case {
        const char* name;
        std::optional<double> kwhA, kwhB;
        std::optional<double> pack;
        const char* energy;  // "" for none
    };
    const Case cases[] = {
        {"both measured", 3.456, 1.2, std::nullopt, "Energy used 4.66 kWh"},
        {"one measured, one from the charge", 3.456, std::nullopt, 75.0, "Energy (est.) 6.46 kWh"},
        {"a trace is no measure", 3.456, 0.04, 75.0, "Energy (est.) 6.46 kWh"},
        {"nothing known", std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drive a = leg(1, 0), b = leg(2, 30);
        a.distance = 10;
        b.distance = 2.5;
        a.kwh = c.kwhA;
        b.kwh = c.kwhB;
        b.soc_start = 80;
        b.soc_end = 76;
        const auto figures = tripSummaryFigures({a, b}, c.pack, testing::metricUnits());
        ASSERT_GE(figures.size(), 2u);
        EXPECT_EQ(figures[0].label, "Distance");
        EXPECT_EQ(figures[1].label, "Door to door");
        const std::string energy = figures.size() > 2 ? figures[2].label + " " + figures[2].value : "";
        EXPECT_EQ(energy, c.energy);
        EXPECT_LE(figures.size(), 3u);
    }
}

// Departed where the first leg began, arrived where the last ended; the
// temperatures are the legs' averages weighted by how long each drove.
TEST(TripFigures, EndsAndTemperaturesSpanTheLegs) {
    Drive a = leg(1, 0, std::nullopt, "V", 10), b = leg(2, 30, std::nullopt, "V", 30);
    a.start_place = "Home";
    a.end_place = "Shop";
    b.start_place = "Shop";
    b.end_addr = "1 Lake Road";
    b.end_place = "Lake";
    a.avg_outside = 10;
    b.avg_outside = 20;
    b.avg_pack_temp = 30;
    a.avg_temp = 99;  // the drive's own average is not the trip's
    const DriveEnds ends = tripRouteEnds({a, b});
    EXPECT_EQ(ends.from.word, "Departed");
    EXPECT_EQ(ends.from.place, std::optional<std::string>("Home"));
    EXPECT_EQ(ends.to.word, "Arrived");
    EXPECT_EQ(ends.to.place, std::optional<std::string>("1 Lake Road"));
    const auto trio = tripTemperatures({a, b}, testing::metricUnits());
    ASSERT_TRUE(trio);
    ASSERT_EQ(trio->size(), 2u);
    EXPECT_EQ((*trio)[0].value, "30 °C");
    EXPECT_EQ((*trio)[1].value, "17.5 °C");
    EXPECT_FALSE(tripTemperatures({leg(1, 0)}, testing::metricUnits())) << "no temperature: no trio";
}

TEST(TripFigures, StopLines) {
    struct Case {
        const char* name;
        double gapMinutes;
        const char* place;
        std::optional<double> socEnd, socStart;
        const char* line;
    };
    const Case cases[] = {
        {"ten minutes", 10, "", std::nullopt, std::nullopt, "Stopped 10m"},
        {"forty seconds", 40.0 / 60, "", std::nullopt, std::nullopt, "Stopped briefly"},
        {"a charge at home", 25, "Home", 20, 80, "Stopped 25m \u00b7 Home \u00b7 charged 20% \u2192 80%"},
        {"half a point is no charge", 25, "Home", 20, 20.5, "Stopped 25m \u00b7 Home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drive a = leg(1, 0), b = leg(2, 10 + c.gapMinutes);
        if (*c.place) a.end_place = c.place;
        a.soc_end = c.socEnd;
        b.soc_start = c.socStart;
        EXPECT_EQ(tripStopLine(a, b), c.line);
    }
    Drive open = leg(1, 0);
    open.ended_at.reset();
    EXPECT_EQ(tripStopLine(open, leg(2, 30)), "Stopped briefly") << "no end: no gap to tell";
}

std::vector<std::string> labels(const std::vector<TripFigure>& figures) {
    std::vector<std::string> out;
    for (const auto& figure : figures) out.push_back(figure.label + " " + figure.text);
    return out;
}

TEST(TripFigures, GridShowsWhatTheLegsHold) {
    // Two legs of 10 minutes, 30 minutes apart door to door.
    Drive a = leg(1, 0, 3), b = leg(2, 20, 3);
    a.distance = 5, b.distance = 5;
    a.kwh = 1.5, b.kwh = 1.5;
    a.soc_start = 80, a.soc_end = 70, b.soc_start = 75, b.soc_end = 65;
    a.max_speed = 60, b.max_regen = -35, a.max_power = 0;
    b.odo_end = 950;
    const fields::UnitPreferences miles;
    EXPECT_EQ(labels(tripFigures({a, b}, std::nullopt, miles)),
              (std::vector<std::string>{"Driving 20m", "Stopped 10m", "Average speed 30 mph", "Top speed 60 mph",
                                        "Consumption 300 Wh/mi", "Battery used 20%", "Charged on the way +5%",
                                        "Average power 9 kW", "Max regen 35 kW", "Odometer 950 mi"}));
    b.started_at = a.ended_at.value() + 0.5 * kMinute;  // stops under a minute are no stop
    b.ended_at = *b.started_at + 10 * kMinute;
    b.odo_end.reset();
    const auto shorter = labels(tripFigures({a, b}, std::nullopt, miles));
    EXPECT_EQ(std::count(shorter.begin(), shorter.end(), "Stopped 10m"), 0);
    EXPECT_TRUE(
        std::none_of(shorter.begin(), shorter.end(), [](const std::string& s) { return s.starts_with("Odo"); }));
    EXPECT_TRUE(tripFigures({}, std::nullopt, miles).empty());
}

}  // namespace
}  // namespace qv::app
