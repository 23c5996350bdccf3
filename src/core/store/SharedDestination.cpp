#include "core/store/SharedDestination.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

namespace qv {

namespace {

constexpr std::array kPlaceSchemes = {"https", "http", "geo", "maps"};
constexpr const char* kSeparator = "\n\n";

bool isPlaceScheme(const std::string& scheme) {
    return std::find(kPlaceSchemes.begin(), kPlaceSchemes.end(), scheme) != kPlaceSchemes.end();
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// White space and line breaks as shared text uses them: the Unicode space
// separators, tab, the line and paragraph separators and the ASCII breaks.
bool isSpaceOrBreak(UChar32 c) {
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85) return true;
    const auto type = u_charType(c);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

std::string trimmed(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t start = 0;
    while (start < length) {
        int32_t next = start;
        UChar32 c = 0;
        U8_NEXT(bytes, next, length, c);
        if (c < 0 || !isSpaceOrBreak(c)) break;
        start = next;
    }
    int32_t end = length;
    while (end > start) {
        int32_t previous = end;
        UChar32 c = 0;
        U8_PREV(bytes, start, previous, c);
        if (c < 0 || !isSpaceOrBreak(c)) break;
        end = previous;
    }
    return std::string(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

// A text with white space or control characters inside is prose, not a URL,
// even when it starts like one ("Note: the blue door").
bool looksLikeURL(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0 || isSpaceOrBreak(c) || u_iscntrl(c)) return false;
    }
    return true;
}

size_t utf16Length(std::string_view text) {
    size_t units = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        units += (c >= 0x10000) ? 2 : 1;  // an invalid byte counts as one replacement character
    }
    return units;
}

int hexValue(char c) {
    if (isAsciiDigit(c)) return c - '0';
    const char l = lower(c);
    if (l >= 'a' && l <= 'f') return l - 'a' + 10;
    return -1;
}

// Percent-decoding as URL components do it: "+" stays a plus sign. A broken
// escape or bytes that are not UTF-8 give none.
std::optional<std::string> percentDecoded(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            result += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        result += static_cast<char>(high * 16 + low);
        i += 2;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(result.data());
    const auto length = static_cast<int32_t>(result.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return std::nullopt;
    }
    return result;
}

}  // namespace

std::optional<std::string> urlScheme(std::string_view text) {
    if (text.empty() || !isAsciiLetter(text.front())) return std::nullopt;
    std::string scheme;
    for (const char c : text) {
        if (c == ':') return scheme;
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
        scheme += lower(c);
    }
    return std::nullopt;  // no ":" at all
}

std::string makeUuidV4() {
    std::random_device device;
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = device();
        for (size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

std::optional<SharedDestination> SharedDestination::initFromShared(const std::vector<std::string>& texts,
                                                                   const std::vector<std::string>& urls) {
    std::vector<std::string> candidates = texts;
    for (const std::string& url : urls) {
        const auto scheme = urlScheme(url);
        if (scheme && isPlaceScheme(*scheme)) candidates.push_back(url);
    }

    std::vector<std::string> accepted;
    for (const std::string& candidate : candidates) {
        std::string item = trimmed(candidate);
        if (item.empty() || std::find(accepted.begin(), accepted.end(), item) != accepted.end()) continue;
        if (looksLikeURL(item)) {
            const auto scheme = urlScheme(item);
            if (scheme && !isPlaceScheme(*scheme)) continue;  // mail, phone, file and other links
        }
        accepted.push_back(std::move(item));
    }

    // A place name shared with a longer address that contains it: keep the address.
    std::string value;
    for (size_t i = 0; i < accepted.size(); ++i) {
        bool inside = false;
        for (size_t j = 0; j < accepted.size() && !inside; ++j) {
            inside = j != i && accepted[j].find(accepted[i]) != std::string::npos;
        }
        if (inside) continue;
        if (!value.empty()) value += kSeparator;
        value += accepted[i];
    }

    if (value.empty() || utf16Length(value) > kMaxLength) return std::nullopt;
    return SharedDestination{makeUuidV4(), std::move(value)};
}

std::optional<SharedDestination> SharedDestination::initFromDeepLink(std::string_view url) {
    const auto scheme = urlScheme(url);
    if (scheme != "quorvel") return std::nullopt;
    std::string_view rest = url.substr(scheme->size() + 1);

    const size_t fragment = rest.find('#');
    if (fragment != std::string_view::npos) rest = rest.substr(0, fragment);
    std::string_view query;
    if (const size_t mark = rest.find('?'); mark != std::string_view::npos) {
        query = rest.substr(mark + 1);
        rest = rest.substr(0, mark);
    }

    // The host sits in the authority, after "//" and any user, before a port or path.
    if (!rest.starts_with("//")) return std::nullopt;
    std::string_view authority = rest.substr(2);
    authority = authority.substr(0, authority.find('/'));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
        authority = authority.substr(0, colon);
    }
    if (percentDecoded(authority) != "navigate") return std::nullopt;

    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view item = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const size_t equals = item.find('=');
        if (percentDecoded(item.substr(0, equals)) != "destination") continue;
        if (equals == std::string_view::npos) return std::nullopt;  // named, but without a value
        const auto value = percentDecoded(item.substr(equals + 1));
        if (!value) return std::nullopt;
        return initFromShared({*value}, {});
    }
    return std::nullopt;
}

}  // namespace qv
