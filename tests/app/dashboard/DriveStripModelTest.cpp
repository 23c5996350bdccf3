// The live driving strip's values: pulse, speed, ladder, destination, this
// drive's statistics and the last drive's notice.

#include <gtest/gtest.h>

#include <limits>

#include "app/dashboard/DriveStripModel.h"
#include "core/text/NumberText.h"

namespace qv::app::pages {
namespace drive_strip_model_test {

constexpr double kNow = 1'797'400'000'000;
Latest latestWith(const std::string& json) { return fromJson<Latest>(Json::parse(R"({"data":)" + json + "}")); }
DrivingInfo drivingWith(const std::string& json) { return fromJson<DrivingInfo>(Json::parse(json)); }

TEST(DriveStripModel, PulseAndSpeed) {
    EXPECT_DOUBLE_EQ(pulsePeriod(nullptr), 2.2);
    DrivingInfo driving = drivingWith(R"({"speed":40})");
    EXPECT_DOUBLE_EQ(pulsePeriod(&driving), 2.2 - 0.75);
    EXPECT_EQ(stripSpeedNumber(&driving, {true, false}), "64.4");
    driving.speed = 100;
    EXPECT_DOUBLE_EQ(pulsePeriod(&driving), 0.7);
    EXPECT_EQ(stripSpeedNumber(&driving, {true, false}), "161");
    driving.speed = -3;
    EXPECT_DOUBLE_EQ(pulsePeriod(&driving), 2.2);
    EXPECT_EQ(stripSpeedNumber(nullptr, {}), "\u2014");
}

TEST(DriveStripModel, LadderDropsReadoutsInItsOrder) {
    struct Case {
        const char* why;
        std::string data;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"cool motor",
         R"({"DiStatorTempF":{"v":60}})",
         {"pedal", "climate", "motor", "meta", "temp", "brake", "-", "-"}},
        {"hot motor at exactly 85",
         R"({"DiHeatsinkTRER":{"v":85}})",
         {"pedal", "climate", "meta", "temp", "motor", "brake", "-", "-"}},
        {"values of 0 or below never count",
         R"({"DiStatorTempF":{"v":-100},"DiStatorTempR":{"v":0}})",
         {"pedal", "climate", "motor", "meta", "temp", "brake", "-", "-"}},
    };
    for (const Case& c : cases) {
        const Latest latest = latestWith(c.data);
        EXPECT_EQ(ladderDropOrder(stripReadouts(&latest, nullptr, kNow)), c.order) << c.why;
    }
    const Latest none = latestWith(R"({"DiStatorTempF":{"v":0}})");
    EXPECT_FALSE(stripReadouts(&none, nullptr, kNow).hottestMotor);
    const StripReadouts readouts = stripReadouts(&none, nullptr, kNow);
    EXPECT_TRUE(ladderHidden(readouts, 0).empty());
    EXPECT_EQ(ladderHidden(readouts, 7).size(), 7u) << "the six groups and the empty step";
}

TEST(DriveStripModel, ChipsAndMetaLine) {
    const Latest latest = latestWith(
        R"({"DiStatorTempR":{"v":90},"ModuleTempMax":{"v":45},"BrakePedal":{"v":true},"PedalPosition":{"v":130},
            "BatteryHeaterOn":{"v":true},"ClimateOn":{"v":false}})");
    const DrivingInfo driving = drivingWith(R"({"gear":"d","hvacOn":true,"drive":{"startedAt":)" +
                                            fixedNumberText(kNow - 72 * 60000, 6) + "}}");
    const StripReadouts readouts = stripReadouts(&latest, &driving, kNow);
    EXPECT_EQ(readouts.pedal, 100);
    EXPECT_FALSE(readouts.climateOn) << "the live signal wins over the drive record";
    EXPECT_EQ(stripMetaLine(readouts), "D · 1 h 12 min");
    const auto chips = stripChips(readouts, {}, {false, true});
    ASSERT_EQ(chips.size(), 4u);
    EXPECT_EQ(chips[0].label, "BRAKE");
    EXPECT_EQ(chips[1], (StripChip{StripChip::Kind::motor, "MOTOR 194°", true}));
    EXPECT_TRUE(chips[2].hot) << "a pack at exactly 45 is hot";
    EXPECT_EQ(chips[3].label, "HEATER");
    EXPECT_TRUE(stripChips(readouts, {"climate", "brake"}, {}).size() == 2);

