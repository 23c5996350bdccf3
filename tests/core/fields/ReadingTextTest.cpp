// The texts of readings, and the reader of the server's time-stamp texts.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/fields/ChartPoints.h"
#include "core/fields/IsoTimestamp.h"
#include "core/fields/ReadingText.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Record.h"

namespace qv::fields {
namespace {

const FormatContext kUs{"en_US", "UTC", 1749988800000};
const std::string kNnbsp = "\u202F";  // ICU's space before "AM"/"PM" in US English

JSONValue object(JSONValue::Object members) { return JSONValue::object(std::move(members)); }

TEST(ReadingText, NumbersInTheMembersUnits) {
    const auto km = decode<ServerSettings>(R"({"units_distance":"km"})");
    const auto kpa = decode<ServerSettings>(R"({"units_pressure":"kPa"})");
    struct Case {
        const char* field;
        std::optional<ServerSettings> settings;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"OutsideTemp", std::nullopt, 20, "68 °F"},
        {"Odometer", km, 100, "161 km"},  // 160.9344 is above 100: no fraction digit
        {"TpmsPressureFl", std::nullopt, 2.9, "42.1 psi"},
        {"TpmsPressureFl", kpa, 2.9, "290 kPa"},
        {"BatteryLevel", std::nullopt, 80.5, "80.5 %"},
        {"Mystery", std::nullopt, 12.34, "12.3"},
        {"WeatherCode", std::nullopt, 3, "3"},  // an empty unit leaves no trailing blank
        {"MinutesToFullCharge", std::nullopt, 45, "45 min"},
        // Cells differ in millivolts: 3.951 and 3.934 must not read 4 and 3.9.
        {"BrickVoltageMax", std::nullopt, 3.951, "3.951 V"},
        {"BrickVoltageMin", std::nullopt, 3.934, "3.934 V"},
        {"BrickVoltageMin", std::nullopt, 3.9, "3.9 V"},  // as the diagnosis writes it: no trailing zeros
        {"PackVoltage", std::nullopt, 398.46, "398 V"},   // the pack keeps the shared rule
    };
    for (const Case& c : cases) EXPECT_EQ(formatFieldValue(c.field, c.settings, c.value, kUs), c.text) << c.field;
}

// A figure reads as the member's locale writes it, with a true minus; one that
// shows as zero has no sign at all.
TEST(ReadingText, FiguresInTheMembersFormWithATrueMinus) {
    const auto celsius = decode<ServerSettings>(R"({"units_temp":"C"})");
    const FormatContext german{"de_DE", "UTC", 1749988800000};
    struct Case {
        const char* field;
        double value;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {"OutsideTemp", -3.5, "\u22123.5 °C", "\u22123,5 °C"},
        {"PackCurrent", -12.34, "\u221212.3 A", "\u221212,3 A"},
        {"OutsideTemp", -0.04, "0 °C", "0 °C"},  // rounds to zero from below
        {"OutsideTemp", -0.0, "0 °C", "0 °C"},
        {"BrickVoltageMin", -0.0004, "0 V", "0 V"},  // three digits, still zero
        {"Odometer", 123456.7, "123,457 mi", "123.457 mi"},
        {"Mystery", -12345.6, "\u221212,346", "\u221212.346"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatFieldValue(c.field, celsius, c.value, kUs), c.english) << c.field << " " << c.value;
        EXPECT_EQ(formatFieldValue(c.field, celsius, c.value, german), c.german) << c.field << " " << c.value;
        EXPECT_EQ(formatTelemetryValue(c.field, JSONValue::number(c.value), celsius, german), c.german) << c.field;
    }
}

TEST(ReadingText, ValuesOfEveryKind) {
    const std::string dash = "\u2014", ellipsis = "\u2026";
    struct Case {
        const char* field;
        JSONValue value;
        std::string text;
    };
    const Case cases[] = {
        {"TimeToFullCharge", JSONValue::number(1.5), "1 h 30 min"},
        {"TimeToFullCharge", JSONValue::number(0), dash},
        {"FdWindow", JSONValue::number(0), "Closed"},
        {"FdWindow", JSONValue::number(1), "Open"},
        {"MinutesToFullCharge", JSONValue::number(45), "45 min"},
        {"Version", JSONValue::string(""), dash},
        {"Seen", JSONValue::string("2024-05-01T10:00:00.123Z"), "May 1, 10:00" + kNnbsp + "AM"},
        {"Seen", JSONValue::string("2024-05-01T10:00:00Z"), "May 1, 10:00" + kNnbsp + "AM"},
        {"Seen", JSONValue::string("2024-05-01 10:00:00Z"), "2024-05-01 10:00:00Z"},  // a blank for the T
        {"Gear", JSONValue::string("D"), "D"},
        {"SentryMode", JSONValue::boolean(true), "On"},
        {"SentryMode", JSONValue::boolean(false), "Off"},
        {"Locked", JSONValue::boolean(true), "Yes"},
        {"Location", object({{"latitude", JSONValue::number(48.1)}, {"longitude", JSONValue::number(11.5)}}),
         "48.10000, 11.50000"},
        {"Location", object({{"latitude", JSONValue::string("48.1")}, {"longitude", JSONValue::number(11.5)}}),
         ellipsis},
        {"DoorState",
         object({{"RearTrunk", JSONValue::boolean(true)},
                 {"DriverFront", JSONValue::boolean(true)},
                 {"PassengerFront", JSONValue::boolean(false)}}),
         "Driver Front, Rear Trunk"},
        {"DoorState", object({{"RearTrunk", JSONValue::boolean(false)}}), "All closed"},
        {"DoorState", object({{"RearTrunk", JSONValue::boolean(true)}, {"Count", JSONValue::number(1)}}), ellipsis},
        {"DoorState", object({}), ellipsis},
        {"List", JSONValue::array({JSONValue::number(1)}), ellipsis},
        {"Nothing", JSONValue(), dash},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatTelemetryValue(c.field, c.value, std::nullopt, kUs), c.text) << c.field << " " << c.text;
}

TEST(IsoTimestamp, AcceptsInternetDateTimesOnly) {
    constexpr double kMay1 = 1714557600000;  // 2024-05-01T10:00:00Z
    struct Case {
        const char* text;
        std::optional<double> ms;
    };
    const Case cases[] = {
        {"2024-05-01T10:00:00Z", kMay1},
        {"2024-05-01T10:00:00.123Z", kMay1 + 123},
        {"2024-05-01T12:00:00+02:00", kMay1},
        {"2024-05-01T07:30:00-0230", kMay1},
        {"1970-01-01T00:00:00Z", 0.0},
        {"1969-12-31T23:59:59Z", -1000.0},
        {"2024-02-29T00:00:00Z", 1709164800000.0},  // a leap day
        {"2023-02-29T00:00:00Z", std::nullopt},     // not a leap year
        {"2024-13-01T00:00:00Z", std::nullopt},
        {"2024-05-01T24:00:00Z", std::nullopt},
        {"2024-05-01T10:00:00", std::nullopt},  // the zone is required
        {"2024-05-01T10:00Z", std::nullopt},    // so are the seconds
        {"2024-05-01T10:00:00.Z", std::nullopt},
        {"2024-05-01T10:00:00Zjunk", std::nullopt},
        {"2024-05-01 10:00:00Z", std::nullopt},
        {"2024-05-01t10:00:00Z", std::nullopt},
        {"２０２４-05-01T10:00:00Z", std::nullopt},  // full-width digits are numbers, but not these
        {"Parked", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(isoTimestampMillis(c.text), c.ms) << c.text;
}

TEST(ChartPoints, HistoryInTheMembersUnits) {
    const auto km = decode<ServerSettings>(R"({"units_distance":"km"})");
    std::vector<HistoryPoint> history(4);
    history[0].t = 2000, history[0].avg = 10, history[0].min = 5, history[0].max = 20;
    history[1].t = 3000;                       // no average: left out
    history[2].ts = 4000, history[2].avg = 1;  // time under "ts", no band
    history[3].avg = 2;                        // no time at all: 1970
    const auto points = chartPointsInUserUnits("Odometer", history, km);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].t, 2);
    EXPECT_NEAR(points[0].avg, 16.09344, 1e-9);
    EXPECT_NEAR(*points[0].lo, 8.04672, 1e-9);
    EXPECT_NEAR(*points[0].hi, 32.18688, 1e-9);
    EXPECT_EQ(points[1], (ChartPoint{4, 1.609344, std::nullopt, std::nullopt}));
    EXPECT_EQ(points[2].t, 0);
}

// A module's number is which module, not an amount: a bucket that averaged
// 1.4 stood at module 1, and no band spans the modules between.
TEST(ReadingText, ChartPointsOfAModuleNumberAreWholeNumbers) {
    std::vector<HistoryPoint> history(3);
    history[0].t = 1000, history[0].avg = 1.4, history[0].min = 1, history[0].max = 2;
    history[1].t = 2000, history[1].avg = 2.6, history[1].min = 2, history[1].max = 3;
    history[2].t = 3000, history[2].avg = 3;
    for (const char* field : {"NumModuleTempMin", "NumModuleTempMax", "NumBrickVoltageMin", "NumBrickVoltageMax"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(chartPointsInUserUnits(field, history, std::nullopt),
                  (std::vector<ChartPoint>{{1, 1, std::nullopt, std::nullopt},
                                           {2, 3, std::nullopt, std::nullopt},
                                           {3, 3, std::nullopt, std::nullopt}}));
    }
    EXPECT_NEAR(chartPointsInUserUnits("Mystery", history, std::nullopt)[0].avg, 1.4, 1e-9)
        << "another field keeps its average";
}

}  // namespace
}  // namespace qv::fields
