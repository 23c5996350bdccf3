#include <gtest/gtest.h>

#include "core/model/Drain.h"
#include "core/model/OnDemandReader.h"

namespace qv {
namespace {

TEST(Drain, AbsentPartsAreLeftOut) {
    EXPECT_EQ(encode(decode<DrainReport>("{}")), "{}");
    EXPECT_EQ(encode(decode<DrainReport>(R"({"asleep":{"kwh":1.5},"online":null})")), R"({"asleep":{"kwh":1.5}})");
    EXPECT_EQ(encode(decode<DrainReport::Consumers>(R"({"sentry":0.7})")), R"({"sentry":0.7})");
}

TEST(Drain, SegmentsAreWholeNumbers) {
    EXPECT_EQ(encode(decode<DrainReport::Side>(R"({"segments":3.0})")), R"({"segments":3})");
    EXPECT_THROW(decode<DrainReport>(R"({"online":{"segments":2.5}})"), DecodeError);
    EXPECT_THROW(decode<DrainReport>(R"({"method":1})"), DecodeError);
}

}  // namespace
}  // namespace qv
