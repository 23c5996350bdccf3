#include <gtest/gtest.h>

#include <unordered_set>

#include "core/model/Command.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Search.h"

namespace qv {
namespace {

TEST(Command, EqualityOverAllFields) {
    auto lock = decode<CommandSpec>(R"({"name":"door_lock","label":"Lock","args":[]})");
    const std::pair<const char*, bool> cases[] = {
        {R"({"name":"door_lock","label":"Lock","args":[]})", true},
        {R"({"name":"door_lock","label":"Lock up","args":[]})", false},
        {R"({"name":"door_lock","label":"Lock","args":[],"confirm":false})", false},  // absent is not false
        {R"({"name":"door_lock","label":"Lock"})", false},                            // no list is not an empty one
        {R"({"name":"door_lock","label":"Lock","args":["a"]})", false},
    };
    std::hash<CommandSpec> hash;
    for (const auto& [json, equal] : cases) {
        auto other = decode<CommandSpec>(json);
        EXPECT_EQ(other == lock, equal) << json;
        if (equal) {
            EXPECT_EQ(hash(other), hash(lock));
        }
    }
    // Fields that differ only in where a text ends must not collide.
    EXPECT_NE(hash(decode<CommandSpec>(R"({"name":"a","label":"b"})")),
              hash(decode<CommandSpec>(R"({"name":"a","group":"b"})")));
    std::unordered_set<CommandSpec> set{lock, lock};
    EXPECT_EQ(set.size(), 1u);
}

TEST(Command, ReadFailures) {
    EXPECT_THROW(decode<CommandsResponse>(R"({"commands":[{"name":"a"},{"label":"b"}]})"), DecodeError);
    EXPECT_THROW(decode<CommandsResponse>(R"({"commands":[{"name":"a","confirm":"yes"}]})"), DecodeError);
    EXPECT_THROW(decode<CommandsResponse>(R"({"commands":[{"name":"a","args":["x",1]}]})"), DecodeError);
    EXPECT_EQ(decode<CommandsResponse>("{}").commands, std::nullopt);
}

TEST(Search, GroupIdentityJoinsKindAndTitle) {
    EXPECT_EQ(decode<SearchGroup>(R"({"kind":"AB"})").id(), decode<SearchGroup>(R"({"kind":"A","title":"B"})").id());
    EXPECT_EQ(decode<SearchGroup>(R"({"title":"AB"})").id(), "AB");
    EXPECT_EQ(decode<SearchGroup>("{}").id(), "");
}

TEST(Search, ItemsAreFreeFormButMustBeAList) {
    auto group = decode<SearchGroup>(R"({"items":[null,1,"x",{"a":[]}]})");
    ASSERT_TRUE(group.items);
    EXPECT_EQ(group.items->size(), 4u);
    EXPECT_TRUE(group.items->front().isNull());
    EXPECT_EQ(encode(decode<SearchGroup>(R"({"items":[]})")), R"({"items":[]})");
    EXPECT_EQ(encode(decode<SearchGroup>("{}")), "{}");
    EXPECT_EQ(encode(decode<SearchResponse>(R"({"q":"home"})")), R"({"q":"home"})");
    EXPECT_THROW(decode<SearchResponse>(R"({"groups":[{"items":{"a":1}}]})"), DecodeError);
}

}  // namespace
}  // namespace qv
