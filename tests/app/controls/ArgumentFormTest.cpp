// The argument sheet's rules: inputs, start values, the check that blocks
// "Send", and the JSON values that leave the sheet.

#include <gtest/gtest.h>

#include "app/controls/ArgumentForm.h"
#include "app/support/LatestText.h"
#include "core/model/OnDemandReader.h"
#include "core/text/FormatContext.h"

namespace qv::app::pages {
namespace {

CommandSpec spec(const std::string& json) { return fromJson<CommandSpec>(Json::parse(json)); }
using qv::test::latest;

TEST(ArgumentFormTest, InputsAndStartValues) {
    const CommandSpec cooler =
        spec(R"({"name": "remote_seat_cooler_request", "args": ["seat_position", "seat_cooler_level"]})");
    const auto fields = argumentFields(cooler, false);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].label, "Seat");
    EXPECT_EQ(fields[0].options.front().label, "Driver");
    EXPECT_EQ(startValues(cooler, nullptr, false).text.at("seat_position"), "1");

    const CommandSpec temps = spec(R"({"name": "set_temps", "args": ["driver_temp", "passenger_temp"]})");
    EXPECT_EQ(argumentFields(temps, true)[0].label, "Driver (\u00b0F)");
    const Latest warm = latest(R"({"HvacLeftTemperatureRequest": {"v": 21.5}, "ChargeLimitSoc": {"v": 90}})");
    EXPECT_EQ(startValues(temps, &warm, true).text.at("driver_temp"), "70.7");
    EXPECT_EQ(startValues(temps, nullptr, false).text.at("driver_temp"), "21");

    const CommandSpec mixed = spec(R"({"name": "x", "args": ["percent", "on", "lat", "time", "which_trunk"]})");
    const auto values = startValues(mixed, &warm, false);
    EXPECT_EQ(values.text.at("percent"), "90");
    EXPECT_TRUE(values.flags.at("on"));
    EXPECT_FALSE(values.text.contains("time"));
    EXPECT_EQ(values.text.at("which_trunk"), "rear");
    // The location is never an input; an unknown number starts empty and blocks "Send".
    EXPECT_EQ(argumentFields(mixed, false).size(), 4u);
    EXPECT_TRUE(hasInvalidInput(mixed, values, false));
}

TEST(ArgumentFormTest, OnlyFiniteNumbersWrittenWithAPointPass) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {{"42", 42},
                          {" 42\t", 42},
                          {"-3.25", -3.25},
                          {"", std::nullopt},
                          {"1,5", std::nullopt},
                          {"nan", std::nullopt},
                          {"inf", std::nullopt},
                          {"1e999", std::nullopt},
                          {"12 A", std::nullopt},
                          {"1e2", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readFiniteNumber(c.text), c.value);
    }
    EXPECT_EQ(pointNumberText(70.7), "70.7");
    EXPECT_EQ(pointNumberText(1234.6), "1235");
    EXPECT_EQ(pointNumberText(-0.04), "0");
}

// A German member's boxes show and read the decimal comma, as every box does.
TEST(ArgumentFormTest, NumbersTakeTheMembersDecimalSeparator) {
    setDefaultFormatContextForTesting({"de_DE", "UTC", {}});
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1,5", 1.5}, {" -3,25 ", -3.25}, {"2.5", 2.5}, {"1.000,5", std::nullopt}, {"1,5,2", std::nullopt}};
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readFiniteNumber(text), value);
    }
    EXPECT_EQ(pointNumberText(70.7), "70,7");
    EXPECT_EQ(readFiniteNumber(pointNumberText(21.5)), 21.5);
    setDefaultFormatContextForTesting({});
}

TEST(ArgumentFormTest, ValuesSentKeepTheirDeclaredTypes) {
    const Latest located = latest(R"({"Location": {"v": {"latitude": 1.5, "longitude": 2.5}}})");
    struct Case {
        const char* name;
        const char* spec;
        ArgumentValues values;
        bool fahrenheit;
        std::map<std::string, JSONValue> sent;
    };
    const Case cases[] = {
        {"range applies when sent",
         R"({"name": "set_charge_limit", "args": ["percent"]})",
         {{{"percent", "120"}}, {}},
         false,
         {{"percent", JSONValue::number(100)}}},
        {"lowest bound",
         R"({"name": "set_charge_limit", "args": ["percent"]})",
         {{{"percent", " 42 "}}, {}},
         false,
         {{"percent", JSONValue::number(50)}}},
        {"Fahrenheit to the nearest half degree",
         R"({"name": "set_temps", "args": ["driver_temp"]})",
         {{{"driver_temp", "71"}}, {}},
         true,
         {{"driver_temp", JSONValue::number(21.5)}}},
        {"a cooler seat is a number",
         R"({"name": "remote_seat_cooler_request", "args": ["seat_position"]})",
         {{{"seat_position", "6"}}, {}},
         false,
         {{"seat_position", JSONValue::number(6)}}},
        {"a switch never touched is on",
         R"({"name": "x", "args": ["on"]})",
         {},
         false,
         {{"on", JSONValue::boolean(true)}}},
        {"a declared text stays a string",
         R"({"name": "set_vehicle_name", "args": ["vehicle_name"]})",
         {{{"vehicle_name", "007"}}, {}},
         false,
         {{"vehicle_name", JSONValue::string("007")}}},
        {"a PIN of digits stays a string",
         R"({"name": "x", "args": ["pin"]})",
         {{{"pin", "0042"}}, {}},
         false,
         {{"pin", JSONValue::string("0042")}}},
        {"an unknown name is typed",
         R"({"name": "x", "args": ["mystery"]})",
         {{{"mystery", "7"}}, {}},
         false,
         {{"mystery", JSONValue::number(7)}}},
        {"hidden values come from the car",
         R"({"name": "x", "args": ["lat", "lon", "order"]})",
         {},
         false,
         {{"lat", JSONValue::number(1.5)}, {"lon", JSONValue::number(2.5)}, {"order", JSONValue::number(1)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(argumentsToSend(spec(c.spec), c.values, &located, c.fahrenheit), c.sent);
    }
    // Without the car's location nothing leaves the sheet.
    EXPECT_EQ(argumentsToSend(spec(R"({"name": "x", "args": ["lat"]})"), {}, nullptr, false), std::nullopt);
}

}  // namespace
}  // namespace qv::app::pages
