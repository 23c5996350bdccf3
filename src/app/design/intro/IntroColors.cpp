#include "app/design/intro/IntroColors.h"

namespace qv::design::intro {

namespace {
Color standardHairline() { return themedColor("#141414", dynamicColor("#0a0a09", "#fafaf8", 0.1, 0.11), 0.12); }
}  // namespace

Color paper() { return themedColor("#f2eee3", dynamicColor("#f6f6f3", "#0a0a0a")); }
Color ink() { return themedColor("#141414", dynamicColor("#0a0a09", "#fafaf8")); }
Color muted() { return themedColor("#6e6a61", dynamicColor("#85837b", "#807e77")); }
Color accent() { return themedColor("#f2761b", dynamicColor("#2a78d6", "#4a91e8")); }
Color deepAccent() { return themedColor("#d35f0a", dynamicColor("#1c5cab", "#6ba5ed")); }
Color card() { return themedColor("#fbf8f0", dynamicColor("#ffffff", "#151514")); }
Color hairline() { return currentAppearance() == Appearance::Space ? hexColor("#bfdaff", 0.16) : standardHairline(); }
Color dot() { return themedColor("#a09a86", dynamicColor("#a8a69d", "#605e58")); }
Color chipText() { return themedColor("#403d36", dynamicColor("#3d3c38", "#b9b7ae")); }
Color surface() { return themedColor("#ece7d8", dynamicColor("#efeee9", "#1e1e1c")); }
Color warning() { return themedColor("#855c00", dynamicColor("#855c00", "#f0ae21")); }
Color batteryGlow() { return themedColor("#f2761b", dynamicColor("#2a78d6", "#4a91e8", 0.09, 0.13), 0.1); }
Color route() { return hexColor("#d0342c"); }
Color startDot() { return hexColor("#0ca30c"); }
Color endDot() { return hexColor("#d03b3b"); }

qreal buttonRadius(Appearance appearance) {
    if (appearance == Appearance::Space) return 9;
    return appearance == Appearance::Art ? 7 : 11;
}

qreal alertRowRadius(Appearance appearance) {
    if (appearance == Appearance::Space) return 6;
    return appearance == Appearance::Art ? 4 : 7;
}

qreal titleTracking(Appearance appearance) {
    if (appearance == Appearance::Space) return 0;
    return appearance == Appearance::Art ? 0.2 : -1;
}

const std::vector<ThemeChoice>& themeChoices() {
    static const std::vector<ThemeChoice> choices{
        {QStringLiteral("space"), QStringLiteral("Space"), QStringLiteral("A little out of this world"),
         hexColor("#080e1c"), hexColor("#e9f1ff"), hexColor("#5ccfff"), QStringLiteral("FleetModelS")},
        {QStringLiteral("art"), QStringLiteral("Art"), QStringLiteral("Warm paper. Bold type."), hexColor("#f2eee3"),
         hexColor("#141414"), hexColor("#f2761b"), QStringLiteral("FleetModelY")},
        {QStringLiteral("light"), QStringLiteral("Light"), QStringLiteral("Fresh, bright and clear"),
         hexColor("#f6f6f3"), hexColor("#0a0a09"), hexColor("#2a78d6"), QStringLiteral("FleetModel3")},
        {QStringLiteral("dark"), QStringLiteral("Dark"), QStringLiteral("Easy on the eyes"), hexColor("#0a0a0a"),
         hexColor("#fafaf8"), hexColor("#4a91e8"), QStringLiteral("FleetModelS")},
    };
    return choices;
}

}  // namespace qv::design::intro
