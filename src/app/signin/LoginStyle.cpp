#include "app/signin/LoginStyle.h"

namespace qv::app::signin::style {

using design::Appearance;
using design::currentAppearance;
using design::dynamicColor;
using design::hexColor;
using design::themed;
using design::themedColor;

design::Color ink() { return themed("#0a0a09", "#fafaf8", "#141414"); }
design::Color label() { return themed("#3d3c38", "#b9b7ae", "#403d36"); }
design::Color grey() { return themed("#85837b", "#807e77", "#6e6a61"); }
design::Color muted() { return themed("#a8a69d", "#605e58", "#a09a86"); }
design::Color accent() { return themed("#2a78d6", "#4a91e8", "#f2761b"); }
design::Color well() { return themed("#efeee9", "#1e1e1c", "#ece7d8"); }
design::Color cardFill() { return themed("#ffffff", "#151514", "#fbf8f0"); }
design::Color page() { return themed("#f6f6f3", "#0a0a0a", "#f2eee3"); }
design::Color good() { return themed("#006300", "#3cc23c", "#006300"); }

design::Color border() {
    if (currentAppearance() == Appearance::Space) return hexColor("#bfdaff", 0.16);
    return themedColor("#141414", dynamicColor("#0a0a09", "#fafaf8", 0.10, 0.11), 0.12);
}

design::Color hairline() {
    if (currentAppearance() == Appearance::Space) return hexColor("#bfdaff", 0.09);
    return themedColor("#141414", dynamicColor("#0a0a09", "#fafaf8", 0.055, 0.055), 0.06);
}

design::Color onAccent() {
    if (currentAppearance() == Appearance::Space) return themed("#f6f6f3", "#0a0a0a", "#f2eee3");
    return hexColor("#ffffff");
}

design::Color errorText() { return themed("#ac2020", "#f37070", "#ac2020"); }
design::Color errorFill() { return hexColor("#d03b3b", 0.1); }
design::Color infoFill() { return themedColor("#f2761b", dynamicColor("#2a78d6", "#4a91e8", 0.09, 0.13), 0.10); }

qreal controlRadius() {
    switch (currentAppearance()) {
        case Appearance::Space: return 9;
        case Appearance::Art: return 7;
        default: return 11;
    }
}

qreal bannerRadius() {
    switch (currentAppearance()) {
        case Appearance::Space: return 6;
        case Appearance::Art: return 4;
        default: return 7;
    }
}

}  // namespace qv::app::signin::style
