// Free-form values keep every number as it came: whole numbers beyond 2^53 and
// all 64-bit integers exactly, -0.0 with its sign, through reading, the
// record writers and back.

#include <gtest/gtest.h>

#include "core/model/Lenient.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Record.h"

namespace qv {
namespace {

struct Reading {
    std::int64_t id = 0;
    double value = 0;
    JSONValue extra;

    bool operator==(const Reading&) const = default;
    static constexpr std::string_view recordName = "Reading";
    static constexpr auto fields = FieldTable{
        field("id", &Reading::id),
        field("value", &Reading::value),
        field("extra", &Reading::extra),
    };
};

TEST(JSONValue, NumbersComeBackAsTheyWereWritten) {
    const char* texts[] = {
        "9007199254740993",      // 2^53 + 1: no double holds it
        "-9007199254740993",     //
        "9223372036854775807",   // INT64_MAX
        "-9223372036854775808",  // INT64_MIN
        "18446744073709551615",  // UINT64_MAX
        "-0.0",                  //
        "0",                     //
        "1.5",                   //
        "1e+300",                //
        "[1,9007199254740993,{\"a\":-0.0}]",
    };
    for (const char* text : texts) {
        const JSONValue value = JSONValue::fromJson(parseJson(text));
        EXPECT_EQ(dumpJson(value.toJson()), text);
        // And once more through a record's writer and reader.
        const std::string record = std::string(R"({"id":1,"value":2.5,"extra":)") + text + "}";
        EXPECT_EQ(encode(decode<Reading>(record)), record);
    }
}

TEST(JSONValue, ExactWholeNumbersCompareAndHashByValue) {
    const auto read = [](const char* text) { return JSONValue::fromJson(parseJson(text)); };
    EXPECT_NE(read("9007199254740993"), read("9007199254740992"));
    EXPECT_NE(read("18446744073709551615"), read("18446744073709551614"));
    EXPECT_NE(read("-1"), read("18446744073709551615"));
    // A whole number equals the double of the same value, however written.
    EXPECT_EQ(read("79"), JSONValue::number(79));
    EXPECT_EQ(read("79.0"), read("79"));
    EXPECT_EQ(read("-0.0"), read("0"));
    EXPECT_EQ(read("9007199254740992"), JSONValue::number(9007199254740992.0));
    EXPECT_EQ(read("79").hash(), JSONValue::number(79).hash());
    EXPECT_EQ(read("-0.0").hash(), read("0").hash());
    // 2^64 as a double is not UINT64_MAX.
    EXPECT_NE(read("18446744073709551615"), JSONValue::number(18446744073709551615.0));
    // The exact value is there for callers that need it; the double for the rest.
    EXPECT_EQ(read("9007199254740993").asInt64(), 9007199254740993);
    EXPECT_EQ(read("18446744073709551615").asInt64(), std::nullopt);
    EXPECT_EQ(read("2.5").asInt64(), std::nullopt);
    EXPECT_EQ(*read("9007199254740993").asNumber(), 9007199254740992.0);
    EXPECT_EQ(JSONValue::wholeNumber(INT64_MIN).toJson(), Json(INT64_MIN));
}

TEST(WholeNumberField, ExactOrRefused) {
    EXPECT_EQ(decode<Reading>(R"({"id":9007199254740993,"value":0,"extra":0})").id, 9007199254740993);
    EXPECT_EQ(decode<Reading>(R"({"id":3.0,"value":0,"extra":0})").id, 3);
    // A fraction-written number past 2^53 has already lost its last digits.
    EXPECT_THROW(decode<Reading>(R"({"id":9007199254740993.0,"value":0,"extra":0})"), DecodeError);
    EXPECT_THROW(decode<Reading>(R"({"id":18446744073709551615,"value":0,"extra":0})"), DecodeError);
    // -0.0 keeps its sign where the record keeps a double.
    EXPECT_EQ(encode(decode<Reading>(R"({"id":1,"value":-0.0,"extra":0})")), R"({"id":1,"value":-0.0,"extra":0})");
}

}  // namespace
}  // namespace qv