    StripReadouts fresh;
    fresh.gear = "R";
    fresh.driveMinutes = 0.5;
    EXPECT_EQ(stripMetaLine(fresh), "R") << "under a minute: the gear alone";
    fresh.driveMinutes = std::numeric_limits<double>::infinity();
    EXPECT_EQ(stripMetaLine(fresh), "R") << "a start far in the past has no duration text";
}

TEST(DriveStripModel, DestinationPill) {
    struct Case {
        const char* why;
        std::string destination;
        bool verbose;
        std::string line;  // distance and delay
    };
    const Case cases[] = {
        {"verbose delay", R"({"name":"Office","distance":8.4,"trafficDelay":4})", true, "8.4 mi+4 min traffic"},
        {"compact delay", R"({"name":"Office","distance":8.4,"trafficDelay":4})", false, "8.4 mi+4 min"},
        {"no delay at 0", R"({"name":"Office","distance":8.4,"trafficDelay":0})", true, "8.4 mi"},
        {"delay alone", R"({"name":"Office","trafficDelay":2})", false, "+2 min"},
    };
    for (const Case& c : cases) {
        const DrivingInfo driving = drivingWith(R"({"destination":)" + c.destination + "}");
        const auto texts = destinationTexts(&driving, {}, c.verbose);
        EXPECT_TRUE(texts.hasDestination) << c.why;
        EXPECT_EQ(texts.distance + texts.delay, c.line) << c.why;
    }
    const DrivingInfo nameless = drivingWith(R"({"destination":{"minutes":5,"distance":2}})");
    EXPECT_FALSE(destinationTexts(&nameless, {}, true).hasDestination);
    const DrivingInfo arrival = drivingWith(R"({"destination":{"name":"Home","arrivalPct":34,"drainPct":12}})");
    EXPECT_EQ(destinationTexts(&arrival, {}, true).arrivalCharge, "34% on arrival (\u221212%)");

    EXPECT_EQ(arrivalPrefix(59.6), "60 min · ");
    EXPECT_EQ(arrivalPrefix(75.7), "1 h 15 min · ");
    EXPECT_EQ(arrivalPrefix(1e300), std::nullopt) << "beyond a whole number: no prefix, no failure";
    EXPECT_EQ(arrivalPrefix(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

// The arrival time names the minute in the locale's own short time, so the
// strip's text stays the same from one second's reading to the next; an
// arrival on another day names that day as well.
TEST(DriveStripModel, ArrivalClockNamesHoursAndMinutes) {
    struct Case {
        const char* locale;
        double minutes;
        const char* text;
    };
    constexpr double kMidnight = 1766793600000.0;  // 27 December 2025, 00:00 UTC
    for (const Case& c :
         {Case{"de_DE", 0, "00:00"}, Case{"en_US", 0, "12:00\u202fAM"}, Case{"de_DE", 9 * 60 + 5, "09:05"},
          Case{"en_US", 12 * 60 + 30.9, "12:30\u202fPM"}, Case{"en_US", 23 * 60 + 59, "11:59\u202fPM"},
          Case{"fr_FR", 24 * 60 + 7, "28 d\u00e9c., 00:07"}, Case{"ja_JP", 14 * 60 + 5, "14:05"},
          Case{"en_US", 2 * 1440 + 5 * 60, "Dec 29, 5:00\u202fAM"}, Case{"de_DE", 30 * 1440, "26. Jan., 00:00"},
          Case{"en_US", -5, "12:00\u202fAM"}}) {
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.minutes));
        EXPECT_EQ(arrivalClock(kMidnight, c.minutes, {c.locale, "UTC", std::nullopt}), c.text);
    }
}

TEST(DriveStripModel, ThisDriveFiguresAndCells) {
    struct Case {
        const char* why;
        std::string driving;
        bool metric;
        std::optional<std::string> consumption;
    };
    const Case cases[] = {
        {"Wh/mi in metric", R"({"whPerMile":250})", true, "155 Wh/km"},
        {"Wh/mi", R"({"whPerMile":250})", false, "250 Wh/mi"},
        {"below 100 keeps a digit", R"({"whPerMile":62.5})", true, "38.8 Wh/km"},
        {"derived", R"({"usedKwh":2.0,"drive":{"distance":8.0}})", false, "250 Wh/mi"},
        {"derived in metric", R"({"usedKwh":2.0,"drive":{"distance":8.0}})", true, "155 Wh/km"},
        {"used at the limit", R"({"usedKwh":0.05,"drive":{"distance":8.0}})", false, std::nullopt},
        {"distance at the limit", R"({"usedKwh":2,"drive":{"distance":0.5}})", false, std::nullopt},
        {"used from consumption", R"({"consumption":{"used":1.4},"drive":{"distance":7}})", false, "200 Wh/mi"},
    };
    for (const Case& c : cases) {
        const DrivingInfo driving = drivingWith(c.driving);
        std::optional<std::string> got;
        for (const auto& cell : thisDriveCells(&driving, nullptr, {c.metric, false}, false, kNow))
            if (cell.label == "consumption") got = cell.value;
        EXPECT_EQ(got, c.consumption) << c.why;
    }
    const DrivingInfo average = drivingWith(R"({"drive":{"distance":12,"startedAt":)" +
                                            fixedNumberText(kNow - 900000, 6) + R"(},"peak":{"powerKw":85}})");
    const Latest outside = latestWith(R"({"OutsideTemp":{"v":7}})");
    const auto wide = thisDriveCells(&average, &outside, {true, false}, true, kNow);
    const auto narrow = thisDriveCells(&average, &outside, {true, false}, false, kNow);
    EXPECT_EQ(wide.back(), (DriveStatCell{"7 °C", "outside"}));
    EXPECT_NE(narrow.back().label, "outside") << "the narrow strip never shows the outside temperature";
    EXPECT_NE(std::find(wide.begin(), wide.end(), DriveStatCell{"77.2 km/h", "average"}), wide.end());
    EXPECT_NE(std::find(wide.begin(), wide.end(), DriveStatCell{"85 kW", "peak drain"}), wide.end());
    EXPECT_TRUE(stripIsWide(702));
    EXPECT_FALSE(stripIsWide(701));
}

TEST(DriveStripModel, LastDriveNotice) {
    EXPECT_EQ(lastReportAge(kNow - 90'000, kNow), "1m ago");
    EXPECT_EQ(lastReportAge(kNow - 59'900, kNow), "59s ago");
    EXPECT_EQ(lastReportAge(kNow - 86'400'000, kNow), "1d ago");
    EXPECT_EQ(lastReportAge(kNow + 5000, kNow), "now");
    EXPECT_EQ(lastReportAge(0, kNow), "\u2014");
    EXPECT_EQ(lastReportAge(std::numeric_limits<double>::lowest() / 2, kNow), "\u2014")
        << "an age beyond every whole number stays a text";
    const DrivingInfo driving =
        drivingWith(R"({"gear":"D","lastReadAt":)" + fixedNumberText(kNow - 25 * 60000, 6) + "}");
    EXPECT_EQ(lastDriveNotice(&driving, kNow),
              "The car was in D when it last reported, 25m ago. It has been out of contact since, so these readings "
              "are not current.");
    EXPECT_EQ(lastDriveState(nullptr), "offline");
}

}  // namespace drive_strip_model_test
}  // namespace qv::app::pages
