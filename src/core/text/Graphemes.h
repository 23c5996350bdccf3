#pragma once
// Counting and cutting texts by the characters people see (grapheme
// clusters): a flag, an emoji with its skin tone or an accented letter
// counts as one and is never cut in two. Texts are UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

std::size_t graphemeCount(std::string_view text);

// The first `limit` characters; the whole text when it has no more.
std::string firstGraphemes(std::string_view text, std::size_t limit);

// The whole text when it has at most `limit` characters, else its first
// `limit` characters followed by "…".
std::string cutWithEllipsis(std::string_view text, std::size_t limit);

}  // namespace qv
