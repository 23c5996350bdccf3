#include "app/graphs/GraphsLook.h"

#include "app/design/Palette.h"

namespace qv::app::pages {

design::StyledLabel* graphLabel(const QString& text, qreal size, QFont::Weight weight,
                                std::function<design::Color()> color, QWidget* parent, design::FontDesign face) {
    return design::plainTextLabel(text, size, weight, std::move(color), parent, face);
}

design::Color stateColor(fields::CarStateTone tone) {
    switch (tone) {
        case fields::CarStateTone::online:
            return design::paletteGreen();
        case fields::CarStateTone::asleep:
            return design::idleGrey();
        case fields::CarStateTone::offline:
            return design::paletteRed();
        case fields::CarStateTone::unknown:
            break;
    }
    return design::trackFill();
}

}  // namespace qv::app::pages
