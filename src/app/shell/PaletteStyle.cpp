#include "app/shell/PaletteStyle.h"

#include "app/design/Fonts.h"

namespace qv::app::shell::palette {

using design::dynamicColor;
using design::themedColor;

design::Color sheetBackground() { return themedColor("#f2eee3", dynamicColor("#f6f6f3", "#0a0a0a")); }
design::Color textInk() { return themedColor("#141414", dynamicColor("#0a0a09", "#fafaf8")); }
design::Color mutedInk() { return themedColor("#a09a86", dynamicColor("#a8a69d", "#605e58")); }
design::Color faintInk() { return themedColor("#6e6a61", dynamicColor("#85837b", "#807e77")); }
design::Color selectionFill() { return themedColor("#ece7d8", dynamicColor("#efeee9", "#1e1e1c")); }
design::Color doneAccent() { return themedColor("#f2761b", dynamicColor("#2a78d6", "#4a91e8")); }

design::Color ruleColor() {
    if (design::currentAppearance() == design::Appearance::Space) return design::hexColor("#bfdaff", 0.16);
    return themedColor("#141414", dynamicColor("#0a0a09", "#fafaf8", 0.10, 0.11), 0.12);
}

design::TextStyle groupTitleStyle(design::Appearance appearance) {
    const bool art = appearance == design::Appearance::Art;
    design::TextStyle style;
    style.font = design::themedFont(appearance, art ? design::FontDesign::Monospaced : design::FontDesign::Default,
                                    9.5, QFont::DemiBold);
    style.letterSpacing = art ? 1.2 : 1.15;
    style.upperCase = true;
    return style;
}

QFont titleFont() { return design::themedFont(design::FontDesign::Default, 13.5, QFont::Medium); }
QFont subtitleFont() { return design::themedFont(design::FontDesign::Default, 11.5, QFont::Normal); }
QFont queryFont() { return design::themedFont(design::FontDesign::Default, 16, QFont::Normal); }
QFont hintFont() { return design::themedFont(design::FontDesign::Default, 11, QFont::Normal); }
QFont emptyFont() { return design::systemFont(10, QFont::Normal); }

qreal rowRadius(design::Appearance appearance) {
    switch (appearance) {
    case design::Appearance::Space: return 9;
    case design::Appearance::Art: return 7;
    default: return 11;
    }
}

}  // namespace qv::app::shell::palette
