#include <gtest/gtest.h>

#include "core/model/Event.h"
#include "core/model/Feed.h"
#include "core/model/OnDemandReader.h"

namespace qv {
namespace {

TEST(Event, NestedDataSurvivesTheRoundTrip) {
    const char* json = R"({"id":9,"data":{"clips":[1,"a",{"b":null}],"ok":true},"ts":5.5})";
    auto event = decode<AppEvent>(json);
    EXPECT_EQ(encode(event), json);
    EXPECT_EQ(decode<AppEvent>(encode(event)), event);
    EXPECT_EQ(decode<AppEvent>(R"({"id":9,"data":null})").data, std::nullopt);
    EXPECT_EQ(encode(decode<AppEvent>(R"({"id":9})")), R"({"id":9})");
}

TEST(Event, ListsAbsentOrEmpty) {
    EXPECT_EQ(decode<EventsResponse>("{}").events, std::nullopt);
    EXPECT_EQ(decode<EventsResponse>(R"({"events":[]})").events, std::vector<AppEvent>{});
    auto empty = decode<FeedPage>("{}");
    EXPECT_EQ(empty.total, std::nullopt);
    EXPECT_EQ(empty.events, std::nullopt);
    EXPECT_EQ(encode(decode<FeedPage>(R"({"total":0,"events":[]})")), R"({"total":0,"events":[]})");
    EXPECT_EQ(encode(decode<FeedPage>(R"({"events":[]})")), R"({"events":[]})");
}

TEST(Event, ReadFailuresFailTheWholeAnswer) {
    for (const char* json : {R"({"events":[{"id":1},{"id":2,"severity":3}]})", R"({"events":[{"id":"4"}]})",
                             R"({"events":[{"vin":"V"}]})", R"({"events":[{"id":1,"ts":"now"}]})"}) {
        EXPECT_THROW(decode<EventsResponse>(json), DecodeError) << json;
        EXPECT_THROW(decode<FeedPage>(json), DecodeError) << json;
    }
}

TEST(Event, StateHistory) {
    auto history = decode<StateHistoryResponse>(R"({"initial":"asleep"})");
    EXPECT_EQ(history.changes, std::nullopt);
    EXPECT_EQ(encode(history), R"({"initial":"asleep"})");
    auto change = decode<StateHistoryResponse::Change>(R"({"ts":12})");
    EXPECT_EQ(change.ts, 12);
    EXPECT_EQ(change.state, std::nullopt);
    EXPECT_THROW(decode<StateHistoryResponse>(R"({"changes":[{"state":1}]})"), DecodeError);
}

}  // namespace
}  // namespace qv
