#include "app/design/TabularDigits.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace qv::design {

namespace {

struct DigitCells {
    qreal cell = 0;
    bool even = true;  // the face's digits are tabular already
};

DigitCells digitCells(const QFontMetricsF& metrics) {
    DigitCells cells;
    qreal first = -1;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const qreal advance = metrics.horizontalAdvance(QChar(digit));
        if (first < 0) first = advance;
        cells.even = cells.even && qFuzzyCompare(advance, first);
        cells.cell = std::max(cells.cell, advance);
    }
    return cells;
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Calls `run(text, x, width, digit)` for each digit and each stretch between
// digits, left to right, and returns the whole width.
template <typename Run>
qreal walk(const QFontMetricsF& metrics, const DigitCells& cells, const QString& text, Run&& run) {
    qreal x = 0;
    qsizetype start = 0;
    const auto flush = [&](qsizetype end) {
        if (end <= start) return;
        const QString stretch = text.mid(start, end - start);
        const qreal width = metrics.horizontalAdvance(stretch);
        run(stretch, x, width, false);
        x += width;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isDigit(text[i])) continue;
        flush(i);
        run(text.mid(i, 1), x, cells.cell, true);
        x += cells.cell;
        start = i + 1;
    }
    flush(text.size());
    return x;
}

}  // namespace

qreal tabularAdvance(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    const DigitCells cells = digitCells(metrics);
    if (cells.even) return metrics.horizontalAdvance(text);
    return walk(metrics, cells, text, [](const QString&, qreal, qreal, bool) {});
}

void drawTabularText(QPainter& painter, const QRectF& box, Qt::Alignment align, const QString& text) {
    const QFontMetricsF metrics(painter.font());
    const DigitCells cells = digitCells(metrics);
    if (cells.even) {
        painter.drawText(box, int(align | Qt::TextSingleLine), text);
        return;
    }
    const qreal width = tabularAdvance(painter.font(), text);
    qreal left = box.left();
    if (align & Qt::AlignRight)
        left = box.right() - width;
    else if (align & Qt::AlignHCenter)
        left = box.left() + (box.width() - width) / 2;
    qreal top = box.top();
    if (align & Qt::AlignBottom)
        top = box.bottom() - metrics.height();
    else if (align & Qt::AlignVCenter)
        top = box.top() + (box.height() - metrics.height()) / 2;
    const qreal baseline = top + metrics.ascent();
    walk(metrics, cells, text, [&](const QString& piece, qreal x, qreal cell, bool digit) {
        const qreal inset = digit ? (cell - metrics.horizontalAdvance(piece)) / 2 : 0;
        painter.drawText(QPointF(left + x + inset, baseline), piece);
    });
}

}  // namespace qv::design
