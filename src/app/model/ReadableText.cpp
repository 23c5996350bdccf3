#include "app/model/ReadableText.h"

#include <algorithm>

namespace qv::app {

namespace {

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool looksLikeIdentifier(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return isUpper(c) || isLower(c) || isDigit(c) || c == '_'; });
}

}  // namespace

std::string spacedWords(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i > 0 && isUpper(text[i]) && (isLower(text[i - 1]) || isDigit(text[i - 1]))) out += ' ';
        out += text[i];
    }
    return out;
}

std::string humanizedText(std::string_view text) {
    std::string words(text);
    std::replace(words.begin(), words.end(), '_', ' ');
    words = spacedWords(words);
    const auto first = words.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = words.find_last_not_of(" \t");
    words = words.substr(first, last - first + 1);
    if (isLower(words[0])) words[0] = char(words[0] - 'a' + 'A');
    return words;
}

std::string argumentWords(std::string_view name) {
    std::string words = humanizedText(name);
    if (!words.empty() && isUpper(words[0]) && (words.size() == 1 || !isUpper(words[1])))
        words[0] = char(words[0] - 'A' + 'a');
    return words;
}

std::string readableText(std::string_view text) {
    return looksLikeIdentifier(text) ? humanizedText(text) : std::string(text);
}

std::string readableValue(std::string_view field, std::string_view value) {
    // Only a longer value starting with the name and going on with a new word.
    if (!field.empty() && value.size() > field.size() && value.starts_with(field) && looksLikeIdentifier(value) &&
        !isLower(value[field.size()]))
        value.remove_prefix(field.size());
    return readableText(value);
}

}  // namespace qv::app
