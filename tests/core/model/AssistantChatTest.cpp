// The assistant's records: strict replies, the lossy card list, the lenient
// action result, and request bodies that leave absent values out.

#include <gtest/gtest.h>

#include <unordered_set>

#include "core/json/Json.h"
#include "core/model/AssistantChat.h"

namespace qv {
namespace assistant_chat_test {

constexpr const char* kCard = R"({"key":"d1","type":"drive","drive":{"id":7,"distance":12.5}})";

bool readsReply(std::string_view text) {
    try {
        (void)decode<AIReply>(text);
        return true;
    } catch (const DecodeError&) {
        return false;
    }
}

TEST(AssistantChat, AReplyWithOnlyTextHasNoListsAtAll) {
    const auto reply = decode<AIReply>(R"({"text":"Hi **there**"})");
    EXPECT_EQ(reply.text, "Hi **there**");
    EXPECT_FALSE(reply.sources || reply.changes || reply.confirmations || reply.cards || reply.choices);
}

TEST(AssistantChat, StrictPartsFailTheWholeReply) {
    struct Case {
        const char* why;
        std::string text;
        bool reads;
    };
    const Case cases[] = {
        {"a choice without a label", R"({"choices":[{"send":"x"}]})", false},
        {"a detail without a value",
         R"({"confirmations":[{"id":"a","title":"t","message":"m","expires_at":1,"details":[{"label":"l"}]}]})", false},
        {"a confirmation without expires_at", R"({"confirmations":[{"id":"a","title":"t","message":"m"}]})", false},
        {"cards that are an object", R"({"cards":{"key":"a","type":"drive"}})", false},
        {"a source of the wrong type", R"({"sources":[{"url":5}]})", false},
        {"nulls read as absent", R"({"text":null,"sources":null,"cards":null})", true},
        {"a full confirmation",
         R"({"confirmations":[{"id":"a","title":"t","message":"m","expires_at":17,"danger":true,"details":[{"label":"l","value":"v"}]}]})",
         true},
    };
    for (const auto& one : cases) EXPECT_EQ(readsReply(one.text), one.reads) << one.why;
}

TEST(AssistantChat, TheCardListSkipsCardsItCannotRead) {
    const std::string text =
        std::string(R"({"cards":[)") + kCard +
        R"(,{"key":"only"},7,{"key":"c1","type":"charge","charge":{"id":"c9","kwh":30}},{"key":"bad","type":"drive","drive":{"id":8,"distance":"far"}}]})";
    const auto reply = decode<AIReply>(text);
    ASSERT_TRUE(reply.cards);
    ASSERT_EQ(reply.cards->items.size(), 2u);
    EXPECT_EQ(reply.cards->items[0].key, "d1");
    EXPECT_EQ(reply.cards->items[0].drive->distance, 12.5);
    EXPECT_EQ(reply.cards->items[1].key, "c1");
    // The same from a parsed document (cached replies take that road).
    EXPECT_EQ(fromJson<AIReply>(parseJson(text)).cards->items.size(), 2u);
}

TEST(AssistantChat, CardsWithOneKeyAreOneCardAndRoutesReadAsPoints) {
    const auto a = decode<AICard>(R"({"key":"k","type":"drive","route":[[[52.5,13.4],[52.6,13.5,40]]]})");
    const auto b = decode<AICard>(R"({"key":"k","type":"drive","route":[]})");
    EXPECT_EQ(a, b);
    ASSERT_TRUE(a.route);
    EXPECT_EQ((*a.route)[0][1][2], 40);
}

TEST(AssistantChat, IdentitiesAndHashes) {
    EXPECT_EQ((AIChoice{.label = "Lock"}).id(), (AIChoice{.label = "Lock"}).id());
    EXPECT_EQ((AIChoice{.label = "Lock", .vin = "V1"}).id(), "Lock|V1");
    EXPECT_EQ((AIChoice{.label = "Lock", .send = ""}).textToSend(), "Lock");
    EXPECT_EQ((AIChoice{.label = "Lock", .send = "Lock my car"}).textToSend(), "Lock my car");
    EXPECT_EQ((AISource{.title = "T", .url = "https://x"}).id(), "https://xT");
    EXPECT_EQ((AISource{}).id(), "");
    std::unordered_set<AISource> sources{AISource{.title = "a"}, AISource{.title = "a"}, AISource{.url = "a"}};
    EXPECT_EQ(sources.size(), 2u);
    std::unordered_set<AIDetail> details{AIDetail{"a", "b"}, AIDetail{"a", "b"}, AIDetail{"b", "a"}};
    EXPECT_EQ(details.size(), 2u);
}

TEST(AssistantChat, TheActionResultKeepsWhatReadsAndNeverFails) {
    const auto mixed = decode<AIActionResult>(R"({"ok":"yes","summary":"Locked","warnings":["w",3],"removed":["a"]})");
    EXPECT_EQ(mixed.ok, std::nullopt);
    EXPECT_EQ(mixed.summary, "Locked");
    EXPECT_EQ(mixed.warnings, std::nullopt);
    EXPECT_EQ(mixed.removed, std::vector<std::string>{"a"});
    EXPECT_EQ(decode<AIActionResult>("[1,2]"), AIActionResult{});
    EXPECT_EQ(decode<AIActionResult>(R"("done")"), AIActionResult{});
    EXPECT_THROW((void)decode<AIActionResult>(""), DecodeError);
}

TEST(AssistantChat, StartersFailOnAStarterWithoutLabel) {
    EXPECT_THROW((void)decode<AIStarters>(R"({"starters":[{"send":"x"}]})"), DecodeError);
    const auto starters = decode<AIStarters>(R"({"greeting":"Hi","starters":[{"label":"Range?"}]})");
    EXPECT_EQ(starters.starters->front().label, "Range?");
}

TEST(AssistantChat, RequestBodiesLeaveAbsentValuesOut) {
    AIChatRequest bare;
    bare.tz = "Europe/Berlin";
    EXPECT_EQ(encode(bare), R"({"caps":["choices","details"],"tz":"Europe/Berlin","history":[]})");

    AIChatRequest alert = bare;
    alert.event_id = 42;
    alert.vin = "V1";
    alert.history = {{"user", "Why?"}};
    const Json written = toJson(alert);
    EXPECT_TRUE(written["event_id"].is_number_integer());
    EXPECT_EQ(written["history"][0]["role"], "user");

    EXPECT_EQ(encode(AIModelListRequest{.provider = "openai"}), R"({"provider":"openai"})");
    EXPECT_EQ(encode(SubscriptionLoginBody{}), "{}");
    EXPECT_EQ(encode(SubscriptionLoginBody{"L1"}), R"({"loginId":"L1"})");
    EXPECT_EQ(encode(AIActionBody{false}), R"({"confirm":false})");
}

TEST(AssistantChat, DeviceCodeTimesReadAsNumbers) {
    const auto connect = decode<XaiConnect>(R"({"login_id":"L","user_code":"AB-12","interval":5,"expires_in":300})");
    EXPECT_EQ(connect.interval, 5.0);
    EXPECT_EQ(connect.expires_in, 300.0);
    const auto poll = decode<XaiPoll>(R"({"ok":true,"models":["grok-4"],"model":"grok-4"})");
    EXPECT_EQ(poll.ok, true);
    EXPECT_EQ(poll.models->size(), 1u);
}

}  // namespace assistant_chat_test
}  // namespace qv
