#pragma once
// How much room the end of a scroll view's content needs so that its last
// rows can scroll clear of a control floating over the view's lower part:
//
//   ┌──────────────── view ────────────────┐
//   │ rows…                                │
//   │ last row                             │
//   │                12 gap                │
//   │                         ╭─ control ─╮│  <- the control's top edge
//   │                         ╰───────────╯│
//   └──────────────────────────────────────┘  <- the view's bottom edge
//
// The room runs from the control's top edge down to the view's bottom, and
// the gap above it, less what the content already leaves below its last row.
// None where no control floats, where it lies beside or below the view, and
// where it sits in the view's upper half (the end of the content is not
// under it there).
//
// A control in the upper half stands over the start of the content (the
// page's title and first rows) instead: the content starts with room from
// the view's top down to the control's bottom edge and the gap below it, so
// that scrolled to the top its first rows lie clear of the control.

#include <QRect>

namespace qv::design {

inline constexpr int kFloatingControlGap = 12;

// `view` and `control` in the same coordinates; `alreadyLeft`: the content's
// own margin below its last row.
int floatingControlRoom(const QRect& view, const QRect& control, int alreadyLeft);
// The room above the content's first row; `alreadyLeft`: the content's own
// margin above it.
int floatingControlRoomAbove(const QRect& view, const QRect& control, int alreadyLeft);

}  // namespace qv::design
