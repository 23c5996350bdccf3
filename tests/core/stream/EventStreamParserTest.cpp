// The stream's line format: how lines are split and which event name each
// "data:" line carries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stream/EventStreamParser.h"

namespace qv {

void PrintTo(const StreamMessage& message, std::ostream* out) {
    *out << "{" << testing::PrintToString(message.event) << ", " << testing::PrintToString(message.data) << "}";
}

namespace {

std::vector<StreamMessage> parse(const std::vector<std::string>& chunks, EventStreamParser& parser) {
    std::vector<StreamMessage> messages;
    for (const auto& chunk : chunks)
        parser.feed(chunk, [&](StreamMessage message) { messages.push_back(std::move(message)); });
    return messages;
}

std::vector<StreamMessage> parse(const std::vector<std::string>& chunks) {
    EventStreamParser parser;
    return parse(chunks, parser);
}

TEST(EventStreamParserTest, EventNamesAndDataLines) {
    struct Case {
        const char* name;
        std::vector<std::string> chunks;
        std::vector<StreamMessage> expected;
    };
    const Case cases[] = {
        {"event then data", {"event: state\ndata: {\"vin\":\"A\"}\n"}, {{"state", "{\"vin\":\"A\"}"}}},
        {"data without a new event keeps the name",
         {"event: state\ndata: 1\ndata: 2\n"},
         {{"state", "1"}, {"state", "2"}}},
        {"an empty line resets the name", {"event: state\ndata: 1\n\ndata: 2\n"}, {{"state", "1"}, {"", "2"}}},
        {"a later event line replaces the name", {"event: a\nevent: b\ndata: x\n"}, {{"b", "x"}}},
        // Prefixes are compared exactly as the server writes them.
        {"capitalised prefixes are ignored", {"event: a\nEvent: b\nDATA: y\ndata: x\n"}, {{"a", "x"}}},
        {"comments are ignored and keep the name", {"event: a\n: keep-alive\ndata: x\n"}, {{"a", "x"}}},
        {"unknown fields are ignored", {"id: 7\nretry: 10\ndata: x\n"}, {{"", "x"}}},
        {"data with nothing after the prefix", {"data:\ndata:   \n"}, {{"", ""}, {"", ""}}},
        {"spaces and tabs are trimmed on both sides", {"event:\t drive \t\ndata: \t{} \t\n"}, {{"drive", "{}"}}},
        {"no space after the colon", {"event:api\ndata:{\"ok\":true}\n"}, {{"api", "{\"ok\":true}"}}},
        {"CRLF line breaks", {"event: feed\r\ndata: x\r\n\r\ndata: y\r\n"}, {{"feed", "x"}, {"", "y"}}},
        // CR, LF and CRLF each end a line, mixed as they come.
        {"CR line breaks", {"event: a\rdata: 1\r\rdata: 2\r"}, {{"a", "1"}, {"", "2"}}},
        {"a lone CR ends a line", {"data: a\rb\n"}, {{"", "a"}}},
        {"mixed line breaks", {"data: 1\ndata: 2\r\ndata: 3\r"}, {{"", "1"}, {"", "2"}, {"", "3"}}},
        // Two CRs are two line ends, the second an empty line.
        {"CR, then CR in the next chunk", {"event: x\r", "\rdata: 1\n"}, {{"", "1"}}},
        // One leading byte-order mark is not part of the first line.
        {"a leading byte-order mark",
         {"\xEF\xBB\xBF"
          "event: x\ndata: 1\n"},
         {{"x", "1"}}},
        {"a byte-order mark split across chunks",
         {"\xEF", "\xBB",
          "\xBF"
          "data: 1\n"},
         {{"", "1"}}},
        {"only one byte-order mark is skipped",
         {"\xEF\xBB\xBF\xEF\xBB\xBF"
          "data: 1\n"},
         {}},
        {"a byte-order mark later is text",
         {"data: 1\n\xEF\xBB\xBF"
          "data: 2\n"},
         {{"", "1"}}},
        {"a stream shorter than a byte-order mark", {"\xEF\xBB"}, {}},
        {"a line split across chunks",
         {"ev", "ent: sta", "te\nda", "ta: {\"a\"", ":1}", "\n"},
         {{"state", "{\"a\":1}"}}},
        // A CR at the end of one read and an LF at the start of the next are one line end.
        {"CR and LF in separate chunks", {"event: x\r", "\ndata: 1\r", "\n"}, {{"x", "1"}}},
        {"CR and LF in separate chunks, LF alone", {"event: x\r", "\n", "data: 1\n"}, {{"x", "1"}}},
        {"a line without its break is not yet a message", {"data: 1\ndata: 2"}, {{"", "1"}}},
        {"multi-byte text passes unchanged", {"data: {\"name\":\"Café ☕\"}\n"}, {{"", "{\"name\":\"Café ☕\"}"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.chunks), c.expected) << c.name;
}

TEST(EventStreamParserTest, LinesComeOutOneAtATimeInOrder) {
    EventStreamParser parser;
    parser.feed("one\r\n\ntwo\nthr");
    std::vector<std::string> lines;
    while (auto line = parser.nextLine()) lines.emplace_back(*line);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "", "two"}));
    parser.feed("ee\n");
    ASSERT_EQ(parser.nextLine(), std::optional<std::string_view>("three"));
    EXPECT_FALSE(parser.nextLine());
    // A CR at the end of what came is a line end at once; the LF that may follow is not another.
    parser.feed("four\r");
    ASSERT_EQ(parser.nextLine(), std::optional<std::string_view>("four"));
    EXPECT_FALSE(parser.nextLine());
    parser.feed("\nfive\n");
    ASSERT_EQ(parser.nextLine(), std::optional<std::string_view>("five"));
    EXPECT_FALSE(parser.nextLine());
}

TEST(EventStreamParserTest, AnOverlongLineFailsTheStream) {
    // Without a break: the buffer must not grow past the limit.
    {
        EventStreamParser parser(16);
        std::vector<StreamMessage> seen;
        EXPECT_TRUE(parser.feed("data: ok\ndata: 0123", [&](StreamMessage m) { seen.push_back(m); }));
        EXPECT_FALSE(parser.feed("456789abcdef", [&](StreamMessage m) { seen.push_back(m); }));
        EXPECT_TRUE(parser.failed());
        // Nothing more comes out, even a well-formed line.
        EXPECT_FALSE(parser.feed("\ndata: late\n", [&](StreamMessage m) { seen.push_back(m); }));
        EXPECT_EQ(seen, (std::vector<StreamMessage>{{"", "ok"}}));
    }
    // With its break in the same chunk.
    {
        EventStreamParser parser(16);
        std::vector<StreamMessage> seen;
        EXPECT_FALSE(parser.feed("data: 0123456789abcdef\ndata: x\n", [&](StreamMessage m) { seen.push_back(m); }));
        EXPECT_TRUE(seen.empty());
    }
    // A line exactly at the limit is fine, its CR not counted.
    {
        EventStreamParser parser(16);
        std::vector<StreamMessage> seen;
        EXPECT_TRUE(parser.feed("data: 0123456789\r\n", [&](StreamMessage m) { seen.push_back(m); }));
        EXPECT_EQ(seen, (std::vector<StreamMessage>{{"", "0123456789"}}));
    }
}

TEST(EventStreamParserTest, ALongStreamKeepsTheBufferSmall) {
    EventStreamParser parser(64);
    std::size_t count = 0;
    for (int i = 0; i < 10000; ++i)
        ASSERT_TRUE(
            parser.feed("event: data\ndata: {\"i\":" + std::to_string(i) + "}\n\n", [&](StreamMessage) { ++count; }));
    EXPECT_EQ(count, 10000u);
}

}  // namespace
}  // namespace qv
