#include <gtest/gtest.h>

#include "core/model/Battery.h"
#include "core/model/OnDemandReader.h"

namespace qv {
namespace {

TEST(Battery, HistoryEmptyDiffersFromAbsent) {
    auto none = decode<BatteryHealth>("{}");
    auto empty = decode<BatteryHealth>(R"({"history":[],"nominal":null})");
    EXPECT_EQ(none.history, std::nullopt);
    ASSERT_TRUE(empty.history);
    EXPECT_TRUE(empty.history->empty());
    EXPECT_EQ(empty.nominal, std::nullopt);
    EXPECT_EQ(encode(empty), R"({"history":[]})");
    EXPECT_EQ(encode(decode<BatteryHealth>(R"({"percent":91.5,"confidence":null})")), R"({"percent":91.5})");
}

TEST(Battery, ReadFailures) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"history":[{"t":1,"kwh":70},{"t":2}]})", "BatteryHealth.history[1].kwh: required key is missing"},
        {R"({"history":[{"t":1,"kwh":"70"}]})", "BatteryHealth.history[0].kwh: expected a number, found a string"},
        {R"({"sampleCount":12.5})", "BatteryHealth.sampleCount: expected a whole number, found 12.5"},
        {R"({"nominal":{"wheel":"19"}})", "BatteryHealth.nominal.wheel: expected a whole number, found a string"},
        {R"({"confidence":3})", "BatteryHealth.confidence: expected a string, found a number"},
    };
    for (const auto& c : cases) {
        try {
            decode<BatteryHealth>(c.json);
            ADD_FAILURE() << c.json << " read";
        } catch (const DecodeError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_EQ(decode<BatteryHealth>(R"({"sampleCount":12})").sampleCount, 12);
}

}  // namespace
}  // namespace qv
