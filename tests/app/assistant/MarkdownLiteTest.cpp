// The assistant's reply text: lines into gaps, items and plain lines, and
// inline Markdown into spans over plain text.

#include <gtest/gtest.h>

#include "app/assistant/MarkdownLite.h"

namespace markdown_lite_test {
using namespace qv::app::pages::assistant;
using Kind = MarkdownBlock::Kind;

struct LineCase {
    const char* line;
    Kind kind;
    const char* marker;
    const char* text;
};

TEST(MarkdownLite, ReadsEachLineAsAGapAnItemOrAPlainLine) {
    const LineCase cases[] = {
        {"- first", Kind::bullet, "\u2022", "first"},
        {"* first", Kind::bullet, "\u2022", "first"},
        {"\u2022 first", Kind::bullet, "\u2022", "first"},
        {"\u2013 first", Kind::bullet, "\u2022", "first"},
        {"-first", Kind::line, "", "-first"},  // no space after the hyphen
        {"\u2014 first", Kind::line, "", "\u2014 first"},
        {"+ first", Kind::line, "", "+ first"},  // a list to Markdown, a plain line here
        {"   - nested", Kind::bullet, "\u2022", "nested"},
        {"-   wide", Kind::bullet, "\u2022", "  wide"},  // spaces after the prefix stay
        {"1. Charge to 80 %", Kind::bullet, "1.", "Charge to 80 %"},
        {"12) Check tyres", Kind::bullet, "12.", "Check tyres"},
        {"123. Too long", Kind::line, "", "123. Too long"},
        {"1.Next", Kind::line, "", "1.Next"},
        {"1.\tNext", Kind::line, "", "1.\tNext"},
        {"1.", Kind::line, "", "1."},
        {"1.  Two spaces", Kind::bullet, "1.", " Two spaces"},
        {"\u0663. Arabic-Indic three", Kind::bullet, "\u0663.", "Arabic-Indic three"},
        {"# Heading", Kind::line, "", "# Heading"},
        {"> quote", Kind::line, "", "> quote"},
        {"***", Kind::line, "", "***"},
        {"```", Kind::line, "", "```"},
        {"\t  ", Kind::gap, "", ""},
        {"<b>bold</b> & <img src=x>", Kind::line, "", "<b>bold</b> & <img src=x>"},  // never markup
    };
    for (const auto& c : cases) {
        const MarkdownBlock block = markdownBlock(4, QString::fromUtf8(c.line));
        EXPECT_EQ(block.kind, c.kind) << c.line;
        EXPECT_EQ(block.index, 4) << c.line;
        EXPECT_EQ(block.marker, QString::fromUtf8(c.marker)) << c.line;
        if (c.kind != Kind::gap) {
            EXPECT_EQ(block.text.text, QString::fromUtf8(c.text)) << c.line;
        }
    }
}

TEST(MarkdownLite, SplitsAtEveryLineBreakCharacter) {
    struct Case {
        QString text;
        std::vector<Kind> kinds;
    };
    const Case cases[] = {
        {QString(), {Kind::gap}},
        {QStringLiteral("a\r\nb"), {Kind::line, Kind::gap, Kind::line}},  // each break ends a line
        {QStringLiteral("a\nb"), {Kind::line, Kind::line}},
        {QStringLiteral("a\n\n\n\nb"), {Kind::line, Kind::gap, Kind::gap, Kind::gap, Kind::line}},
        {QStringLiteral("a\u2028b\u2029c\u0085d\vx\fy"),
         {Kind::line, Kind::line, Kind::line, Kind::line, Kind::line, Kind::line}},
    };
    for (const auto& c : cases) {
        const auto blocks = markdownBlocks(c.text);
        ASSERT_EQ(blocks.size(), c.kinds.size()) << c.text.toStdString();
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i].kind, c.kinds[i]) << c.text.toStdString() << " line " << i;
            EXPECT_EQ(blocks[i].index, static_cast<int>(i));
        }
    }
}

TEST(MarkdownLite, StylesInlineMarkdownOverPlainText) {
    const StyledText strong = inlineText(QStringLiteral("Charge **now** please"));
    EXPECT_EQ(strong.text, QStringLiteral("Charge now please"));
    ASSERT_EQ(strong.spans.size(), 1u);
    EXPECT_EQ(strong.spans[0].start, 7);
    EXPECT_EQ(strong.spans[0].length, 3);
    EXPECT_TRUE(strong.spans[0].strong);

    const StyledText code = inlineText(QStringLiteral("run `wake` first"));
    EXPECT_EQ(code.text, QStringLiteral("run wake first"));
    ASSERT_EQ(code.spans.size(), 1u);
    EXPECT_TRUE(code.spans[0].code);

    const StyledText link = inlineText(QStringLiteral("see [the guide](https://example.com/a?b=1&amp;c=2)"));
    EXPECT_EQ(link.text, QStringLiteral("see the guide"));  // the text, not the address
    ASSERT_EQ(link.spans.size(), 1u);
    EXPECT_EQ(link.spans[0].link, QStringLiteral("https://example.com/a?b=1&c=2"));

    const StyledText image = inlineText(QStringLiteral("![a car](https://example.com/car.png)"));
    EXPECT_EQ(image.text, QStringLiteral("a car"));  // the description, never the picture
}

TEST(MarkdownLite, KeepsWhiteSpaceAndUnpairedMarksAsWritten) {
    EXPECT_EQ(inlineText(QStringLiteral("  wide  ")).text, QStringLiteral("  wide  "));
    EXPECT_EQ(inlineText(QStringLiteral("2 * 3 = 6 and [x")).text, QStringLiteral("2 * 3 = 6 and [x"));
    EXPECT_EQ(inlineText(QStringLiteral("a &amp; b")).text, QStringLiteral("a & b"));
    EXPECT_TRUE(inlineText(QStringLiteral("plain words")).spans.empty());
}

TEST(MarkdownLite, FollowsOnlyWebAddresses) {
    EXPECT_TRUE(isWebLink(QStringLiteral("https://example.com/x")));
    EXPECT_TRUE(isWebLink(QStringLiteral("HTTP://example.com")));
    EXPECT_FALSE(isWebLink(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(isWebLink(QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(isWebLink(QStringLiteral("quorvel://open/settings")));
    EXPECT_FALSE(isWebLink(QStringLiteral("/relative/path")));
    EXPECT_FALSE(isWebLink(QString()));
}

}  // namespace markdown_lite_test
