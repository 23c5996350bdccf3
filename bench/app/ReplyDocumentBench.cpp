// An assistant reply of 100 KB of Markdown into the document a bubble shows
// and lays out at a bubble's width: one made of styled spans (bold, italic,
// code and links in turn), against plain prose of the same size as the floor.

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include "app/assistant/ReplyDocument.h"

namespace {

constexpr qsizetype kReplyBytes = 100 * 1024;
constexpr qreal kBubbleWidth = 420;

QString reply(bool styled) {
    QString text;
    for (int line = 0; text.size() < kReplyBytes; ++line) {
        for (int word = 0; word < 12; ++word) {
            if (!styled)
                text += QStringLiteral("plain words ");
            else if (word % 4 == 0)
                text += QStringLiteral("**bold** ");
            else if (word % 4 == 1)
                text += QStringLiteral("*italic* ");
            else if (word % 4 == 2)
                text += QStringLiteral("`code` ");
            else
                text += QStringLiteral("[link](https://example.org/%1) ").arg(line);
        }
        text += line % 5 == 4 ? QStringLiteral("\n\n- ") : QStringLiteral("\n");
    }
    return text.left(kReplyBytes);
}

void buildAndLayOut(benchmark::State& state, bool styled) {
    const QString text = reply(styled);
    QTextDocument document;
    document.documentLayout();
    document.setTextWidth(kBubbleWidth);
    for (auto _ : state) {
        qv::app::pages::assistant::buildReplyDocument(document, text, Qt::black, Qt::blue);
        benchmark::DoNotOptimize(document.size());
    }
    state.counters["characters"] = static_cast<double>(document.characterCount());
}

void BM_ReplyDocument_StyledSpans(benchmark::State& state) { buildAndLayOut(state, true); }
void BM_ReplyDocument_PlainFloor(benchmark::State& state) { buildAndLayOut(state, false); }

BENCHMARK(BM_ReplyDocument_StyledSpans)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplyDocument_PlainFloor)->Unit(benchmark::kMillisecond);

}  // namespace
