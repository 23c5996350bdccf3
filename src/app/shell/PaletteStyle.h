#pragma once
// The search palette's colours, type and measures, shared by its pieces.

#include <QFont>

#include "app/design/Appearance.h"
#include "app/design/Colors.h"
#include "app/design/TextStyles.h"

namespace qv::app::shell::palette {

design::Color sheetBackground();
design::Color textInk();
design::Color mutedInk();
design::Color faintInk();
design::Color selectionFill();
design::Color doneAccent();
design::Color ruleColor();

// Group titles: 9.5 pt semibold, upper case, tracked; monospaced in "art".
design::TextStyle groupTitleStyle(design::Appearance appearance);
QFont titleFont();       // 13.5 medium
QFont subtitleFont();    // 11.5
QFont queryFont();       // 16
QFont hintFont();        // 11
QFont emptyFont();       // the footnote size
QFont noteFont();        // the footnote size
QFont noteDetailFont();  // the caption size
// Corner radius of the selected row: 9 in "space", 7 in "art", else 11.
qreal rowRadius(design::Appearance appearance);

// Measures (points).
inline constexpr int kPreferredSide = 520;  // wide and tall, when the window has the room
inline constexpr int kSmallestWidth = 300;
inline constexpr int kSmallestHeight = 220;  // the header, a few rows and the foot
inline constexpr int kHeaderInsetX = 18;
inline constexpr int kHeaderInsetY = 15;
inline constexpr int kHeaderSpacing = 10;
inline constexpr int kRowOuterInsetX = 6;  // the row's rounded rectangle from the list's edges
inline constexpr int kRowInsetX = 14;
inline constexpr int kRowInsetY = 9;
inline constexpr int kRowSpacing = 11;
inline constexpr int kSymbolFrame = 18;
inline constexpr int kMinimumGap = 8;  // between title and subtitle
inline constexpr int kGroupInsetX = 18;
inline constexpr int kGroupTop = 14;
inline constexpr int kGroupBottom = 6;
inline constexpr int kEmptyInsetY = 44;
inline constexpr int kNoteTop = 12;  // the server search's note under the rows
inline constexpr int kNoteLineGap = 2;
inline constexpr int kListBottom = 10;
inline constexpr int kFootInsetX = 18;
inline constexpr int kFootInsetY = 9;
inline constexpr int kFootSpacing = 14;
inline constexpr qreal kSymbolFontSize = 13;

}  // namespace qv::app::shell::palette
