#include "app/design/TransferColors.h"

namespace qv::design::transfer {

Color accent() { return themedColor("#f2761b", dynamicColor("#2a78d6", "#4a91e8")); }
Color primaryText() { return themedColor("#141414", dynamicColor("#0a0a09", "#fafaf8")); }
Color secondaryText() { return themedColor("#403d36", dynamicColor("#3d3c38", "#b9b7ae")); }
Color mutedText() { return themedColor("#6e6a61", dynamicColor("#85837b", "#807e77")); }
Color alertText() { return themedColor("#ac2020", dynamicColor("#ac2020", "#f37070")); }
Color waitingText() { return themedColor("#a09a86", dynamicColor("#a8a69d", "#605e58")); }
Color track() { return themedColor("#e0dac8", dynamicColor("#e4e3dd", "#292826")); }

Color faintLine() {
    if (currentAppearance() == Appearance::Space) return hexColor("#bfdaff", 0.16);
    return themedColor("#141414", dynamicColor("#0a0a09", "#fafaf8", 0.1, 0.11), 0.12);
}

Color paletteRed() { return hexColor("#d03b3b"); }

Color onAccent() {
    if (currentAppearance() == Appearance::Space) return themedColor("#f2eee3", Color(QColor(255, 255, 255)));
    return Color(QColor(255, 255, 255));
}

Color onRed() { return Color(QColor(255, 255, 255)); }

Color plainFill() { return themedColor("#fbf8f0", dynamicColor("#ffffff", "#151514")); }
Color accentTint() { return themedColor("#f2761b", dynamicColor("#2a78d6", "#4a91e8", 0.09, 0.13), 0.1); }
Color success() { return themedColor("#006300", dynamicColor("#006300", "#3cc23c")); }
Color insetBox() { return themedColor("#ece7d8", dynamicColor("#efeee9", "#1e1e1c")); }
Color chevron() { return themedColor("#a09a86", dynamicColor("#a8a69d", "#605e58")); }

Color hairline() {
    if (currentAppearance() == Appearance::Space) return hexColor("#bfdaff", 0.09);
    return themedColor("#141414", dynamicColor("#0a0a09", "#fafaf8", 0.055, 0.055), 0.06);
}

namespace {
qreal transferRadiusFor(qreal space, qreal art, qreal other) {
    switch (currentAppearance()) {
        case Appearance::Space:
            return space;
        case Appearance::Art:
            return art;
        default:
            return other;
    }
}
}  // namespace

qreal buttonRadius() { return transferRadiusFor(16, 10, 15); }
qreal insetRadius() { return transferRadiusFor(9, 7, 11); }
qreal tileRadius() { return transferRadiusFor(11, 9, 13); }

}  // namespace qv::design::transfer
