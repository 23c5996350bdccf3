// The intents' words for numbers: the member's units, distances, speeds and
// temperatures spoken and shown, percents, lists, the battery sentence, tyre
// pressures, sentence endings and the climate temperature rule.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/services/intents/IntentTypes.h"
#include "app/services/intents/SpokenUnits.h"

namespace qv::app::intents {
namespace spoken_units_test {

const FormatContext kUs{"en_US", "UTC", 1.7e12};

ServerSettings settings(std::optional<std::string> distance, std::optional<std::string> temp,
                        std::optional<std::string> pressure) {
    ServerSettings out;
    out.units_distance = distance;
    out.units_temp = temp;
    out.units_pressure = pressure;
    return out;
}

TEST(IntentUnits, OnlyTheExactWordsChooseMetricCelsiusAndBarOrKpa) {
    struct Case {
        const char* why;
        std::optional<ServerSettings> settings;
        IntentUnits expected;
    };
    const Case cases[] = {
        {"no settings", std::nullopt, {false, false, "psi"}},
        {"exact words", settings("km", "C", "bar"), {true, true, "bar"}},
        {"kPa", settings("mi", "F", "kPa"), {false, false, "kPa"}},
        {"case counts", settings("KM", "c", "BAR"), {false, false, "psi"}},
        {"kpa in lower case", settings(std::nullopt, std::nullopt, "kpa"), {false, false, "psi"}},
    };
    for (const auto& c : cases) EXPECT_EQ(intentUnits(c.settings ? &*c.settings : nullptr), c.expected) << c.why;
}

TEST(SpokenMeasures, WorkedValuesInUsEnglish) {
    EXPECT_EQ(spokenDistance(true, 100, kUs), (SpokenValue{"161 kilometers", "161 km"}));
    // Spoken whole, shown with one fraction digit below 100.
    EXPECT_EQ(spokenDistance(false, 45.27, kUs), (SpokenValue{"45 miles", "45.3 mi"}));
    EXPECT_EQ(spokenDistance(false, 1, kUs).spoken, "1 mile");
    EXPECT_EQ(spokenSpeed(true, 30, kUs), "48 km/h");
    EXPECT_EQ(spokenSpeed(false, 29.6, kUs), "30 mph");
    EXPECT_EQ(spokenSpeed(false, 0.4, kUs), "0 mph");
    EXPECT_EQ(spokenTemperature(true, 21.3, kUs), (SpokenValue{"21.5 degrees", "21.5 \u00B0C"}));
    EXPECT_EQ(spokenTemperature(false, 21, kUs), (SpokenValue{"70 degrees", "70 \u00B0F"}));
    EXPECT_EQ(spokenTemperature(true, -2.3, kUs), (SpokenValue{"-2.5 degrees", "-2.5 \u00B0C"}));
    // Twice 20.24 is 40.48, which rounds to 40; twice 20.25 rounds up to 41.
    EXPECT_EQ(spokenTemperature(true, 20.24, kUs).shown, "20 \u00B0C");
    EXPECT_EQ(spokenTemperature(true, 20.25, kUs).shown, "20.5 \u00B0C");
    EXPECT_EQ(spokenTemperature(false, -40, kUs), (SpokenValue{"-40 degrees", "-40 \u00B0F"}));
}

TEST(SpokenWords, ListsPercentsAndTheBatterySentence) {
    EXPECT_EQ(spokenList({}), "");
    EXPECT_EQ(spokenList({"a"}), "a");
    EXPECT_EQ(spokenList({"a", "b"}), "a and b");
    EXPECT_EQ(spokenList({"doors", "windows", "trunk"}), "doors, windows and trunk");

    EXPECT_EQ(spokenPercent(79.5), "80 percent");
    EXPECT_EQ(spokenPercent(80.49), "80 percent");
    EXPECT_EQ(spokenPercent(0.4), "0 percent");
    EXPECT_EQ(spokenPercent(-0.5), "-1 percent");
    EXPECT_EQ(spokenPercent(123456), "123456 percent") << "no grouping";
    // Not a number a reading can hold: said as missing, never a crash.
    EXPECT_EQ(spokenPercent(std::numeric_limits<double>::quiet_NaN()), "\u2014 percent");
    EXPECT_EQ(spokenPercent(1e30), "\u2014 percent");

    EXPECT_EQ(spokenChargeLevel(std::nullopt, 80), "");
    EXPECT_EQ(spokenChargeLevel(55.5, std::nullopt), "It's at 56 percent.");
    EXPECT_EQ(spokenChargeLevel(55, 80), "It's at 55 percent, with the limit at 80 percent.");
}

TEST(SpokenWords, SentencesEndWithOneMark) {
    EXPECT_EQ(spokenSentence("Car is offline"), "Car is offline.");
    EXPECT_EQ(spokenSentence("Car is offline\n"), "Car is offline.") << "trimmed before the test";
    EXPECT_EQ(spokenSentence("  Really?  "), "Really?");
    EXPECT_EQ(spokenSentence("No server configured yet."), "No server configured yet.");
    EXPECT_EQ(spokenSentence("Stop!"), "Stop!");
    EXPECT_EQ(spokenSentence(""), ".");
    EXPECT_EQ(spokenSentence(" \n\t"), ".");
}

TEST(SpokenWords, PressureInTheMembersUnit) {
    EXPECT_EQ(pressureText("psi", 2.9, kUs), "42");
    EXPECT_EQ(pressureText("kPa", 2.9, kUs), "290");
    EXPECT_EQ(pressureText("bar", 2.9, kUs), "2.9");
    EXPECT_EQ(pressureText("bar", 2.94, kUs), "2.9") << "one decimal, whatever the locale";
    EXPECT_EQ(pressureText("psi", std::numeric_limits<double>::infinity(), kUs), "\u2014");
}

TEST(ClimateRule, ReadsTheShownUnitFirstThenTheOtherWithin15To28) {
    constexpr bool C = true;
    constexpr bool F = false;
    struct Case {
        double value;
        bool celsius;                                // the member's unit
        std::optional<ClimateTemperature> expected;  // absent: refused
    };
    const Case cases[] = {
        {21, C, {{21.0, C}}},  {21.26, C, {{21.3, C}}}, {15, C, {{15.0, C}}},
        {28, C, {{28.0, C}}},  {70, C, {{21.1, F}}},  // out of range in °C: read as Fahrenheit
        {30, C, std::nullopt}, {72, F, {{22.2, F}}},    {59, F, {{15.0, F}}},
        {82, F, {{27.8, F}}},  {20, F, {{20.0, C}}},  // out of range in °F: read as Celsius
        {14, F, std::nullopt}, {100, F, std::nullopt},  {std::nan(""), C, std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.expected) {
            const ClimateTemperature taken = climateTemperature(c.value, c.celsius);
            EXPECT_DOUBLE_EQ(taken.celsius, c.expected->celsius) << c.value;
            EXPECT_EQ(taken.readAsCelsius, c.expected->readAsCelsius) << c.value;
            continue;
        }
        try {
            climateTemperature(c.value, c.celsius);
            ADD_FAILURE() << c.value << " was taken";
        } catch (const IntentError& error) {
            EXPECT_EQ(error.message(), c.celsius ? "Pick a temperature between 15 and 28 degrees."
                                                 : "Pick a temperature between 59 and 82 degrees.");
        }
    }
}

TEST(SpokenTimes, RelativeAgesAndDurations) {
    const double now = *kUs.nowMs;
    EXPECT_EQ(relativeAgo(now - 30'000, false, kUs), "just now");
    EXPECT_EQ(relativeAgo(now - 130'000, false, kUs), "2 minutes ago");
    EXPECT_EQ(relativeAgo(now - 130'000, true, kUs), "2 min. ago");
    EXPECT_EQ(relativeAgo(now - 3 * 3600'000.0, false, kUs), "3 hours ago");
    EXPECT_EQ(durationText(95, false, kUs), "1 hour, 35 minutes");
    EXPECT_EQ(durationText(45, false, kUs), "45 minutes");
    EXPECT_EQ(durationText(120, false, kUs), "2 hours");
    EXPECT_EQ(durationText(95, true, kUs), "1 hr, 35 min");
}

}  // namespace spoken_units_test
}  // namespace qv::app::intents
