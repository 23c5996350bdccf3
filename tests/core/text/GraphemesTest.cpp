// Texts counted and cut by the characters people see.

#include <gtest/gtest.h>

#include "core/text/Graphemes.h"

namespace qv {
namespace graphemes_test {

TEST(Graphemes, CountAndCutWholeCharacters) {
    struct Case {
        const char* why;
        std::string text;
        std::size_t count;
        std::size_t limit;
        std::string first;
    };
    const Case cases[] = {
        {"plain letters", "abcdef", 6, 3, "abc"},
        {"shorter than the limit", "ab", 2, 5, "ab"},
        {"empty", "", 0, 3, ""},
        // Two regional indicators make one flag: a cut between them draws two letters in boxes.
        {"flags", "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7x", 3, 1, "\U0001F1E9\U0001F1EA"},
        // Outside the basic plane: one character is two UTF-16 units.
        {"emoji", "\U0001F600\U0001F601", 2, 1, "\U0001F600"},
        {"emoji with a skin tone", "\U0001F44D\U0001F3FD!", 2, 1, "\U0001F44D\U0001F3FD"},
        {"a family joined by zero-width joiners", "\U0001F469\u200D\U0001F469\u200D\U0001F467.", 2, 1,
         "\U0001F469\u200D\U0001F469\u200D\U0001F467"},
        {"combining accents", "e\u0301e\u0301e\u0301", 3, 2, "e\u0301e\u0301"},
        {"CJK", "\u65E5\u672C\u8A9E\u306E", 4, 3, "\u65E5\u672C\u8A9E"},
        {"Hangul written as jamo", "\u1100\u1161\u11A8\u1100\u1161", 2, 1, "\u1100\u1161\u11A8"},
        {"a limit of zero", "abc", 3, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(graphemeCount(c.text), c.count);
        EXPECT_EQ(firstGraphemes(c.text, c.limit), c.first);
        EXPECT_EQ(cutWithEllipsis(c.text, c.limit), c.count > c.limit ? c.first + "\u2026" : c.text);
    }
}

}  // namespace graphemes_test
}  // namespace qv
