#pragma once
// The assistant's reply text, read line by line: blank lines are gaps, lines
// that start like a list item are items with a marker, every other line is a
// plain line. Each line's inline Markdown (emphasis, strong, code, links) is
// read by md4c into spans over plain text: no raw HTML, no images, no block
// syntax, and nothing the text says is ever read as markup by a label.

#include <QString>
#include <optional>
#include <vector>

namespace qv::app::pages::assistant {

// One styled run of a line's text.
struct InlineSpan {
    int start = 0;
    int length = 0;
    bool strong = false;
    bool emphasis = false;
    bool code = false;
    bool strike = false;
    QString link;  // the target, as written; empty: not a link

    bool operator==(const InlineSpan&) const = default;
};

struct StyledText {
    QString text;  // what is drawn, markers and escapes resolved
    std::vector<InlineSpan> spans;

    bool operator==(const StyledText&) const = default;
};

struct MarkdownBlock {
    enum class Kind { gap, line, bullet };
    Kind kind = Kind::line;
    int index = 0;   // the line's position in the text: its identity
    QString marker;  // "•" or "3." for a bullet
    StyledText text;
};

struct OrderedItem {
    QString marker;  // the number and "."
    QString text;    // after the single space, untrimmed
};

// The blocks of a reply, one per line, in line order.
std::vector<MarkdownBlock> markdownBlocks(const QString& text);
// One line (untrimmed) at its index.
MarkdownBlock markdownBlock(int index, const QString& line);
// "1. x", "12) x" on a trimmed line: the marker and the item text.
std::optional<OrderedItem> orderedItem(const QString& trimmed);
// Inline Markdown of one line; plain text when md4c refuses it.
StyledText inlineText(const QString& text);

// Only web addresses are followed from a reply.
bool isWebLink(const QString& target);

}  // namespace qv::app::pages::assistant
