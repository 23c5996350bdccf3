#include <gtest/gtest.h>

#include "core/model/Drive.h"
#include "core/model/OnDemandReader.h"

namespace qv {
namespace {

TEST(Drive, PagesTellAnEmptyListFromAnAbsentOne) {
    auto empty = decode<DrivesResponse>(R"({"drives":[],"nextOffset":null})");
    ASSERT_TRUE(empty.drives);
    EXPECT_TRUE(empty.drives->empty());
    EXPECT_EQ(empty.nextOffset, std::nullopt);
    EXPECT_EQ(encode(empty), R"({"drives":[]})");
    EXPECT_EQ(decode<DrivesResponse>("{}").drives, std::nullopt);
    EXPECT_EQ(encode(decode<DrivesResponse>(R"({"drives":[{"id":5}]})")), R"({"drives":[{"id":5}]})");
}

TEST(Drive, TripIdKeepsItsFraction) {
    EXPECT_EQ(decode<Drive>(R"({"id":1,"trip_id":17.5})").trip_id, 17.5);
    EXPECT_EQ(decode<TripChange>(R"({"trip_id":17.25,"ids":[1,2.0]})").trip_id, 17.25);
    EXPECT_EQ(encode(decode<TripChange>("{}")), "{}");
}

TEST(Drive, ReadFailures) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"drives":[{"id":1},{"id":"17"}]})",
         "DrivesResponse.drives[1].id: expected a whole number, found a string"},
        {R"({"drives":[{"id":1.5}]})", "DrivesResponse.drives[0].id: expected a whole number, found 1.5"},
        {R"({"drives":[{"vin":"V"}]})", "DrivesResponse.drives[0].id: required key is missing"},
        {R"({"drives":[{"id":1,"distance":"7 mi"}]})",
         "DrivesResponse.drives[0].distance: expected a number, found a string"},
        {R"({"nextOffset":4.5})", "DrivesResponse.nextOffset: expected a whole number, found 4.5"},
    };
    for (const auto& c : cases) {
        try {
            decode<DrivesResponse>(c.json);
            ADD_FAILURE() << c.json << " read";
        } catch (const DecodeError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_THROW(decode<TripChange>(R"({"ids":[1,2.5]})"), DecodeError);
}

}  // namespace
}  // namespace qv
