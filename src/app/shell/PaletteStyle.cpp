#include "app/shell/PaletteStyle.h"

#include "app/design/Fonts.h"
#include "app/design/Palette.h"
#include "app/design/TypeRoles.h"

namespace qv::app::shell::palette {

design::Color sheetBackground() { return design::pageSurface(); }
design::Color textInk() { return design::titleInk(); }
design::Color mutedInk() { return design::mutedInk(); }
design::Color faintInk() { return design::idleGrey(); }
design::Color selectionFill() { return design::wellFill(); }
design::Color doneAccent() { return design::accent(); }

design::Color ruleColor() { return design::hairline(); }

design::TextStyle groupTitleStyle(design::Appearance appearance) {
    const bool art = appearance == design::Appearance::Art;
    design::TextStyle style;
    style.font = design::themedFont(appearance, art ? design::FontDesign::Monospaced : design::FontDesign::Default,
                                    design::type::kCompactNote, QFont::DemiBold);
    style.letterSpacing = art ? 1.2 : 1.15;
    style.upperCase = true;
    return style;
}

QFont titleFont() { return design::themedFont(design::FontDesign::Default, design::type::kRowTitle, QFont::Medium); }
QFont subtitleFont() { return design::themedFont(design::FontDesign::Default, design::type::kFootnote, QFont::Normal); }
QFont queryFont() { return design::themedFont(design::FontDesign::Default, design::type::kLargeInput, QFont::Normal); }
QFont hintFont() { return design::themedFont(design::FontDesign::Default, design::type::kCaption, QFont::Normal); }
QFont emptyFont() { return design::systemFont(design::type::kEyebrow, QFont::Normal); }
QFont noteFont() { return design::themedFont(design::FontDesign::Default, design::type::kFootnote, QFont::Normal); }
QFont noteDetailFont() {
    return design::themedFont(design::FontDesign::Default, design::type::kCaption, QFont::Normal);
}

qreal rowRadius(design::Appearance appearance) {
    switch (appearance) {
        case design::Appearance::Space:
            return 9;
        case design::Appearance::Art:
            return 7;
        default:
            return 11;
    }
}

}  // namespace qv::app::shell::palette
