// A reply's document: built in one pass however many spans it holds, and cut
// visibly when a reply is longer than a bubble shows.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include "app/assistant/ReplyDocument.h"

namespace qv::app::pages::assistant {
namespace {

// "**a** `b` " is two spans; every twentieth pair is a link instead.
QString manySpans(int count) {
    QString text;
    for (int i = 0; i < count / 2; ++i)
        text += i % 20 == 0 ? QStringLiteral("[a](https://e.org) *b* ") : QStringLiteral("**a** `b` ");
    return text;
}

// Every change outside an edit block lays the shown document out again: a
// reply of 5 000 spans once held the window for seconds.
TEST(ReplyDocument, ManySpansAreOneChangeOfTheDocument) {
    QTextDocument document;
    document.documentLayout();  // as a bubble's document has one
    document.setTextWidth(400);
    int changes = 0;
    QObject::connect(&document, &QTextDocument::contentsChanged, [&] { ++changes; });
    const QString reply = manySpans(5000) + QStringLiteral("\n\n- item\n3. step");
    ASSERT_LE(reply.size(), kReplyMaxLength);
    buildReplyDocument(document, reply, Qt::black, Qt::blue);
    EXPECT_LE(changes, 3);  // the clearing and the default font, then the whole reply
    EXPECT_TRUE(document.toPlainText().startsWith(QStringLiteral("a b a b")));
    EXPECT_TRUE(document.toPlainText().endsWith(QStringLiteral("step")))
        << document.toPlainText().right(40).toStdString();
}

TEST(ReplyDocument, ALongReplyIsCutVisibly) {
    struct Case {
        QString reply;
        qsizetype shownLength;
        bool cut;
        const char* why;
    };
    const QString atLimit(kReplyMaxLength, QLatin1Char('x'));
    // A character outside the basic plane straddling the limit is left out whole.
    const QString straddling = QString(kReplyMaxLength - 1, QLatin1Char('x')) + QString::fromUtf8("🚗") + "tail";
    const Case cases[] = {
        {QStringLiteral("short"), 5, false, "a reply under the bound is whole"},
        {atLimit, kReplyMaxLength, false, "exactly the bound is whole"},
        {atLimit + QLatin1Char('y'), kReplyMaxLength + 1, true, "one past the bound is cut"},
        {straddling, kReplyMaxLength, true, "never half a character"},
        {QString(10 * kReplyMaxLength, QLatin1Char('z')), kReplyMaxLength + 1, true, "far past the bound"},
    };
    for (const Case& c : cases) {
        const QString shown = boundedReply(c.reply);
        EXPECT_EQ(shown.size(), c.shownLength) << c.why;
        EXPECT_EQ(shown.endsWith(QChar(0x2026)), c.cut) << c.why;
        EXPECT_FALSE(shown.back().isHighSurrogate()) << c.why;
    }

    QTextDocument document;
    buildReplyDocument(document, QString(3 * kReplyMaxLength, QLatin1Char('w')), Qt::black, Qt::blue);
    EXPECT_EQ(document.toPlainText(), QString(kReplyMaxLength, QLatin1Char('w')) + QChar(0x2026));
}

}  // namespace
}  // namespace qv::app::pages::assistant
