#pragma once
// The sign-in page's colour roles and radii, resolved from the appearance in
// force each time they are asked for.

#include "app/design/Colors.h"

namespace qv::app::pages::style {

design::Color ink();
design::Color label();
design::Color grey();
design::Color muted();
design::Color accent();
design::Color well();
design::Color cardFill();
design::Color page();
design::Color good();
design::Color border();    // framed controls and the card
design::Color hairline();  // an unfocused well
design::Color onAccent();  // text on an accent fill
design::Color errorText();
design::Color errorFill();
design::Color infoFill();

qreal controlRadius();  // wells, submit and demo buttons
qreal bannerRadius();
inline constexpr qreal kCardRadius = 26;

}  // namespace qv::app::pages::style
