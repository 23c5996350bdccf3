// The parser for outside text: exactly one JSON text, numbers that fit a type,
// nesting within the limit.

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "support/DecimalCommaLocale.h"

namespace qv {
namespace {

using namespace std::string_literals;

TEST(Json, OnlyOneJsonTextIsAccepted) {
    const std::string refused[] = {
        "{} x",
        "{}{}",
        "[1]]",
        // A NUL ends a C string, not a JSON text.
        "{}\0"s,
        "{}\0{\"ok\":false}"s,
        "{\"ok\":true}\0trailing"s,
        "",
        "   ",
    };
    for (const auto& text : refused) EXPECT_THROW(parseJson(text), DecodeError) << text.size();
    EXPECT_EQ(parseJson(" {\"a\":1}\r\n\t "), (Json{{"a", 1}}));
}

TEST(Json, ANumberNoTypeHoldsIsAnErrorNotAFloat) {
    for (const char* text : {"18446744073709551616", "-9223372036854775809", "[123456789012345678901234567890]",
                             "{\"id\":1e400}", "-1e999"}) {
        try {
            parseJson(text);
            ADD_FAILURE() << text << " was read";
        } catch (const DecodeError& error) {
            EXPECT_NE(std::string(error.what()).find("number"), std::string::npos) << text << ": " << error.what();
        }
    }
    // The largest whole numbers of each type stay whole and exact.
    EXPECT_EQ(parseJson("18446744073709551615").get<std::uint64_t>(), UINT64_MAX);
    EXPECT_EQ(parseJson("-9223372036854775808").get<std::int64_t>(), INT64_MIN);
    EXPECT_EQ(parseJson("9007199254740993").get<std::int64_t>(), 9007199254740993);
    EXPECT_EQ(parseJson("1e300").get<double>(), 1e300);
}

TEST(Json, NestingBeyondTheLimitIsAnError) {
    EXPECT_NO_THROW(parseJson(std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']')));
    EXPECT_THROW(parseJson(std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']')), DecodeError);
}

// Objects keep the order of their keys; a key met again keeps its first place
// and takes the last value, in small objects and in large ones alike.
TEST(Json, KeysKeepTheirOrderAndTheLastValueWins) {
    for (int size : {3, 15, 16, 17, 5000}) {
        std::string text = "{";
        for (int i = 0; i < size; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        text += "\"k1\":{\"inner\":[1,{\"z\":1,\"a\":2}]},\"k0\":\"again\"}";
        const Json read = parseJson(text);
        ASSERT_EQ(read.size(), static_cast<std::size_t>(size)) << size;
        auto it = read.begin();
        for (int i = 0; i < size; ++i, ++it) EXPECT_EQ(it.key(), "k" + std::to_string(i)) << size;
        EXPECT_EQ(read["k0"], "again") << size;
        EXPECT_EQ(read["k1"].dump(), R"({"inner":[1,{"z":1,"a":2}]})") << size;
        EXPECT_EQ(read["k" + std::to_string(size - 1)], size - 1) << size;
    }
    EXPECT_EQ(parseJson(R"([[],{},"s",true,null,-1,2,1.5])").dump(), R"([[],{},"s",true,null,-1,2,1.5])");
}

// The library hands its number tokens over in the process locale's form
// ("1,5" under German): reading must not depend on it.
TEST(Json, NumbersReadTheSameUnderADecimalCommaLocale) {
    test::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale is installed";
    const Json read = parseJson(R"({"at":1798466290713.0,"soc":78.5,"tiny":-2.5e-3,"big":1e300,"whole":42})");
    EXPECT_EQ(read["at"].get<double>(), 1798466290713.0);
    EXPECT_EQ(read["soc"].get<double>(), 78.5);
    EXPECT_EQ(read["tiny"].get<double>(), -2.5e-3);
    EXPECT_EQ(read["big"].get<double>(), 1e300);
    EXPECT_TRUE(read["whole"].is_number_integer());
    EXPECT_EQ(dumpJson(read["soc"]), "78.5");
    EXPECT_THROW(parseJson("18446744073709551616"), DecodeError);
    EXPECT_THROW(parseJson("-9223372036854775809"), DecodeError);
}

}  // namespace
}  // namespace qv
