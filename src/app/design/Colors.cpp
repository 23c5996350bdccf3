#include "app/design/Colors.h"

#include <array>
#include <charconv>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace qv::design {
namespace {

struct Memo {
    std::mutex lock;
    std::unordered_map<std::string, Color> store;
};

Memo& memo() {
    static auto* instance = new Memo;  // lives until exit
    return *instance;
}

std::optional<Color> lookUp(const std::string& key) {
    auto& m = memo();
    std::lock_guard guard(m.lock);
    auto found = m.store.find(key);
    if (found == m.store.end()) return std::nullopt;
    return found->second;
}

void keep(std::string key, const Color& color) {
    auto& m = memo();
    std::lock_guard guard(m.lock);
    m.store.insert_or_assign(std::move(key), color);
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kSpaceSubstitutes{{
    {"#f2eee3", "#080e1c"},
    {"#fbf8f0", "#101b2f"},
    {"#ece7d8", "#17253d"},
    {"#e0dac8", "#22344f"},
    {"#141414", "#edf4ff"},
    {"#403d36", "#c0cde2"},
    {"#6e6a61", "#9aadc7"},
    {"#ddd7c8", "#243653"},
    {"#f2761b", "#72ddf7"},
    {"#d35f0a", "#a1b3ff"},
    {"#006300", "#6cdda8"},
    {"#855c00", "#f3c674"},
    {"#9e4123", "#ffac83"},
    {"#ac2020", "#ff8b9c"},
    {"#a09a86", "#899db9"},
}};

// Length in bytes of the white space at `at` (ASCII and the Unicode spaces
// in UTF-8), or 0.
std::size_t whiteSpaceAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const std::size_t left = text.size() - at;
    const unsigned char c = byte(0);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (c == 0xC2 && left >= 2 && (byte(1) == 0x85 || byte(1) == 0xA0)) return 2;  // NEL, NBSP
    if (left >= 3) {
        const unsigned b1 = byte(1), b2 = byte(2);
        if (c == 0xE1 && b1 == 0x9A && b2 == 0x80) return 3;  // U+1680
        if (c == 0xE2 && b1 == 0x80 && ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF))
            return 3;                                         // U+2000..200A, U+2028, U+2029, U+202F
        if (c == 0xE2 && b1 == 0x81 && b2 == 0x9F) return 3;  // U+205F
        if (c == 0xE3 && b1 == 0x80 && b2 == 0x80) return 3;  // U+3000
    }
    return 0;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

QColor fromValue(std::uint64_t value, double opacity) {
    QColor color(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                 static_cast<int>(value & 0xFF));
    color.setAlphaF(static_cast<float>(opacity));  // Qt clamps to 0…1
    return color;
}

}  // namespace

std::uint64_t scanHex(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = whiteSpaceAt(text, at);
        if (space == 0) break;
        at += space;
    }
    if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) at += 2;
    std::uint64_t value = 0;
    bool overflow = false;
    for (; at < text.size(); ++at) {
        const int digit = hexDigit(text[at]);
        if (digit < 0) break;
        if (value > (std::numeric_limits<std::uint64_t>::max() >> 4)) overflow = true;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return overflow ? std::numeric_limits<std::uint64_t>::max() : value;
}

std::string opacityKey(double opacity) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), opacity);
    std::string text(buffer.data(), result.ptr);
    if (text.find_first_of(".eni") == std::string::npos) text += ".0";
    return text;
}

Color hexColor(std::string_view hex, double opacity) {
    std::string key;
    key.reserve(hex.size() + 12);
    key.append("hex|").append(hex).append("|").append(opacityKey(opacity));
    if (auto hit = lookUp(key)) return *hit;

    std::string digits;
    digits.reserve(hex.size());
    for (char c : hex) {
        if (c != '#') digits.push_back(c);
    }
    const Color color(fromValue(scanHex(digits), opacity));
    keep(std::move(key), color);
    return color;
}

Color dynamicColor(std::string_view light, std::string_view dark, double lightOpacity, double darkOpacity) {
    std::string key;
    key.reserve(light.size() + dark.size() + 24);
    key.append("pair|").append(light).append("|").append(dark).append("|");
    key.append(opacityKey(lightOpacity)).append("|").append(opacityKey(darkOpacity));
    if (auto hit = lookUp(key)) return *hit;

    const Color color(hexColor(light, lightOpacity).light(), hexColor(dark, darkOpacity).dark());
    keep(std::move(key), color);
    return color;
}

std::optional<std::string_view> spaceSubstitute(std::string_view artHex) {
    for (const auto& [art, space] : kSpaceSubstitutes) {
        if (art == artHex) return space;
    }
    return std::nullopt;
}

Color themedColor(Appearance appearance, std::string_view artHex, const Color& standard, double opacity) {
    switch (appearance) {
        case Appearance::Space:
            return hexColor(spaceSubstitute(artHex).value_or(artHex), opacity);
        case Appearance::Art:
            return hexColor(artHex, opacity);
        default:
            return standard;
    }
}

Color themedColor(std::string_view artHex, const Color& standard, double opacity) {
    return themedColor(currentAppearance(), artHex, standard, opacity);
}

Color themed(std::string_view light, std::string_view dark, std::string_view art, double opacity) {
    return themedColor(art, dynamicColor(light, dark, opacity, opacity), opacity);
}

std::size_t ColorMemo::size() {
    auto& m = memo();
    std::lock_guard guard(m.lock);
    return m.store.size();
}

bool ColorMemo::contains(const std::string& key) {
    auto& m = memo();
    std::lock_guard guard(m.lock);
    return m.store.contains(key);
}

}  // namespace qv::design
