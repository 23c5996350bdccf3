// The trip sheet's stop lines and grid of figures.

#include <gtest/gtest.h>

#include "DriveTestSupport.h"
#include "app/model/TripFigures.h"

namespace qv::app {
namespace {

using testing::kMinute;
using testing::leg;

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
