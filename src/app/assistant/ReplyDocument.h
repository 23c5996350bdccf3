#pragma once
// The text of a bubble as a text document: the reply's Markdown-lite blocks
// in text formats (4 points between blocks, a gap 3 points high, an item's
// marker hanging 7 points before its text), or the member's words as plain
// text. No HTML is read or written on the way. A reply is built in one edit
// block, so the document lays out once however many spans it holds.

#include <QColor>
#include <QString>

class QTextDocument;

namespace qv::app::pages::assistant {

// The most a reply shows, in UTF-16 units: some forty pages of text. A longer
// reply is cut there, visibly, with "…".
inline constexpr qsizetype kReplyMaxLength = 40000;
// The reply as it is shown: itself, or its first kReplyMaxLength units (never
// half a character) and "…".
QString boundedReply(const QString& text);

void buildReplyDocument(QTextDocument& document, const QString& text, const QColor& ink, const QColor& linkInk);
void buildPlainDocument(QTextDocument& document, const QString& text, const QColor& ink);

}  // namespace qv::app::pages::assistant
