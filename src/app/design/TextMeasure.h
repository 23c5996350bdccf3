#pragma once
// Text measured once per font, text and box. While a page is built its
// layouts ask every row and button for its size many times over (each
// child added, each width tried), and every answer shaped the same text
// again; these keep the answers, per thread, for the next question.

#include <QFont>
#include <QRectF>
#include <QString>

namespace qv::design {

// The text's advance in `font`, as QFontMetricsF::horizontalAdvance gives it.
qreal textAdvance(const QFont& font, const QString& text);

// The text's bounds in `box` with `flags`, as QFontMetricsF::boundingRect
// gives them.
QRectF textBounds(const QFont& font, const QRectF& box, int flags, const QString& text);

// How many answers are kept on this thread (for tests).
int keptTextMeasures();

}  // namespace qv::design
