#pragma once
// The intro's text roles: the fonts of its captions, buttons, cards and
// sample illustrations, resolved for the appearance in force.

#include "app/design/TextStyles.h"

namespace qv::design::intro {

enum class Text {
    wordmark,       // "Quorvel" in the top bar
    skip,           // Skip
    button,         // Continue, the demo button, Previous's chevron
    eyebrow,        // the small line above a title
    title,          // a scaffold page's title
    body,           // a scaffold page's body
    pageTitle,      // the themes, comfort and permissions pages' titles
    subtitle,       // the line under those titles
    cardTitle,      // a permission card's title
    cardText,       // a permission card's explanation
    footnote,       // notes under cards
    pill,           // a permission's Enable pill
    rowTitle,       // a plan's title, the Auto row's title
    planLine,       // a plan's line
    autoNote,       // the Auto row's note
    chip,           // the model chips
    alertTitle,     // the sample alert's title
    alertDetail,    // the sample alert's detail
    previewParked,  // "PARKED" on a theme preview
    previewStatus,  // the status row of a theme preview
    previewDetail,  // a theme preview's detail
};

TextStyle style(Text role);
// A theme preview's name in that theme's own face ("art", "space" or another).
QFont previewNameFont(const QString& themeId);

// Symbol sizes (as font sizes) of the intro's icons.
namespace symbol {
inline constexpr qreal kSound = 15;
inline constexpr qreal kPlan = 16;
inline constexpr qreal kMark = 20;
inline constexpr qreal kAuto = 24;
inline constexpr qreal kPermissions = 58;
inline constexpr qreal kPreviewMark = 19;
inline constexpr qreal kAlert = 14;
}  // namespace symbol

}  // namespace qv::design::intro
