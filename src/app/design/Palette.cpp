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
Color titleInk() { return themed("#0a0a09", "#fafaf8", "#141414"); }
Color subtitleInk() { return themed("#3d3c38", "#b9b7ae", "#403d36"); }
Color mutedInk() { return themed("#a8a69d", "#605e58", "#a09a86"); }
Color idleGrey() { return themed("#85837b", "#807e77", "#6e6a61"); }
Color cardFill() { return themed("#ffffff", "#151514", "#fbf8f0"); }

Color vehicleStateColor(std::optional<std::string_view> state) {
    const std::string text = lowered(state);
    if (text == "online") return paletteGreen();
    if (text == "offline") return paletteRed();
    return idleGrey();
}

Color activityColor(std::optional<std::string_view> activity) {
    const std::string text = lowered(activity);
    if (text == "driving" || text == "antimold") return themed("#2a78d6", "#4a91e8", "#f2761b");
    if (text == "charging") return themed("#006300", "#3cc23c", "#006300");
    return idleGrey();
}

}  // namespace qv::design
