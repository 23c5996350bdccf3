#pragma once
// The text of a bubble as a text document: the reply's Markdown-lite blocks
// in text formats (4 points between blocks, a gap 3 points high, an item's
// marker hanging 7 points before its text), or the member's words as plain
// text. No HTML is read or written on the way.

#include <QColor>
#include <QString>

class QTextDocument;

namespace qv::app::pages::assistant {

void buildReplyDocument(QTextDocument& document, const QString& text, const QColor& ink, const QColor& linkInk);
void buildPlainDocument(QTextDocument& document, const QString& text, const QColor& ink);

}  // namespace qv::app::pages::assistant
