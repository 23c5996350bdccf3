#pragma once
// The spacing scale: gaps between pieces, in design points. A page picks a
// step from here before it invents a gap of its own.

#include <QMargins>

namespace qv::design::spacing {

inline constexpr int kTight = 3;     // between stacked lines of one item
inline constexpr int kSnug = 6;      // between a glyph and its label, between badges
inline constexpr int kSmall = 8;     // between the parts of one control
inline constexpr int kCompact = 10;  // between rows of a form
inline constexpr int kMedium = 12;   // between groups inside a card
inline constexpr int kRoomy = 14;    // between the rows of a bar
inline constexpr int kLarge = 16;    // between columns

// Around a page's content, on every side (`design/PageFrame.h`).
inline constexpr int kPageMargin = 14;
inline constexpr QMargins kPageInsets{kPageMargin, kPageMargin, kPageMargin, kPageMargin};
// The pages whose layout asks for more room around their column (left, top,
// right, bottom): the dashboard and the controls frame a large car picture,
// the history lists end on a deeper margin, the placeholder is a lone note.
inline constexpr QMargins kHeroPageInsets{32, 26, 32, 26};
inline constexpr QMargins kHistoryPageInsets{16, 14, 16, 24};
inline constexpr QMargins kNotePageInsets{28, 20, 28, 28};

}  // namespace qv::design::spacing
