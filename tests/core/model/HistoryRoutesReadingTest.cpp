// The period route records read strictly: one bad position fails the page.

#include <gtest/gtest.h>

#include "core/model/HistoryRoutes.h"
#include "core/model/OnDemandReader.h"

namespace qv {
namespace {

TEST(HistoryRoutesReading, OptionalValuesMayBeAbsentOrNull) {
    const auto page = decode<HistoryRoutesPage>(
        R"({"routes":[{"id":7,"segments":[[{"latitude":1,"longitude":2},)"
        R"({"latitude":3,"longitude":4,"ts":null,"whPerKm":null,"value":null,"extra":"ignored"}]]},)"
        R"({"id":8,"segments":[]}]})");
    ASSERT_EQ(page.routes.size(), 2u);
    const auto& second = page.routes[0].segments[0][1];
    EXPECT_FALSE(second.ts);
    EXPECT_FALSE(second.whPerKm);
    EXPECT_FALSE(second.value);
    EXPECT_FALSE(page.routes[1].hasSegments());
    EXPECT_FALSE(page.nextOffset);
    EXPECT_FALSE(decode<HistoryRoutesPage>(R"({"routes":[],"nextOffset":null})").nextOffset);
    EXPECT_EQ(decode<HistoryRoutesPage>(R"({"routes":[],"nextOffset":50})").nextOffset, 50);
}

TEST(HistoryRoutesReading, AnyBadValueFailsTheWholePage) {
    const char* const bad[] = {
        R"({"routes":[{"id":1,"segments":[[{"latitude":1}]]}]})",                         // no longitude
        R"({"routes":[{"id":1,"segments":[[{"latitude":1,"longitude":2,"ts":"9"}]]}]})",  // a time as text
        R"({"routes":[{"id":1,"segments":[[{"latitude":1,"longitude":2,"value":true}]]}]})",
        R"({"routes":[{"segments":[]}]})",  // no id
        R"({"routes":[{"id":1}]})",         // no segments
        R"({"routes":[{"id":"1","segments":[]}]})",
        R"({"nextOffset":5})",  // no routes
        R"({"routes":[],"nextOffset":"5"})",
    };
    for (const char* json : bad) EXPECT_THROW(decode<HistoryRoutesPage>(json), DecodeError) << json;
}

TEST(HistoryRoutesReading, WritesBackWithTheSameKeys) {
    HistoryRoute route{3, {{HistoryCoordinate{1.5, 2.5, 10, std::nullopt, 4}}}};
    EXPECT_EQ(encode(route), R"({"id":3,"segments":[[{"latitude":1.5,"longitude":2.5,"ts":10.0,"value":4.0}]]})");
    EXPECT_EQ(decode<HistoryRoute>(encode(route)), route);
}

}  // namespace
}  // namespace qv
