#pragma once
// Paints a laid-out chart as a recipe: surface, grid, range band, series,
// rules, axis labels; then, over the kept image, the cursor's marks. Each
// step is one function over a shared context; the maths lives in the
// layout, the scales and the reduction.

#include <QFont>
#include <QPainter>
#include <optional>
#include <vector>

#include "app/charts/ChartLayout.h"
#include "app/charts/ChartSpec.h"
#include "app/charts/SeriesReduction.h"

namespace qv::design::charts {

struct PaintContext {
    QPainter& painter;
    const ChartSpec& spec;
    const ChartLayout& layout;
    QFont labelFont;
};

// `reduced` holds one entry per series of the chart, in its order.
void paintPlot(const PaintContext& context, const std::vector<ReducedSeries>& reduced);
void paintEmptyState(QPainter& painter, const QRectF& bounds, const QString& text);

// What the cursor marks: the rule's x and, per scrubbed series, its point.
struct CursorMarks {
    double x = 0;
    struct Dot {
        QPointF at;
        Color tone;
    };
    std::vector<Dot> dots;
    QString chip;  // empty: no chip
};
void paintCursor(const PaintContext& context, const CursorMarks& marks);

// The chip's size for a text, padding and outline included.
QSizeF chipSize(const QString& text);
// The cursor's chip over a plot, following x and kept inside the plot.
void paintChipAt(QPainter& painter, const QRectF& plot, const QString& text, double x);

// The painted path of one run of pixel points: the monotone curve where the
// points lie apart, straight pieces where several share a pixel (a curve
// there would only cost time; nobody sees it).
QPainterPath linePath(const std::vector<QPointF>& points, bool smooth);

}  // namespace qv::design::charts
