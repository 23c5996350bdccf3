#include "app/assistant/ReplyDocument.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "app/assistant/MarkdownLite.h"
#include "app/design/assistant/AssistantType.h"

namespace qv::app::pages::assistant {
namespace {
constexpr qreal kBlockGap = 4;
constexpr qreal kEmptyLineHeight = 3;
constexpr qreal kMarkerGap = 7;
constexpr qreal kMarkerOpacity = 0.65;

void prepare(QTextDocument& document) {
    document.clear();
    document.setDocumentMargin(0);
    document.setDefaultFont(design::assistant::bodyFont());
    document.setUndoRedoEnabled(false);
}

QTextBlockFormat lineFormat(bool first) {
    QTextBlockFormat format;
    format.setTopMargin(first ? 0 : kBlockGap);
    format.setLineHeight(design::assistant::bodyLineGap(), QTextBlockFormat::LineDistanceHeight);
    return format;
}

QTextCharFormat baseFormat(const QColor& ink) {
    QTextCharFormat format;
    format.setFont(design::assistant::bodyFont());
    format.setForeground(ink);
    return format;
}

struct Inks {
    QColor text;
    QColor link;
    QStringList codeFamilies;  // looked up once a reply, not once a span
};

void insertStyled(QTextCursor& cursor, const StyledText& styled, const Inks& inks) {
    const QTextCharFormat base = baseFormat(inks.text);
    int at = 0;
    auto plain = [&](int until) {
        if (until > at) cursor.insertText(styled.text.mid(at, until - at), base);
    };
    for (const InlineSpan& span : styled.spans) {
        plain(span.start);
        QTextCharFormat format = base;
        if (span.strong) format.setFontWeight(QFont::Bold);
        if (span.emphasis) format.setFontItalic(true);
        if (span.strike) format.setFontStrikeOut(true);
        if (span.code) format.setFontFamilies(inks.codeFamilies);
        if (!span.link.isEmpty()) {
            format.setForeground(inks.link);
            format.setFontUnderline(true);
            // Only a web address is followed; another target is drawn as a link's text.
            if (isWebLink(span.link)) {
                format.setAnchor(true);
                format.setAnchorHref(span.link);
                format.setToolTip(span.link);
            }
        }
        cursor.insertText(styled.text.mid(span.start, span.length), format);
        at = span.start + span.length;
    }
    plain(static_cast<int>(styled.text.size()));
}

}  // namespace

QString boundedReply(const QString& text) {
    if (text.size() <= kReplyMaxLength) return text;
    qsizetype cut = kReplyMaxLength;
    if (text[cut - 1].isHighSurrogate()) --cut;
    return text.left(cut) + QChar(0x2026);
}

void buildReplyDocument(QTextDocument& document, const QString& text, const QColor& ink, const QColor& linkInk) {
    prepare(document);
    QTextCursor cursor(&document);
    // Each insertion outside a block would lay the document out again: with
    // thousands of spans that took seconds on the window's thread.
    cursor.beginEditBlock();
    const Inks inks{ink, linkInk, QFontDatabase::systemFont(QFontDatabase::FixedFont).families()};
    const QFontMetricsF metrics(design::assistant::bodyFont());
    bool first = true;
    for (const MarkdownBlock& block : markdownBlocks(boundedReply(text))) {
        QTextBlockFormat format = lineFormat(first);
        if (block.kind == MarkdownBlock::Kind::gap) {
            format.setLineHeight(kEmptyLineHeight, QTextBlockFormat::FixedHeight);
        } else if (block.kind == MarkdownBlock::Kind::bullet) {
            const qreal hang = metrics.horizontalAdvance(block.marker) + kMarkerGap;
            format.setLeftMargin(hang);
            format.setTextIndent(-hang);
        }
        if (first)
            cursor.setBlockFormat(format);
        else
            cursor.insertBlock(format);
        first = false;
        if (block.kind == MarkdownBlock::Kind::bullet) {
            QColor markerInk = ink;
            markerInk.setAlphaF(markerInk.alphaF() * kMarkerOpacity);
            cursor.insertText(block.marker, baseFormat(markerInk));
            // The marker's gap: one space widened to 7 points.
            QTextCharFormat gap = baseFormat(markerInk);
            gap.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            gap.setFontLetterSpacing(kMarkerGap - metrics.horizontalAdvance(QLatin1Char(' ')));
            cursor.insertText(QStringLiteral(" "), gap);
        }
        if (block.kind != MarkdownBlock::Kind::gap) insertStyled(cursor, block.text, inks);
    }
    cursor.endEditBlock();
}

void buildPlainDocument(QTextDocument& document, const QString& text, const QColor& ink) {
    prepare(document);
    QTextCursor cursor(&document);
    cursor.setBlockFormat(lineFormat(true));
    cursor.insertText(text, baseFormat(ink));
}

}  // namespace qv::app::pages::assistant
