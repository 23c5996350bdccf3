#pragma once
// The type scale: every font size the pages draw text with, in design points
// (one point is one logical pixel), named by the part it sets. Pages pass
// these to the font functions of Fonts.h; a size computed from a measured
// rectangle needs no name.

#include <QtGlobal>

namespace qv::design::type {

// Text.
inline constexpr qreal kBadge = 8.5;          // letters inside small badges
inline constexpr qreal kMicro = 9;            // labels inside compact readouts
inline constexpr qreal kCompactNote = 9.5;    // notes under compact readouts
inline constexpr qreal kEyebrow = 10;         // upper-case labels above a value, chips' captions
inline constexpr qreal kSmallCaption = 10;    // the least line of a row: its time, its disclosure mark
inline constexpr qreal kSectionLabel = 10.5;  // section headings and card titles; chrome text in "art"
inline constexpr qreal kCaption = 11;         // secondary lines, list headers, hints
inline constexpr qreal kFootnote = 11.5;      // subtitles and explanations under a row
inline constexpr qreal kCallout = 12;         // small buttons, notes, links
inline constexpr qreal kNote = 12.5;          // banners and the greeting
inline constexpr qreal kCodeName = 12.5;      // a name as the system writes it (an alert's), monospaced
inline constexpr qreal kBody = 13;            // running text, rows, buttons
inline constexpr qreal kRowTitle = 13.5;      // the title of a list row
inline constexpr qreal kInput = 14;           // search and text fields, units beside a figure
inline constexpr qreal kHeadline = 15;        // sheet and dialog titles
inline constexpr qreal kLargeInput = 16;      // the sign-in fields and the palette's query
inline constexpr qreal kChoiceTitle = 16;     // the title of a row in a list to choose from
inline constexpr qreal kTitle = 17;           // the title of an empty page
inline constexpr qreal kBrand = 18;           // the product name beside the brand mark
inline constexpr qreal kLargeTitle = 20;      // the title of a sheet that fills the window
inline constexpr qreal kResultTitle = 21;     // the title that reports a finished action (a destination sent)
inline constexpr qreal kPageHeadline = 23;    // the headline of the introduction

// Figures (numbers drawn in the display face).
inline constexpr qreal kFigureSmall = 17;
inline constexpr qreal kFigureMedium = 22;
inline constexpr qreal kFigure = 24;
inline constexpr qreal kFigureLarge = 27;
inline constexpr qreal kHeroTitle = 38;        // the car's name on the dashboard, wide
inline constexpr qreal kHeroTitleSpace = 32;   // the same in "space"
inline constexpr qreal kHeroTitleNarrow = 30;  // the same on a narrow page; the live strip's speed
inline constexpr qreal kCodeEntry = 34;        // a code to type in elsewhere (a device sign-in)
inline constexpr qreal kHero = 44;             // the product name on the sign-in page

// Pixel sizes of the map's own labels, which follow the map, not the text scale.
inline constexpr int kMapLabelPixels = 12;
inline constexpr int kMapAttributionPixels = 10;
inline constexpr int kMapGlyphMinimumPixels = 6;  // a marker's glyph below this is unreadable

}  // namespace qv::design::type
