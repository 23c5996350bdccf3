#pragma once
// Numbers that change in place keep their width: every digit stands in a
// cell as wide as the font's widest digit, so "111" and "888" take the same
// room and a live figure does not shuffle its neighbours. The brand's display
// face has proportional digits and no tabular variant to switch on.
//
//   │ 1 │ 2 │ 8 │ kW      each digit centred in its cell,
//   └───┴───┴───┘         other characters at their own advance

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace qv::design {

// The width of `text` with tabular digits.
qreal tabularAdvance(const QFont& font, const QString& text);

// Draws `text` on one line in `box`, aligned as `align` says (left, right or
// centred; top, bottom or centred), with tabular digits, in the painter's
// font and pen.
void drawTabularText(QPainter& painter, const QRectF& box, Qt::Alignment align, const QString& text);

}  // namespace qv::design
