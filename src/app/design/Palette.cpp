#include "app/design/Palette.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace qv::design {
namespace {
std::string lowered(std::optional<std::string_view> text) {
    std::string result(text.value_or(std::string_view{}));
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}
}  // namespace

const Color& paletteGreen() {
    static const Color color = hexColor("#0ca30c", 1.0);
    return color;
}
const Color& paletteAmber() {
    static const Color color = hexColor("#fab219", 1.0);
    return color;
}
const Color& paletteOrange() {
    static const Color color = hexColor("#ec835a", 1.0);
    return color;
}
const Color& paletteRed() {
    static const Color color = hexColor("#d03b3b", 1.0);
    return color;
}
const Color& paletteMint() {
    static const Color color = hexColor("8ef0a1", 1.0);
    return color;
}

Color accent(double opacity) { return themed("#2a78d6", "#4a91e8", "#f2761b", opacity); }
Color accentTile() { return themedColor("#f2761b", dynamicColor("#2a78d6", "#4a91e8", 0.09, 0.13), 0.1); }
Color titleInk(double opacity) { return themed("#0a0a09", "#fafaf8", "#141414", opacity); }
Color subtitleInk() { return themed("#3d3c38", "#b9b7ae", "#403d36"); }
Color mutedInk() { return themed("#a8a69d", "#605e58", "#a09a86"); }
Color idleGrey() { return themed("#85837b", "#807e77", "#6e6a61"); }
Color cardFill() { return themed("#ffffff", "#151514", "#fbf8f0"); }
Color pageSurface() { return themed("#f6f6f3", "#0a0a0a", "#f2eee3"); }
Color inverseInk() { return pageSurface(); }
// The space accent is a pale cyan: white on it would not read.
Color onAccentInk() { return currentAppearance() == Appearance::Space ? pageSurface() : hexColor("#ffffff"); }
Color wellFill() { return themed("#efeee9", "#1e1e1c", "#ece7d8"); }
Color trackFill() { return themed("#e4e3dd", "#292826", "#e0dac8"); }
Color progressStart() { return themed("#1c5cab", "#6ba5ed", "#d35f0a"); }

Color hairline() {
    if (currentAppearance() == Appearance::Space) return hexColor("#bfdaff", 0.16);
    return themedColor("#141414", dynamicColor("#0a0a09", "#fafaf8", 0.10, 0.11), 0.12);
}

Color divider() {
    if (currentAppearance() == Appearance::Space) return hexColor("#bfdaff", 0.09);
    return themedColor("#141414", dynamicColor("#0a0a09", "#fafaf8", 0.055, 0.055), 0.06);
}

Color pressedFill() { return dynamicColor("#0a0a09", "#fafaf8", 0.06, 0.08); }
Color liftShadow() { return Color(hexColor("#0a0a09", 0.045).light(), pureBlack(qRound(0.5 * 255))); }

Color goodInk() { return themed("#006300", "#3cc23c", "#006300"); }
Color warningInk() { return themed("#855c00", "#f0ae21", "#855c00"); }
Color seriousInk() { return themed("#9e4123", "#f09468", "#9e4123"); }
Color badInk() { return themed("#ac2020", "#f37070", "#ac2020"); }

QColor pureBlack(int alpha) { return QColor(0, 0, 0, alpha); }
QColor pureWhite(int alpha) { return QColor(255, 255, 255, alpha); }

Color vehicleStateColor(std::optional<std::string_view> state) {
    const std::string text = lowered(state);
    if (text == "online") return paletteGreen();
    if (text == "offline") return paletteRed();
    return idleGrey();
}

Color activityColor(std::optional<std::string_view> activity) {
    const std::string text = lowered(activity);
    if (text == "driving" || text == "antimold") return accent();
    if (text == "charging") return goodInk();
    return idleGrey();
}

}  // namespace qv::design
