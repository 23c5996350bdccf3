// The parser for outside text: exactly one JSON text, numbers that fit a type,
// nesting within the limit.

#include <gtest/gtest.h>

#include "core/json/Json.h"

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

}  // namespace
}  // namespace qv
