#pragma once
// Byte-wise helpers for protocol texts (headers, URLs, cookies, timestamps):
// ASCII only, so the user's locale never changes how they read.

#include <string>
#include <string_view>

namespace qv {

inline bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
inline bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }

inline bool isAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

inline std::string asciiLowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

// `text` without the characters of `spaces` at either end.
inline std::string_view asciiTrimmed(std::string_view text, std::string_view spaces = " \t\r\n") {
    const auto first = text.find_first_not_of(spaces);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

}  // namespace qv
