#pragma once
// Colours by name: a fixed colour from a hex text, a light/dark pair, and a
// themed colour that switches to the fixed "art" paper palette or its "space"
// substitute. Every colour is built once and kept in one memo, because paint
// code asks for the same colours on every redraw.
//
// The notation light / dark / art ("#0a0a09" / "#fafaf8" / "#141414") is
// `themed(light, dark, art)`.

#include <QColor>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/design/Appearance.h"

namespace qv::design {

// A colour that may differ between the light and the dark scheme; a fixed
// colour has the same value on both sides. Converts to the QColor of the
// scheme in force, so it can be handed to a painter directly.
class Color {
public:
    Color() = default;  // transparent
    explicit Color(QColor fixed) : light_(fixed), dark_(fixed) {}
    Color(QColor light, QColor dark) : light_(light), dark_(dark) {}

    QColor light() const { return light_; }
    QColor dark() const { return dark_; }
    QColor resolve(Scheme scheme) const { return scheme == Scheme::Dark ? dark_ : light_; }
    QColor resolved() const { return resolve(currentScheme()); }
    operator QColor() const { return resolved(); }  // NOLINT: resolved at paint time on purpose

    bool operator==(const Color&) const = default;

private:
    QColor light_ = QColor(0, 0, 0, 0);
    QColor dark_ = QColor(0, 0, 0, 0);
};

// Reads a hex number as the platform's hex scanner does: leading white space
// is skipped, "0x" or "0X" may come first, digits are read up to the first
// other character; no digit gives 0 and more than 64 bits give the largest
// value. Callers remove "#" first.
std::uint64_t scanHex(std::string_view text);

// The shortest decimal that reads back to the same number, always with a
// fractional part ("1.0", "0.055"): the opacity part of memo keys.
std::string opacityKey(double opacity);

// A fixed sRGB colour from the low 24 bits of the hex text (every "#" is
// removed; no short or alpha forms), at the opacity.
Color hexColor(std::string_view hex, double opacity = 1.0);

// The light hex in the light scheme, the dark hex in the dark scheme.
Color dynamicColor(std::string_view light, std::string_view dark, double lightOpacity = 1.0, double darkOpacity = 1.0);

// In "space" the art hex's substitute (or the hex itself) at the opacity; in
// "art" the art hex at the opacity; otherwise `standard` as it is.
Color themedColor(std::string_view artHex, const Color& standard, double opacity = 1.0);
Color themedColor(Appearance appearance, std::string_view artHex, const Color& standard, double opacity = 1.0);

// light / dark / art at one opacity.
Color themed(std::string_view light, std::string_view dark, std::string_view art, double opacity = 1.0);

// The "space" palette's stand-in for an "art" hex (exact text, lower case,
// with "#"); absent when the table has none.
std::optional<std::string_view> spaceSubstitute(std::string_view artHex);

// The one memo of built colours. Thread-safe; entries are never removed.
class ColorMemo {
public:
    static std::size_t size();
    static bool contains(const std::string& key);
};

}  // namespace qv::design
