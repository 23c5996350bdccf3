#include "app/signin/LoginStyle.h"

#include "app/design/Palette.h"
#include "app/design/SignInColors.h"
#include "app/kit/KitButtons.h"

namespace qv::app::pages::style {

using design::Appearance;
using design::currentAppearance;

design::Color ink() { return design::titleInk(); }
design::Color label() { return design::subtitleInk(); }
design::Color grey() { return design::idleGrey(); }
design::Color muted() { return design::mutedInk(); }
design::Color accent() { return design::accent(); }
design::Color well() { return design::wellFill(); }
design::Color cardFill() { return design::cardFill(); }
design::Color page() { return design::pageSurface(); }
design::Color good() { return design::goodInk(); }

design::Color border() { return design::hairline(); }

design::Color hairline() { return design::divider(); }

design::Color onAccent() { return design::onAccentInk(); }

design::Color errorText() { return design::badInk(); }
design::Color errorFill() { return design::signin::errorFill(); }
design::Color infoFill() { return design::accentTile(); }

qreal controlRadius() { return design::controlRadius(currentAppearance()); }

qreal bannerRadius() {
    switch (currentAppearance()) {
        case Appearance::Space:
            return 6;
        case Appearance::Art:
            return 4;
        default:
            return 7;
    }
}

}  // namespace qv::app::pages::style
