#pragma once
// The colour roles and corner radii of the import and export screens and of
// the settings section that starts them. Each role is light / dark / art.

#include "app/design/Colors.h"

namespace qv::design::transfer {

Color accent();
Color primaryText();
Color secondaryText();
Color mutedText();
Color alertText();
Color waitingText();
Color track();
Color faintLine();
Color paletteRed();  // the same in every appearance
Color onAccent();    // white; the space palette's paper under "space"
Color plainFill();   // a plain button's face
Color accentTint();  // behind a tile's symbol
Color success();
Color insetBox();
Color chevron();
Color hairline();

Color onRed();  // the mark on the red failure dot

// Type sizes of the transfer screens, in points.
namespace size {
inline constexpr qreal kTiny = 11;
inline constexpr qreal kSmall = 12;
inline constexpr qreal kNote = 12.5;
inline constexpr qreal kBody = 13;
inline constexpr qreal kCallout = 14;
inline constexpr qreal kRow = 15;
inline constexpr qreal kHeadline = 17;
inline constexpr qreal kTileGlyph = 18;
inline constexpr qreal kTitle = 19;
inline constexpr qreal kScreenTitle = 20;
inline constexpr qreal kGlyph = 22;
inline constexpr qreal kFigure = 38;
inline constexpr qreal kDoneGlyph = 40;
}  // namespace size

// By appearance: a button 16 / 10 / 15 (space / art / other), an inset box
// 9 / 7 / 11, a header tile 11 / 9 / 13.
qreal buttonRadius();
qreal insetRadius();
qreal tileRadius();

}  // namespace qv::design::transfer
